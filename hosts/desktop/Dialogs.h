#pragma once

#include <SDL.h>

#include "hosts/desktop/Dialog.h"

namespace desktop {

// Real message boxes over `parent` (blocking until answered).
DialogPresenter messageBoxDialogs(SDL_Window* parent);
// For unattended runs: logs what would be shown and answers the safe button.
DialogPresenter loggedDialogs();

}  // namespace desktop
