package android.app;

import android.content.Context;
import com.tubesort.test.Calls;
import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in: an activity whose UI thread is a thread of its own. Posted work waits until the
 * test lets the UI thread run it (runPosted), so a test can post twice before either runs.
 */
public class Activity extends Context {
    private final Context application = new Context("application");
    private final List<Runnable> posted = new ArrayList<>();

    public Activity() {
        super("activity");
    }

    public Context getApplicationContext() {
        Calls.add("getApplicationContext");
        return application;
    }

    public void runOnUiThread(Runnable action) {
        Calls.add("runOnUiThread");
        synchronized (posted) {
            posted.add(action);
        }
    }

    /** Runs what was posted so far, in order, on a thread named "ui", and waits for it. */
    public void runPosted() throws InterruptedException {
        final List<Runnable> work;
        synchronized (posted) {
            work = new ArrayList<>(posted);
            posted.clear();
        }
        Thread ui = new Thread(() -> work.forEach(Runnable::run), "ui");
        ui.start();
        ui.join();
    }
}
