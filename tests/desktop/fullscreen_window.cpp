// Fullscreen on a real display (the window test runs this under Xvfb): the display's size with
// the 3:4 picture in the middle, and back to the window's own size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <thread>

#include "hosts/desktop/SdlWindow.h"

namespace {

using desktop::SdlWindow;

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
    friend void PrintTo(const Size& s, std::ostream* os) { *os << s.w << " x " << s.h; }
};

Size sizeOf(const SdlWindow& window) {
    Size s;
    SDL_GetWindowSize(window.handle(), &s.w, &s.h);
    return s;
}

// Lets the display answer until the window has `want`, or five seconds have gone.
Size settle(const SdlWindow& window, Size want) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sizeOf(window) != want && std::chrono::steady_clock::now() < until) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return sizeOf(window);
}

Size displaySize() {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
    return {mode.w, mode.h};
}

// The display is wider than 3:4 (Xvfb's 1280 x 1024): the game is the column in its middle.
void expectColumnOf34(const SdlWindow& window, Size display) {
    desktop::SurfaceLayout layout = window.layout();
    const engine::Viewport& v = layout.viewport();
    EXPECT_EQ(v.height, display.h);
    EXPECT_EQ(v.width, display.h * 3 / 4);
    EXPECT_EQ(v.x, (display.w - v.width) / 2);
}

TEST(Fullscreen, ToggledTwiceTheWindowHasItsOldSizeAgain) {
    std::string error;
    auto window = SdlWindow::open("fullscreen", 540, 960, false, &error);
    ASSERT_TRUE(window) << error;
    Size windowed = settle(*window, {540, 960});
    ASSERT_EQ(windowed, (Size{540, 960}));
    Size display = displaySize();
    ASSERT_GT(display.w, 0);

    ASSERT_TRUE(window->toggleFullscreen());
    EXPECT_TRUE(window->fullscreen());
    EXPECT_EQ(settle(*window, display), display);
    expectColumnOf34(*window, display);

    ASSERT_TRUE(window->toggleFullscreen());
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(settle(*window, windowed), windowed);
    EXPECT_EQ(window->layout().viewport(), (engine::Viewport{0, 0, 540, 960}));
}

TEST(Fullscreen, AWindowThatStartsFullscreenLeavesItAtTheSizeAskedFor) {
    std::string error;
    auto window = SdlWindow::open("fullscreen", 360, 640, true, &error);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(window->fullscreen());
    Size display = displaySize();
    EXPECT_EQ(settle(*window, display), display);
    ASSERT_TRUE(window->setFullscreen(false));
    EXPECT_EQ(settle(*window, {360, 640}), (Size{360, 640}));
    // Asking for what already is changes nothing.
    EXPECT_TRUE(window->setFullscreen(false));
    EXPECT_FALSE(window->fullscreen());
}

}  // namespace
