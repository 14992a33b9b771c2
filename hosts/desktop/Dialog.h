#pragma once

#include <functional>
#include <string>
#include <vector>

namespace desktop {

// A question or a notice for the player, and the button a safe answer picks.
struct Dialog {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
    int safeButton = 0;  // Escape, Return, a closed dialog and unattended runs answer this
    // A picture for each button ("heart", "door"), for a dialog a child may meet; none: words only.
    std::vector<std::string> pictures = {};
};

// Shows a dialog and returns the index of the button chosen.
using DialogPresenter = std::function<int(const Dialog&)>;

}  // namespace desktop
