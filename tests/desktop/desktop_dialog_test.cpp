// The desktop's exit dialog told by pictures: drawn into a surface (no display needed), and
// the answers its events give, the back key among them.
#include <gtest/gtest.h>

#include <SDL.h>

#include "hosts/desktop/PictureDialog.h"

using desktop::Dialog;

namespace {

// Quit is button 0 and Stay button 1. The answers expected in the second test are these indexes,
// so swapping the buttons changes them too.
const Dialog kExit{
    "Salon", "Do you want to quit the game?", {"Quit", "Stay"}, 1, {"door", "heart"}};

SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    // The pitch is in bytes and may include padding, so it is divided by the 4 bytes of a pixel
    // instead of using the width. This holds for 32-bit surfaces only, and x and y must lie
    // inside.
    Uint32 p = static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
    SDL_Color c;
    SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

TEST(PictureDialog, StayIsLargeGreenWithItsPictureAndQuitSmallApartBelow) {
    desktop::PictureDialogLayout l = desktop::layoutPictureDialog(kExit);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, l.width, l.height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr);
    desktop::drawPictureDialog(r, kExit, l);
    // The renderer may queue its drawing; presenting flushes it into the surface before the pixels
    // are read.
    SDL_RenderPresent(r);

    const SDL_Rect &quit = l.buttons[0], &stay = l.buttons[1];
    EXPECT_GT(stay.w * stay.h, 4 * quit.w * quit.h);
    // The gap must be more than 20 pixels: a Stay button ending at y = 200 needs Quit to start at
    // 221 or lower down.
    EXPECT_GT(quit.y, stay.y + stay.h + 20) << "apart, below";
    // Six pixels in from the left edge at mid height, to meet the button's own colour and not its
    // picture or word.
    SDL_Color stayEdge = PixelAt(surface, stay.x + 6, stay.y + stay.h / 2);
    SDL_Color quitEdge = PixelAt(surface, quit.x + 6, quit.y + quit.h / 2);
    EXPECT_GT(stayEdge.g, stayEdge.r + 60) << "green";
    EXPECT_LT(std::abs(quitEdge.g - quitEdge.r), 40) << "not green";
    // The heart and the word: white inside the green button, left half and right half.
    auto whites = [&](const SDL_Rect& b, int from, int to) {
        int n = 0;
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = from; x < to; ++x) {
                SDL_Color c = PixelAt(surface, x, y);
                // The comparison adds 1 for a pixel with all three channels above 240, so greyed
                // edges of the drawing do not count.
                n += c.r > 240 && c.g > 240 && c.b > 240;
            }
        return n;
    };
    // Each half is counted by itself, so a heart without a word, or a word without a heart, fails
    // one of the two.
    EXPECT_GT(whites(stay, stay.x, stay.x + stay.w / 2), 300);
    EXPECT_GT(whites(stay, stay.x + stay.w / 2, stay.x + stay.w), 300);
    EXPECT_GT(whites(quit, quit.x, quit.x + quit.w), 50);
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

TEST(PictureDialog, TheBackKeyEscapeReturnAndClosingStayAClickAnswersByItsButton) {
    desktop::PictureDialogLayout l = desktop::layoutPictureDialog(kExit);
    // Any two different numbers do; they only tell the dialog's events from those of the game's
    // window.
    const Uint32 dialog = 7, game = 3;
    auto key = [](SDL_Keycode k, Uint32 window) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = window;
        e.key.keysym.sym = k;
        return e;
    };
    auto click = [](int x, int y, Uint32 window) {
        SDL_Event e{};
        // A click answers on release. The mouse button's number stays 0 here, so an `answerFor`
        // that insisted on the left button would fail these cases.
        e.type = SDL_MOUSEBUTTONUP;
        e.button.windowID = window;
        e.button.x = x;
        e.button.y = y;
        return e;
    };
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = dialog;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    const SDL_Rect &quit = l.buttons[0], &stay = l.buttons[1];
    struct Case {
        const char* name;
        SDL_Event event;
        // Empty means the event gives no answer, which is different from answer 0, Quit.
        std::optional<int> answer;
    };
    const Case cases[] = {
        {"back", key(SDLK_AC_BACK, dialog), 1},
        {"Escape", key(SDLK_ESCAPE, dialog), 1},
        {"Backspace", key(SDLK_BACKSPACE, dialog), 1},
        {"Return", key(SDLK_RETURN, dialog), 1},
        {"another key", key(SDLK_q, dialog), std::nullopt},
        {"Escape in the game's window", key(SDLK_ESCAPE, game), std::nullopt},
        {"the door", click(quit.x + quit.w / 2, quit.y + quit.h / 2, dialog), 0},
        {"the heart", click(stay.x + 10, stay.y + stay.h / 2, dialog), 1},
        {"beside both", click(2, 2, dialog), std::nullopt},
        {"closed", close, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(desktop::answerFor(c.event, dialog, kExit, l), c.answer);
    }
}

}  // namespace
