// The window → surface mapping and the SDL event → touch / back-key mapping.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/desktop/InputMapper.h"
#include "hosts/desktop/SurfaceLayout.h"

namespace {

using desktop::InputMapper;
using desktop::SurfaceLayout;
using engine::TouchPhase;
using engine::Vec2;
using engine::Viewport;

// `ww` and `wh` are the window's size in the units of mouse events, `dw` and `dh` the drawable's
// in pixels; on a high-DPI display they differ. The viewport is in drawable pixels.
struct LayoutCase {
    const char* what;
    int ww, wh, dw, dh;
    Viewport viewport;
    Vec2 window, view;  // a window point and where it lands on the surface
};

// A window wider than 3:4 gets a column of three quarters of its height: 1280 by 960 gives 720,
// with (1280 - 720) / 2 = 280 on each side. In the last case everything doubles: the point (300,
// 10) is pixel (600, 20), and less the bar of 560 it lands at (40, 20).
TEST(SurfaceLayout, FillsTallWindowsAndCentresA3By4SurfaceInWideOnes) {
    const LayoutCase cases[] = {
        {"9:16", 540, 960, 540, 960, {0, 0, 540, 960}, {10, 20}, {10, 20}},
        {"3:4 exactly", 720, 960, 720, 960, {0, 0, 720, 960}, {90, 0}, {90, 0}},
        {"taller than 9:16", 540, 1200, 540, 1200, {0, 0, 540, 1200}, {270, 1080}, {270, 1080}},
        {"wide: the 3:4 column, bars left and right",
         1280,
         960,
         1280,
         960,
         {280, 0, 720, 960},
         {280, 0},
         {0, 0}},
        // One spare column, at the right: the column is centred in whole pixels.
        {"one column wider than 3:4", 721, 960, 721, 960, {0, 0, 720, 960}, {0, 1}, {0, 1}},
        {"high DPI", 540, 960, 1080, 1920, {0, 0, 1080, 1920}, {270, 480}, {540, 960}},
        {"high DPI and wide", 1280, 960, 2560, 1920, {560, 0, 1440, 1920}, {300, 10}, {40, 20}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        SurfaceLayout layout(c.ww, c.wh, c.dw, c.dh);
        EXPECT_EQ(layout.viewport(), c.viewport);
        Vec2 v = layout.windowToView(c.window.x, c.window.y);
        EXPECT_FLOAT_EQ(v.x, c.view.x);
        EXPECT_FLOAT_EQ(v.y, c.view.y);
    }
}

// A square of 720 holds a column 540 wide between bars of 90. The left edge belongs to the surface
// (90 maps to 0) and the right edge does not (630 maps to 540).
TEST(SurfaceLayout, KnowsWhatIsOnTheSurface) {
    SurfaceLayout wide(720, 720, 720, 720);
    EXPECT_TRUE(wide.contains(wide.windowToView(90, 0)));
    EXPECT_FALSE(wide.contains(wide.windowToView(89, 500)));   // left bar
    EXPECT_FALSE(wide.contains(wide.windowToView(630, 500)));  // right bar, just past the edge
    // Normalised points span the whole window, bars included: 0.5 * 720 - 90 = 270.
    Vec2 centre = wide.normalizedToView(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(centre.x, 270);
    EXPECT_FLOAT_EQ(centre.y, 360);
    // A window without size must give an empty layout, which contains no point, not even the
    // origin.
    SurfaceLayout minimised(0, 0, 0, 0);
    EXPECT_TRUE(minimised.empty());
    EXPECT_FALSE(minimised.contains({0, 0}));
}

// One call of the mapper's touch callback, kept in the order it came.
struct Event {
    TouchPhase phase;
    int id;
    Vec2 view;
};

// Records what the mapper reports: touches go into `events`, back presses are counted in `backs`.
// The tests feed it hand-made SDL events, so no window is needed, and expected x positions are the
// window's less the 90 of the left bar.
class InputMapperTest : public testing::Test {
protected:
    InputMapperTest()
        : mapper(
              [this](TouchPhase p, int id, Vec2 v) {
                  events.push_back({p, id, v});
              },
              [this] { ++backs; }) {
        mapper.setLayout(SurfaceLayout(720, 720, 720, 720));  // surface from x = 90 to 630
    }

    // `which` is the mouse button, but SDL's own field of that name is the device, filled here
    // from `mouse`.
    static SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT,
                            Uint32 mouse = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.which = mouse;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event motion(int x, int y, Uint32 mouse = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = mouse;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // Finger positions are fractions of the window, not pixels: x = 0.25 is 180 in this window and
    // 90 on the surface.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = fx;
        e.tfinger.y = fy;
        return e;
    }
    // A `repeat` other than zero marks the key-downs the system sends while a key is held.
    static SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0, Uint32 type = SDL_KEYDOWN,
                         Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const Event& e : events) out.push_back(e.id);
        return out;
    }

    // Declared before the mapper, whose callbacks write to them, so they are made before it and
    // outlive it.
    std::vector<Event> events;
    int backs = 0;
    InputMapper mapper;
};

// A touch that began on the surface is followed wherever it goes, without clamping: window x = 20
// is reported as 20 - 90 = -70, and the release at 10 as -80. Moves before the press and after the
// release give nothing, so three events remain of five.
TEST_F(InputMapperTest, LeftButtonIsTouchZeroInSurfacePixelsEvenAfterLeavingTheSurface) {
    mapper.handle(motion(300, 300));  // no button: nothing
    mapper.handle(button(SDL_MOUSEBUTTONDOWN, 100, 50));
    mapper.handle(motion(20, 60));  // into the bar: still the same touch
    mapper.handle(button(SDL_MOUSEBUTTONUP, 10, 70));
    mapper.handle(motion(300, 300));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, TouchPhase::Began);
    EXPECT_EQ(events[0].view, Vec2(10, 50));
    EXPECT_EQ(events[1].phase, TouchPhase::Moved);
    EXPECT_EQ(events[1].view, Vec2(-70, 60));
    EXPECT_EQ(events[2].phase, TouchPhase::Ended);
    EXPECT_EQ(events[2].view, Vec2(-80, 70));
    EXPECT_EQ(ids(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(mapper.activeTouches(), 0u);
}

// A press in the bar starts no touch, so dragging on to the surface and letting go there stay
// silent as well. SDL can also report a finger as a mouse with the id SDL_TOUCH_MOUSEID; taking
// those copies too would count each finger twice.
TEST_F(InputMapperTest, IgnoresPressesOutsideTheSurfaceOtherButtonsAndMouseCopiesOfFingers) {
    mapper.handle(button(SDL_MOUSEBUTTONDOWN, 50, 500));  // left bar
    mapper.handle(motion(300, 500));
    mapper.handle(button(SDL_MOUSEBUTTONUP, 300, 500));
    mapper.handle(button(SDL_MOUSEBUTTONDOWN, 300, 500, SDL_BUTTON_RIGHT));
    mapper.handle(button(SDL_MOUSEBUTTONDOWN, 300, 500, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    mapper.handle(motion(310, 500, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(events.empty());
}

// The mouse holds 0, so the fingers get 1 and 2. Lifting finger 71 frees 1, which finger 74 takes
// while 72 keeps 2. Finger 73 lands at 0.01 * 720 = 7.2, inside the bar, and is ignored until it
// lifts, even when it moves to the middle.
TEST_F(InputMapperTest, FingersGetTheLowestFreeIdBesideTheMouse) {
    mapper.handle(button(SDL_MOUSEBUTTONDOWN, 300, 300));
    mapper.handle(finger(SDL_FINGERDOWN, 71, 0.5f, 0.5f));   // id 1
    mapper.handle(finger(SDL_FINGERDOWN, 72, 0.25f, 0.5f));  // id 2
    mapper.handle(finger(SDL_FINGERDOWN, 73, 0.01f, 0.5f));  // in the bar: ignored
    mapper.handle(finger(SDL_FINGERMOTION, 73, 0.5f, 0.5f));
    mapper.handle(finger(SDL_FINGERUP, 71, 0.5f, 0.5f));
    mapper.handle(finger(SDL_FINGERDOWN, 74, 0.5f, 0.25f));  // id 1 again
    mapper.handle(finger(SDL_FINGERMOTION, 72, 0.5f, 0.5f));
    mapper.handle(finger(SDL_FINGERUP, 73, 0.5f, 0.5f));
    EXPECT_EQ(ids(), (std::vector<int>{0, 1, 2, 1, 1, 2}));
    EXPECT_EQ(events[1].view, Vec2(270, 360));
    EXPECT_EQ(events[2].view, Vec2(90, 360));
    EXPECT_EQ(events[3].phase, TouchPhase::Ended);
    EXPECT_EQ(events[4].phase, TouchPhase::Began);
    EXPECT_EQ(events[4].view, Vec2(270, 180));
    EXPECT_EQ(events[5].phase, TouchPhase::Moved);
}

// Two touches begin and two are cancelled; the releases that arrive later must find nothing to
// end, or the game would see a touch finish twice. A cancel has no position of its own, so the
// last known one is sent: 300 - 90 = 210.
TEST_F(InputMapperTest, CancelAllEndsEveryTouchInProgressOnce) {
    mapper.handle(button(SDL_MOUSEBUTTONDOWN, 300, 300));
    mapper.handle(finger(SDL_FINGERDOWN, 71, 0.5f, 0.5f));
    mapper.cancelAll();
    mapper.handle(button(SDL_MOUSEBUTTONUP, 300, 300));
    mapper.handle(finger(SDL_FINGERUP, 71, 0.5f, 0.5f));
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].phase, TouchPhase::Cancelled);
    EXPECT_EQ(events[3].phase, TouchPhase::Cancelled);
    EXPECT_EQ(events[2].view, Vec2(210, 300));  // where the press last was
}

// Three different keys each count once on the way down. The held Escape, its release and the space
// bar add nothing, and no key makes a touch.
TEST_F(InputMapperTest, BackKeysOnKeyDownWithoutRepeats) {
    mapper.handle(key(SDLK_ESCAPE));
    mapper.handle(key(SDLK_BACKSPACE));
    mapper.handle(key(SDLK_AC_BACK));
    mapper.handle(key(SDLK_ESCAPE, 1));             // auto-repeat
    mapper.handle(key(SDLK_ESCAPE, 0, SDL_KEYUP));  // release
    mapper.handle(key(SDLK_SPACE));
    EXPECT_EQ(backs, 3);
    EXPECT_TRUE(events.empty());
}

// Judged from the event alone, without the mapper. Either Alt key will do with either Enter, but
// Enter needs it. Repeats must not count, or holding F11 would flip the window back and forth.
TEST_F(InputMapperTest, F11AndAltEnterToggleFullscreenOncePerPress) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool toggles;
    };
    const Case cases[] = {
        {"F11", key(SDLK_F11), true},
        {"Alt+Enter", key(SDLK_RETURN, 0, SDL_KEYDOWN, KMOD_LALT), true},
        {"right Alt + keypad Enter", key(SDLK_KP_ENTER, 0, SDL_KEYDOWN, KMOD_RALT), true},
        {"Enter alone", key(SDLK_RETURN), false},
        {"Ctrl+Enter", key(SDLK_RETURN, 0, SDL_KEYDOWN, KMOD_LCTRL), false},
        {"F11 held", key(SDLK_F11, 1), false},
        {"F11 let go", key(SDLK_F11, 0, SDL_KEYUP), false},
        {"Escape", key(SDLK_ESCAPE), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(desktop::togglesFullscreen(c.event), c.toggles);
    }
}

}  // namespace
