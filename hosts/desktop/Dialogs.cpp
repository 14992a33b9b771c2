/*
 * Makes the two presenters that answer a Dialog, one by asking the player and one by logging. Both
 * return a position in the dialog's button list and fall back on its safe button when nobody
 * chose, so callers need no separate error case.
 */
#include "hosts/desktop/Dialogs.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "hosts/desktop/PictureDialog.h"

namespace desktop {

DialogPresenter messageBoxDialogs(SDL_Window* parent) {
    return [parent](const Dialog& d) {
        // The picture dialog may give no answer; the plain message box then asks instead.
        if (!d.pictures.empty())
            if (std::optional<int> answer = showPictureDialog(d)) return *answer;
        std::vector<SDL_MessageBoxButtonData> buttons;
        for (size_t i = 0; i < d.buttons.size(); ++i) {
            Uint32 flags = 0;
            if (static_cast<int>(i) == d.safeButton) {
                // One button takes both keys, so neither Return nor Escape can pick a riskier
                // answer.
                flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT |
                        SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            }
            // The id is the button's position, so SDL's answer is returned as it is. The text
            // pointers belong to `d`, which lives through the blocking call.
            buttons.push_back({flags, static_cast<int>(i), d.buttons[i].c_str()});
        }
        SDL_MessageBoxData data{};
        data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
        data.window = parent;
        data.title = d.title.c_str();
        data.message = d.text.c_str();
        data.numbuttons = static_cast<int>(buttons.size());
        data.buttons = buttons.data();
        int chosen = -1;
        if (SDL_ShowMessageBox(&data, &chosen) != 0) {
            engine::warn("desktop: cannot show the dialog '%s' (%s)", d.title.c_str(),
                         SDL_GetError());
            return d.safeButton;
        }
        // -1: closed without a button.
        return chosen < 0 ? d.safeButton : chosen;
    };
}

DialogPresenter loggedDialogs() {
    return [](const Dialog& d) {
        std::string text = d.text;
        // Keeps the dialog's text on a single log line.
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::string buttons;
        for (const std::string& b : d.buttons) buttons += (buttons.empty() ? "" : "/") + b;
        // A dialog without buttons, or a safe button outside the list, logs an empty answer
        // instead of reading past the end.
        const char* answer = d.safeButton >= 0 && d.safeButton < static_cast<int>(d.buttons.size())
                                 ? d.buttons[d.safeButton].c_str()
                                 : "";
        engine::log("desktop: dialog not shown (unattended): %s: %s [%s] -> %s", d.title.c_str(),
                    text.c_str(), buttons.c_str(), answer);
        return d.safeButton;
    };
}

}  // namespace desktop
