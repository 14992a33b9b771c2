#pragma once

#include "engine/base/Geometry.h"

// How much taller than the design canvas (3:4) the surface a screen lays out for is, and the
// layout values that follow from it. The game was drawn for 9:16, where every value is the
// one it was drawn with, to the bit; at 3:4 the canvas fits the surface as it is; between the
// two the values go in proportion, and beyond 9:16 the nodes near the top and bottom keep
// their distance from the edges.
class ScreenShape {
public:
    ScreenShape() = default;
    // `surface`: the shape the screen takes (the engine's layout shape), in pixels.
    static ScreenShape Of(engine::Size surface);

    // The surface's height to width against the canvas's 4:3: 1 at 3:4, 4/3 at 9:16.
    double tallness() const { return tallness_; }
    bool isPhone916() const { return phone916_; }

    // The screen layer's y scale that keeps every picture at its drawn proportions.
    float layerScaleY() const;
    // A full-screen background's y scale inside that layer, covering the whole surface.
    float backdropScaleY() const;
    // How much further out the nodes near the top and bottom edges go.
    float edgeOffset() const { return followEdge(0, 150); }
    // Where a node the phone shows at layer y `atPhone` goes to stay on the same spot of the
    // full-screen background (a path, a lawn), which stretches with the shape.
    float alongBackdrop(float atPhone) const;
    // A value given for 3:4 and for 9:16: in proportion between them, the 9:16 one beyond.
    float mix(float at34, float at916) const;
    // The same for a position near the top or bottom edge: beyond 9:16 it goes on moving
    // the way it moved from 3:4 to 9:16, as far as the edge moves.
    float followEdge(float at34, float at916) const;

private:
    double tallness_ = 4.0 / 3;
    bool phone916_ = true;
};
