/*
 * Holds the fixed data behind the makeup strips and painting tools; strips are found by index,
 * tools through FindTool.
 */
#include "game/makeup/MakeupCatalog.h"

#include "game/Globals.h"

const std::array<MakeupCategory, 9> kMakeupCategories{{
    {"Mackup_grid_hair%d.png", 8, false, 685},
    {"Mackup_grid_eyeBall%d.png", 10, true, 685},
    {"Mackup_blusher_box%d.png", 10, true, 685},
    {"Mackup_grid_eyebrow%d.png", 7, false, 685},
    {"Mackup_eyeshadow_box%d.png", 10, true, 685},
    {"Mackup_grid_eyeliner%d.png", 8, true, 685},
    {"Mackup_grid_eyelash%d.png", 8, false, 685},
    {"Mackup_grid_earing%d.png", 10, true, 685},
    {"Mackup_grid_lipstick%d.png", 7, true, 665},
}};

namespace {
using V = Mackup_view;
// Entry n - 1 is tool n. Each base must equal its strip's tag base: 300 for strip 2, 500 for strip
// 4 and 900 for strip 8. alsoDrawn names the targets of the other two tools.
const MakeupTool kTools[3] = {
    {&V::Panel_BlusherBrush,
     &V::Move_BlusherBrush,
     &V::Char_Blusher,
     {&V::Char_EyeShadow, &V::Char_Lips},
     1.0f,
     70,
     &Blusher,
     300,
     "Mackup_char_blusher%d.png",
     {648.05f, 240.02f}},
    {&V::Panel_ShadowBrush,
     &V::Move_ShadowBrush,
     &V::Char_EyeShadow,
     {&V::Char_Blusher, &V::Char_Lips},
     1.0f,
     70,
     &EyeShadow,
     500,
     "Mackup_char_eyeshadow%d.png",
     {409.02f, 215.91f}},
    {&V::Panel_Lipstick,
     &V::Move_Lipstick,
     &V::Char_Lips,
     {&V::Char_Blusher, &V::Char_EyeShadow},
     0.5f,
     80,
     &Lipstick,
     900,
     "Mackup_char_lips%d.png",
     {613.09f, 218.07f}},
};
}  // namespace

// The range is checked before indexing. Tool_No starts at 0, which gives null, so callers must
// test the result. The entry is static and not theirs to delete.
const MakeupTool* FindTool(int toolNo) {
    return toolNo >= 1 && toolNo <= 3 ? &kTools[toolNo - 1] : nullptr;
}
