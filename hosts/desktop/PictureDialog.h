#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "hosts/desktop/Dialog.h"

namespace desktop {

// A dialog told by pictures, for a child who cannot read yet: the safe answer large and green
// with its picture, every other answer small and set apart below it; the words stay on the
// buttons for the parent, and the question is the window's title.
struct PictureDialogLayout {
    int width = 0, height = 0;
    std::vector<SDL_Rect> buttons;  // by the dialog's button index
};

PictureDialogLayout layoutPictureDialog(const Dialog& d, int width = 420, int height = 340);

// The answer an event gives, if any: a click on a button, or the safe one for the back key,
// Escape, Return and closing the dialog's window.
std::optional<int> answerFor(const SDL_Event& e, Uint32 dialogWindow, const Dialog& d,
                             const PictureDialogLayout& layout);

void drawPictureDialog(SDL_Renderer* r, const Dialog& d, const PictureDialogLayout& layout);

// Shows it in a window of its own and waits for the answer; nothing when it cannot be shown.
std::optional<int> showPictureDialog(const Dialog& d);

}  // namespace desktop
