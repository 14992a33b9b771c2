/*
 * Draws a small modal dialog from plain shapes and runs it until it has an answer. The button
 * rectangles are computed once and then serve both the drawing and the hit test, so what is seen
 * is what can be clicked. The letters and pictures are built from filled triangles, so no font or
 * image file is loaded. The loop draws, waits for an event and asks for its meaning, until one
 * yields a button index. The renderer and window live only for that call.
 */
#include "hosts/desktop/PictureDialog.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace desktop {

namespace {

constexpr SDL_Color kCard{255, 244, 248, 255}, kBorder{224, 96, 154, 255};
constexpr SDL_Color kGreen{60, 181, 90, 255}, kGreenShade{35, 128, 60, 255};
constexpr SDL_Color kGrey{185, 163, 176, 255}, kGreyShade{140, 117, 132, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};

void Colour(SDL_Renderer* r, SDL_Color c) { SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a); }

void Triangle(SDL_Renderer* r, SDL_Color c, SDL_FPoint a, SDL_FPoint b, SDL_FPoint d) {
    SDL_Vertex v[3] = {{a, c, {0, 0}}, {b, c, {0, 0}}, {d, c, {0, 0}}};
    SDL_RenderGeometry(r, nullptr, v, 3, nullptr, 0);
}

// A fan of 24 triangles around the centre, 15 degrees each; the last one ends where the first
// began, which closes the circle.
void Disc(SDL_Renderer* r, SDL_Color c, float x, float y, float radius) {
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        float a0 = 2 * float(M_PI) * i / kSteps, a1 = 2 * float(M_PI) * (i + 1) / kSteps;
        Triangle(r, c, {x, y}, {x + radius * std::cos(a0), y + radius * std::sin(a0)},
                 {x + radius * std::cos(a1), y + radius * std::sin(a1)});
    }
}

// Two crossing bars leave the four corners open and a disc fills each. The radius may be at most
// half the shorter side, or a bar gets a negative size; at exactly half the height the ends become
// semicircles.
void RoundBox(SDL_Renderer* r, SDL_Color c, SDL_Rect b, int radius) {
    Colour(r, c);
    SDL_Rect across{b.x, b.y + radius, b.w, b.h - 2 * radius};
    SDL_Rect down{b.x + radius, b.y, b.w - 2 * radius, b.h};
    SDL_RenderFillRect(r, &across);
    SDL_RenderFillRect(r, &down);
    for (int cx : {b.x + radius, b.x + b.w - radius})
        for (int cy : {b.y + radius, b.y + b.h - radius})
            Disc(r, c, float(cx), float(cy), float(radius));
}

// A thick stroke: a quad along the segment with round ends.
void Stroke(SDL_Renderer* r, SDL_Color c, SDL_FPoint a, SDL_FPoint b, float width) {
    float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // A segment of no length has no direction and would divide by zero; the round ends below still
    // leave a dot.
    if (len > 0) {
        float nx = -dy / len * width / 2, ny = dx / len * width / 2;
        SDL_FPoint p[4] = {
            {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
        Triangle(r, c, p[0], p[1], p[2]);
        Triangle(r, c, p[0], p[2], p[3]);
    }
    Disc(r, c, a.x, a.y, width / 2);
    Disc(r, c, b.x, b.y, width / 2);
}

// The few letters the buttons need, as strokes in a box 6 units high (y down, x-height at
// 2); each letter's advance first. Enough for the parent to read "Stay" and "Quit".
struct Glyph {
    char letter;
    // In the same units as the strokes and a little wider than the letter, so it includes the
    // space before the next one.
    float advance;
    std::vector<std::vector<SDL_FPoint>> strokes;
};
const std::vector<Glyph>& Glyphs() {
    static const std::vector<Glyph> glyphs = {
        {'S',
         5,
         {{{4, 1},
           {3, 0},
           {1, 0},
           {0, 1},
           {0, 2},
           {1, 3},
           {3, 3},
           {4, 4},
           {4, 5},
           {3, 6},
           {1, 6},
           {0, 5}}}},
        {'t', 4, {{{1.5f, 0.5f}, {1.5f, 5.5f}, {2.2f, 6}, {3.2f, 6}}, {{0.2f, 2}, {3, 2}}}},
        {'a',
         4.2f,
         {{{3, 3}, {2, 2}, {1, 2}, {0, 3}, {0, 5}, {1, 6}, {2, 6}, {3, 5}}, {{3, 2}, {3, 6}}}},
        {'y', 4, {{{0, 2}, {1.6f, 5.6f}}, {{3.2f, 2}, {1.2f, 7.5f}, {0.4f, 8}}}},
        {'Q',
         5.6f,
         {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}},
          {{2.6f, 4.6f}, {4.4f, 6.8f}}}},
        {'u', 4.2f, {{{0, 2}, {0, 5}, {1, 6}, {2, 6}, {3, 5}}, {{3, 2}, {3, 6}}}},
        {'i', 2, {{{0.6f, 2.5f}, {0.6f, 6}}, {{0.6f, 0.6f}, {0.6f, 0.7f}}}},
    };
    return glyphs;
}

