package com.studio.salon;

/** The native entry points the host's renderer thread calls. */
public final class SalonRenderer {
    public static final int TOUCH_BEGAN = 0, TOUCH_MOVED = 1, TOUCH_ENDED = 2, TOUCH_CANCELLED = 3;

    static {
        System.loadLibrary("salon");
    }

    private SalonRenderer() {}

    /**
     * Before the game starts: the device's languages, most wanted first, as language tags
     * (LocaleList.getDefault().toLanguageTags() split at the commas), and one forced over them
     * ("" for none).
     */
    public static native void nativeSetLanguages(String[] tags, String forced);
    /** Each time the drawing surface is created, with its size in pixels. */
    public static native void nativeInit(int width, int height);
    /** One frame of dt seconds. */
    public static native void nativeRender(float dt);
    /** A finger, in view pixels (origin top left). */
    public static native void nativeTouch(int phase, int id, float x, float y);
    public static native void nativeBack();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
