/*
 * Holds the table that drives the dress-up strip, tying each category's cells to the sprite they
 * change and the global that remembers the choice. Row order matters: SetObject() looks up row k -
 * 1, and WearClothes() reads rows 4, 5 and 6 as top, bottom and full dress.
 */
#include "game/dressup/DressUpCatalog.h"

#include "game/Globals.h"

namespace {
using V = DressUp_View;
using C = DressUpCategory;
}  // namespace

// The item count leaves out the none cell: the eye mask row has 10 items, so its none cell is item
// 11, tag 211.
const std::array<DressUpCategory, 9> kDressUpCategories{{
    {"Mackup_grid_hair%d.png", 8, false, 30, 0, &V::Char_Hair, "DressUp_Char_hair%d.png", &Hair,
     C::kAlwaysWorn},
    {"Dressup_Grid_Eye_mask%d.png", 10, true, 0, 20, &V::Char_EyeMask,
     "Dressup_Char_Eye_mask%d.png", &EyeMask, C::kAccessory},
    {"Mackup_grid_earing%d.png", 10, true, 0, 20, &V::Char_Earing, "Dressup_Char_Earing%d.png",
     &Earing, C::kAccessory},
    {"Dressup_char_Necklass%d.png", 12, true, 25, 25, &V::Char_Necklace,
     "Dressup_char_Necklass%d.png", &Necklass, C::kAccessory},
    {"Dressup_Grid_Top%d.png", 5, false, 0, 0, &V::Char_Top, "Dressup_Char_Top%d.png", &Dress_Top,
     C::kTop},
    {"Dressup_Grid_Down%d.png", 6, false, 0, 0, &V::Char_Bottom, "Dressup_Char_Down%d.png",
     &Dress_Botum, C::kBottom},
    {"Dressup_Grid_FullDress%d.png", 7, false, 0, 0, &V::Char_FullDress,
     "Dressup_Char_FullDress%d.png", &Full_Dress, C::kFullDress},
    {"DressUp_Grid_Stoking%d.png", 12, true, 10, 20, &V::Char_Stocking,
     "DressUp_Char_Stoking%d.png", &Stocking, C::kAccessory},
    {"DressUp_Grid_Shous%d.png", 17, false, 20, 0, &V::Char_Shoes, "DressUp_Char_Shous%d.png",
     &Shous, C::kAlwaysWorn},
}};
