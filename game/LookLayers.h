#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// The girl's look layers, shared by the makeup and dress-up screens: one sprite per category
// whose picture is the chosen item's.

// The image of item n of a category, from its file pattern ("Mackup_char_hair%d.png").
std::string ItemImage(const char* pattern, int n);

struct LookLayerSpec {
    const char* member;
    const char* pattern;  // the chosen item's picture
    const int* chooser;   // the look global; none for a layer that never changes
    // Used while the chooser is below 1 (nothing chosen); none when it never is.
    const char* fallback;
    bool shownWithoutItem;
    float x, y;  // design position
    int z;
};

// The layer as the look state stands, scaled normally, added to the parent.
engine::Sprite* AddLookLayer(engine::Node& parent, const LookLayerSpec& spec);

// Gives the layer item n's picture. Only the texture changes: size, place, scale and z stay,
// which is why every picture of one layer shares one pixel size.
void ShowItem(engine::Sprite& layer, const char* pattern, int n);

// Item n of a category that can be taken off: the global takes n and the layer shows it, or,
// for the category's none number, the global goes to 0 and the layer hides. True when worn.
bool WearItem(engine::Sprite& layer, const char* pattern, int& global, int n, int none);
