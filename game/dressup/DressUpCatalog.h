#pragma once

#include <array>

#include "game/dressup/DressUp_View.h"

// The dress-up activity's nine categories, k = 1..9 at index k - 1.
struct DressUpCategory {
    enum Kind { kAlwaysWorn, kAccessory, kTop, kBottom, kFullDress };
    const char* cells;  // the strip's cell pictures
    int items;
    bool hasNone;          // a "Non_Button.png" cell after the items, tag 100 k + items + 1
    float itemDx, noneDx;  // raw points right of a cell's half width
    engine::Sprite* DressUp_View::*target;
    const char* image;  // what the girl wears
    int* look;
    Kind kind;
};
extern const std::array<DressUpCategory, 9> kDressUpCategories;
