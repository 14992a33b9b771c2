#pragma once

#include <array>
#include <optional>

#include "engine/base/Geometry.h"
#include "game/makeup/Mackup_view.h"

// The makeup activity's tables: its nine categories and its three painting tools.

struct MakeupCategory {
    const char* cells;  // the strip's cell pictures
    int items;
    bool hasNone;  // a "Non_Button.png" cell after the items takes the category's item off
    float openX;   // design x of the opened strip
};
// By strip index; the cells of strip i carry the tags 100 (i + 1) + n.
extern const std::array<MakeupCategory, 9> kMakeupCategories;

struct MakeupTool {
    engine::Sprite* Mackup_view::*button;
    engine::Sprite* Mackup_view::*moving;
    engine::Sprite* Mackup_view::*target;
    engine::Sprite* Mackup_view::*alsoDrawn[2];  // the other painted layers, in the snapshot
    float eraserScale;                           // times the mean scale
    float stampOffset;                           // design units above the tool
    int* look;
    int base;  // look = Select_Tag - base
    const char* image;
    engine::Vec2 home;  // the button's home, in the panel
};
// Tool_No 1, 2, 3; none for any other number.
const MakeupTool* FindTool(int toolNo);
