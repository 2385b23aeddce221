package com.tubesort.engine;

/** Work of the game's native code, posted to the UI thread; it runs once. */
public final class NativeRunnable implements Runnable {
    private long task;

    public NativeRunnable(long task) {
        this.task = task;
    }

    @Override
    public void run() {
        long t = take();
        if (t != 0) run(t);
    }

    /** Hands the work over once: to run() on the UI thread, or back when posting failed. */
    public synchronized long take() {
        long t = task;
        task = 0;
        return t;
    }

    private static native void run(long task);
}
