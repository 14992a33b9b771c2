#pragma once

#include <string>

#include "game/makeup/Mackup_view.h"
#include "tests/game/ActivityTest.h"

class MakeupTest : public ActivityTest {
protected:
    // The makeup screen, entered with the menu girl `girl`, with lipstick colour 3 tapped (its
    // hearts flying) and the tool armed; null if makeup did not come.
    Mackup_view* armLipstick(const std::string& girl = "Main_Char2") {
        enter("Makeup_Home", "Mackup_view", {}, girl);
        game->advance(0.3);
        auto* v = dynamic_cast<Mackup_view*>(game->screen());
        if (!v) return nullptr;
        for (int page = 0; page < 2; ++page) {
            tapNode(*v->Btn_Next);
            game->advance(0.6);
        }
        tapNode(*v->Panel_Lipstick);
        game->advance(0.45);
        tapNode(*cell(*v->Item_Scroll[8], 903));
        game->advance(0.6);
        return v;
    }
};
