#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "widgets/VEScrollView.h"

// The item strips of the two look activities: one vertical strip per category, waiting off
// screen until its category opens, and what a tap on one of its cells sets off.

using ItemStripSet = std::array<VEScrollView*, 9>;

// The category k of a cell tag 100 k + 1 .. 100 k + 99, or 0 for any other tag.
int CellCategory(int tag);

// A strip parked at (1200, 470), its start offset 100, a 200 x 350 view, told of taps through
// the owner's handler, added to the owner at z 10.
VEScrollView* AddItemStrip(engine::Layer& owner, SEL_CallFuncN handler, const std::string& member);

struct StripCells {
    const char* pattern;  // the cells' pictures
    int base;             // tag of item n is base + n
    int items;
    float itemDx;                 // raw points right of the cell's half width
    std::optional<float> noneDx;  // the "Non_Button.png" cell, tag base + items + 1
};
void AddCells(VEScrollView& strip, const StripCells& cells);

// Every strip off screen at the given design point, with its touch on or off.
void ParkStrips(const ItemStripSet& strips, engine::Vec2 at, std::optional<bool> touch = {});

// Whether the strips may follow this moving touch: a drag that began on an open strip
// follows wherever the finger goes (a child's finger strays), any other only right of x 650.
bool StripMayFollow(const engine::Layer& layer, const ItemStripSet& strips,
                    const engine::Touch& touch);

// The cell's little bounce when tapped.
void BounceCell(engine::Node& cell);

// The trail of a strip tap: starts where the touch on the strip began and flies to the target
// (a point of the layer) in 0.5 s; without a target it stays put.
void FlyTapSparkle(engine::Layer& layer, std::optional<engine::Vec2> target);
