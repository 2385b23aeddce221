package com.tubesort.game;

import android.app.Activity;

/** Stand-in: the game's activity class, which holds the running activity. */
public class TubeSortActivity extends Activity {
    public static Activity currentActivity;

    /** The activity starts (or goes away, with false). */
    public static void launch(boolean running) {
        currentActivity = running ? new TubeSortActivity() : null;
    }
}