// Must count the same letters Word() draws, or centred labels drift. "Quit" is 5.6 + 4.2 + 2 + 4 =
// 15.8 units wide.
float WordWidth(const std::string& word, float unit) {
    float w = 0;
    for (char ch : word)
        for (const Glyph& g : Glyphs())
            if (g.letter == ch) w += g.advance * unit;
    return w;
}

// Letters the font lacks are left out: the picture and the title still say it.
void Word(SDL_Renderer* r, SDL_Color c, const std::string& word, float x, float top, float unit) {
    for (char ch : word)
        for (const Glyph& g : Glyphs()) {
            if (g.letter != ch) continue;
            for (const auto& line : g.strokes)
                for (size_t i = 0; i + 1 < line.size(); ++i)
                    Stroke(r, c, {x + line[i].x * unit, top + line[i].y * unit},
                           {x + line[i + 1].x * unit, top + line[i + 1].y * unit}, unit * 0.9f);
            x += g.advance * unit;
        }
}

// The two lobes meet at x, since each centre lies one radius away from it; the triangle's top edge
// spans both, four radii wide, and its tip forms the point.
void Heart(SDL_Renderer* r, SDL_Color c, float x, float y, float size) {
    float lobe = size * 0.27f;
    Disc(r, c, x - lobe, y - size * 0.12f, lobe);
    Disc(r, c, x + lobe, y - size * 0.12f, lobe);
    Triangle(r, c, {x - 2 * lobe, y - size * 0.05f}, {x + 2 * lobe, y - size * 0.05f},
             {x, y + size * 0.45f});
}

void Door(SDL_Renderer* r, SDL_Color c, float x, float y, float size) {
    float w = size * 0.55f, h = size;
    float t = size * 0.1f;
    SDL_FPoint tl{x - w / 2, y - h / 2}, tr{x + w / 2, y - h / 2};
    SDL_FPoint bl{x - w / 2, y + h / 2}, br{x + w / 2, y + h / 2};
    Stroke(r, c, tl, tr, t);
    Stroke(r, c, tr, br, t);
    Stroke(r, c, br, bl, t);
    Stroke(r, c, bl, tl, t);
    Disc(r, c, x + w * 0.22f, y, t * 0.8f);
}

// A name other than these two draws nothing, though drawPictureDialog() still keeps the space for
// it.
void Picture(SDL_Renderer* r, const std::string& name, SDL_Color c, float x, float y, float size) {
    if (name == "heart") Heart(r, c, x, y, size);
    if (name == "door") Door(r, c, x, y, size);
}

}  // namespace

PictureDialogLayout layoutPictureDialog(const Dialog& d, int width, int height) {
    PictureDialogLayout l{width, height, std::vector<SDL_Rect>(d.buttons.size())};
    int others = 0;
    for (size_t i = 0; i < d.buttons.size(); ++i) {
        if (int(i) == d.safeButton) {
            // In the default 420 x 340 window this is 315 x 136 at (52, 34); integer division
            // rounds down.
            l.buttons[i] = {width / 8, height / 10, width * 3 / 4, height * 2 / 5};
            continue;
        }
        int w = width * 3 / 10, h = height / 6;
        // The first of the others is centred, 126 x 56 at (147, 238) by default; each further one
        // is placed to the right with a gap of a twentieth of the width.
        l.buttons[i] = {width / 2 - w / 2 + others * (w + width / 20), height * 7 / 10, w, h};
        ++others;
    }
    return l;
}

