#pragma once

#include <string>

// What the screens ask of the host, in one place.
class mHelper {
public:
    mHelper() = delete;
    static void MoreApps();
    static bool HasMoreApps();  // false also without an application object
    static void shareImage();
    // A photo of the album (a file of the writable folder), where the host can share one.
    static bool CanSharePhoto();
    static void sharePhoto(const std::string& path);
    static void saveImageToCameraRoll();
    static void showFullScreenAd();
    // The game shows no banner and has no parental gate; these exist for the host contract.
    static void preloadFullScreenAd() {}
    static void Show_Banner() {}
    static void Hide_Banner() {}
    static void openParentalGate() {}
};
