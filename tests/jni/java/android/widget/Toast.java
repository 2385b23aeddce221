package android.widget;

import android.content.Context;
import com.tubesort.test.Calls;

/** Stand-in: a toast that records being made and shown. */
public class Toast {
    /** Not the phone's value: the test sees that the duration was read from here. */
    public static final int LENGTH_SHORT = 2000;

    private final String text;

    private Toast(String text) {
        this.text = text;
    }

    public static Toast makeText(Context context, CharSequence text, int duration) {
        Calls.add("makeText " + context + " [" + text + "] " + duration);
        return new Toast(text.toString());
    }

    public void show() {
        Calls.add("show [" + text + "]");
    }
}
