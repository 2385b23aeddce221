package com.tubesort.test;

import java.util.ArrayList;
import java.util.List;

/** What the stand-ins were asked, one line per call, with the thread that asked. */
public final class Calls {
    private static final List<String> lines = new ArrayList<>();

    private Calls() {}

    public static synchronized void add(String line) {
        lines.add(line + " @" + Thread.currentThread().getName());
    }

    /** The lines so far, joined by newlines; the list starts afresh. */
    public static synchronized String take() {
        String all = String.join("\n", lines);
        lines.clear();
        return all;
    }
}
