/*
 * Builds the girl's layers from a spec and the look globals, then changes their picture or
 * visibility as items are picked. A picture name comes from putting the item number into the
 * category's pattern.
 */
#include "game/LookLayers.h"

#include <cstdio>

#include "engine/director/Director.h"
#include "game/Globals.h"
#include "game/ScreenKit.h"

using namespace engine;

std::string ItemImage(const char* pattern, int n) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

Sprite* AddLookLayer(Node& parent, const LookLayerSpec& spec) {
    // Only a layer with both a chooser and a fallback can count as not chosen. With the chooser at
    // 0 it loads the fallback picture and shows it only if shownWithoutItem is set.
    bool chosen = !spec.chooser || !spec.fallback || *spec.chooser >= 1;
    std::string file = !spec.chooser ? spec.pattern
                       : chosen      ? ItemImage(spec.pattern, *spec.chooser)
                                     : spec.fallback;
    Sprite* layer = MemberSprite(file, spec.member);
    layer->setPosition(DesignPos(spec.x, spec.y));
    layer->setScaleX(POSX());
    layer->setScaleY(POSY());
    layer->setVisible(chosen || spec.shownWithoutItem);
    parent.addChild(layer, spec.z);
    return layer;
}

void ShowItem(Sprite& layer, const char* pattern, int n) {
    // A missing picture leaves the layer empty (the cache logs it); nothing else breaks.
    SetImage(layer, ItemImage(pattern, n));
}

bool WearItem(Sprite& layer, const char* pattern, int& global, int n, int none) {
    // The none number itself is never stored; taking an item off stores 0.
    global = n == none ? 0 : n;
    layer.setVisible(n != none);
    if (n != none) ShowItem(layer, pattern, n);
    return n != none;
}
