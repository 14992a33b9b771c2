package com.studio.salon;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** A host that lacks "moreApps": the game must lose only that request. */
public final class SalonActivity {
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    private SalonActivity() {}

    public static void showFullAd() { calls.add("showFullAd"); }
    public static void showBanner() { calls.add("showBanner"); }
    public static void hideBanner() { calls.add("hideBanner"); }
    public static void showExitDialog() { calls.add("showExitDialog"); }
    public static void ShowShareDailog() { calls.add("ShowShareDailog"); }
}