std::optional<int> answerFor(const SDL_Event& e, Uint32 dialogWindow, const Dialog& d,
                             const PictureDialogLayout& layout) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Key presses meant for the game's window must not answer the dialog.
            if (e.key.windowID != dialogWindow) return std::nullopt;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK:
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    return d.safeButton;
                default:
                    return std::nullopt;
            }
        case SDL_MOUSEBUTTONUP:
            if (e.button.windowID != dialogWindow) return std::nullopt;
            // The release decides, whichever mouse button it was. Indices here match d.buttons, as
            // the layout makes one rectangle per button.
            for (size_t i = 0; i < layout.buttons.size(); ++i) {
                SDL_Point p{e.button.x, e.button.y};
                if (SDL_PointInRect(&p, &layout.buttons[i])) return int(i);
            }
            return std::nullopt;
        case SDL_WINDOWEVENT:
            if (e.window.windowID == dialogWindow && e.window.event == SDL_WINDOWEVENT_CLOSE)
                return d.safeButton;
            return std::nullopt;
        // A quit request belongs to no window, so no id is compared.
        case SDL_QUIT:
            return d.safeButton;
        default:
            return std::nullopt;
    }
}

void drawPictureDialog(SDL_Renderer* r, const Dialog& d, const PictureDialogLayout& l) {
    Colour(r, kBorder);
    SDL_RenderClear(r);
    RoundBox(r, kCard, {6, 6, l.width - 12, l.height - 12}, 20);
    for (size_t i = 0; i < l.buttons.size(); ++i) {
        const SDL_Rect& b = l.buttons[i];
        bool main = int(i) == d.safeButton;
        int shade = b.h / 12;
        // The same shape a twelfth of the height lower, drawn first, shows as a darker edge under
        // the button.
        RoundBox(r, main ? kGreenShade : kGreyShade, {b.x, b.y + shade, b.w, b.h}, b.h / 2);
        RoundBox(r, main ? kGreen : kGrey, b, b.h / 2);
        // Capitals are 6 units high, so the safe button's letters fill 6/14 of its height and the
        // others' half.
        float unit = b.h / (main ? 14.0f : 12.0f);
        const std::string& label = d.buttons[i];
        float picture = i < d.pictures.size() ? b.h * 0.55f : 0;
        float gap = picture > 0 ? unit * 3 : 0;
        // Centres picture, gap and word as one group. "Stay" with a picture on the default safe
        // button: 74.8 + 29.1 + 167.1 = 271 of 315, so x is 52 + 22 = 74.
        float x = b.x + (b.w - picture - gap - WordWidth(label, unit)) / 2;
        float mid = b.y + b.h / 2.0f;
        if (picture > 0) Picture(r, d.pictures[i], kWhite, x + picture / 2, mid, picture);
        Word(r, kWhite, label, x + picture + gap, mid - 3 * unit, unit);
    }
}

std::optional<int> showPictureDialog(const Dialog& d) {
    PictureDialogLayout layout = layoutPictureDialog(d);
    std::string title = d.title + ": " + d.text;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         layout.width, layout.height, SDL_WINDOW_ALWAYS_ON_TOP);
    // A software renderer leaves the game's GL context alone.
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        engine::warn("desktop: no picture dialog (%s)", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return std::nullopt;
    }
    Uint32 id = SDL_GetWindowID(window);
    std::optional<int> answer;
    bool quitAsked = false;
    while (!answer) {
        drawPictureDialog(renderer, d, layout);
        SDL_RenderPresent(renderer);
        SDL_Event e;
        // After 200 ms without an event the loop draws again, so contents lost to another window
        // come back.
        if (!SDL_WaitEventTimeout(&e, 200)) continue;
        // Taking the event removes it from the queue, so a quit has to be remembered to be passed
        // on afterwards.
        quitAsked = quitAsked || e.type == SDL_QUIT;
        answer = answerFor(e, id, d, layout);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    // The game's window was closed meanwhile: it still closes.
    if (quitAsked) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    return answer;
}

}  // namespace desktop
