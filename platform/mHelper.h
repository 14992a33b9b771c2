#pragma once

// What the screens ask of the host, in one place.
class mHelper {
public:
    mHelper() = delete;
    static void MoreApps();
    static bool HasMoreApps();  // false also without an application object
    static void shareImage();
    static void saveImageToCameraRoll();
    static void showFullScreenAd();
    // The game shows no banner and has no parental gate; these exist for the host contract.
    static void preloadFullScreenAd() {}
    static void Show_Banner() {}
    static void Hide_Banner() {}
    static void openParentalGate() {}
};
