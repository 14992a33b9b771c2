package com.studio.salon.test;

import com.studio.salon.SalonActivity;
import com.studio.salon.SalonRenderer;
import java.util.Arrays;
import java.util.Collections;

/**
 * Runs the game library in a real JVM as the phone host would: load it, make a GL context
 * current, call the native initialisation, drive frames and input, and check the requests
 * that reach the host class. Argument "full" uses the complete host class, "partial" one
 * that lacks a method.
 */
public final class JvmHostTest {
    static { System.loadLibrary("salon_jvmtest"); }

    static native boolean makeContext(int width, int height);
    static native boolean recreateContext();
    static native void installRecorders(String assetRoot);
    static native String[] scenesEntered();
    static native float[] viewCentreOf(String node);
    static native int musicStarts();
    static native int logsMentioning(String text);
    static native boolean screenNotBlank();

    private static int failures = 0;

    static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAIL: " + what);
        }
    }

    static void frames(int n) {
        for (int i = 0; i < n; i++) SalonRenderer.nativeRender(1.0f / 60);
    }

    // A phone's host streams a screen's pictures in while the old screen shows on, so the
    // switch comes after a wall-clock moment, not after a set number of frames.
    static void framesUntil(String screen) {
        long end = System.nanoTime() + 10_000_000_000L;
        while (!scene().equals(screen) && System.nanoTime() < end) {
            SalonRenderer.nativeRender(1.0f / 60);
            try {
                Thread.sleep(2);
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    static String scene() {
        String[] s = scenesEntered();
        return s.length == 0 ? "" : s[s.length - 1];
    }

    static void tap(String node) {
        float[] p = viewCentreOf(node);
        check(p != null, "node " + node + " exists");
        if (p == null) return;
        SalonRenderer.nativeTouch(SalonRenderer.TOUCH_BEGAN, 1, p[0], p[1]);
        SalonRenderer.nativeTouch(SalonRenderer.TOUCH_ENDED, 1, p[0], p[1]);
    }

    static int calls(String method) {
        synchronized (SalonActivity.calls) {
            return Collections.frequency(SalonActivity.calls, method);
        }
    }

    public static void main(String[] args) {
        boolean partial = args.length > 0 && args[0].equals("partial");
        String assets = args.length > 1 ? args[1] : "";
        check(makeContext(540, 960), "a GL context is current");
        installRecorders(assets);
        SalonRenderer.nativeSetLanguages(new String[] {"de-DE", "hi-IN", "fr"}, "");
        SalonRenderer.nativeInit(540, 960);
        check(logsMentioning("language: hi") == 1, "the device's first language the game has");
        frames(100);
        framesUntil("MainScreen");
        check(scene().equals("MainScreen"), "the main menu follows the splash, got " + scene());
        check(musicStarts() == 1, "the music started once");

        frames(60);  // the more-apps button has flown in
        tap("More_Btn");
        frames(20);
        check(calls("moreApps") == 0, "moreApps waits 0.4 s");
        frames(6);
        if (partial) {
            check(calls("moreApps") == 0, "a host without moreApps gets none");
            check(logsMentioning("moreApps") == 1, "the dropped request is logged once");
        } else {
            check(calls("moreApps") == 1, "moreApps 0.4 s after the tap");
        }

        SalonRenderer.nativeBack();
        check(calls("showExitDialog") == 1, "the main menu's back key asks for the exit dialog");

        tap("Main_Char1");
        frames(50);
        framesUntil("Level_Screen");
        check(scene().equals("Level_Screen"), "a character leads to the selection screen, got " + scene());
        check(calls("showFullAd") == 1, "the selection screen asks for an advertisement");

        int entered = scenesEntered().length;
        check(recreateContext(), "a new GL context");
        SalonRenderer.nativeInit(540, 960);
        frames(30);
        check(scenesEntered().length == entered, "a second initialisation restarts no screen");
        check(musicStarts() == 1, "a second initialisation restarts no music");
        check(screenNotBlank(), "the screen is drawn again after the new context");

        SalonRenderer.nativeBack();
        frames(2);
        framesUntil("MainScreen");
        check(scene().equals("MainScreen"), "the selection screen's back key leads home");
        System.out.println("host calls: " + SalonActivity.calls);
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("JVM host test (" + (partial ? "partial" : "full") + " host class) passed");
    }
}
