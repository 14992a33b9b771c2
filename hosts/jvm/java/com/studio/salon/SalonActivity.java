package com.studio.salon;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * The host side of the game's six requests. A phone build shows advertisements and dialogs
 * here; this host records each call so a test can read what the game asked for.
 */
public final class SalonActivity {
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    private SalonActivity() {}

    public static void showFullAd() { calls.add("showFullAd"); }
    public static void showBanner() { calls.add("showBanner"); }
    public static void hideBanner() { calls.add("hideBanner"); }
    public static void showExitDialog() { calls.add("showExitDialog"); }
    public static void moreApps() { calls.add("moreApps"); }
    public static void ShowShareDailog() { calls.add("ShowShareDailog"); }
}
