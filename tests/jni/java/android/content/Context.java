package android.content;

/** Stand-in: an Android context, known by its name. */
public class Context {
    private final String name;

    public Context(String name) {
        this.name = name;
    }

    @Override
    public String toString() {
        return name;
    }
}
