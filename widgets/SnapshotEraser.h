#pragma once

#include <cmath>
#include <initializer_list>

#include "engine/base/BlendFunc.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class RenderTexture;
class Sprite;
}  // namespace engine

// Painting by reveal: a picture of the face is drawn into a render texture lying over the
// layer that carries the new look, and a brush then cuts its shape out of that picture at
// every point along the finger's path, so the new look shows where the finger went.
//
// The texture and the brush belong to the screen's tree; this only points at them.
class SnapshotEraser {
public:
    // Drawing the brush with this pair removes colour and alpha under its shape.
    static constexpr engine::BlendFunc kEraseBlend{engine::blend::ZERO,
                                                   engine::blend::ONE_MINUS_SRC_ALPHA};

    SnapshotEraser() = default;
    // Gives the brush the erase blend.
    SnapshotEraser(engine::RenderTexture* texture, engine::Sprite* brush);

    // Draws the nodes (with their children, as they stand in their parent) over whatever the
    // texture already holds; nothing is cleared.
    void snapshot(std::initializer_list<engine::Node*> nodes);
    template <class Nodes>
    void snapshotAll(const Nodes& nodes) {
        if (!begin()) return;
        for (engine::Node* node : nodes) draw(node);
        end();
    }

    // Draws the nodes again over what the texture holds, at `share` (0 to 1) of their own
    // opacity: that share of whatever was laid over an earlier picture of them goes, and at
    // 1 the texture holds them alone again (where it held anything).
    template <class Nodes>
    void redraw(const Nodes& nodes, float share) {
        if (!begin()) return;
        for (engine::Node* node : nodes) drawFaded(node, share);
        end();
    }

    // One stroke segment, from the current point back to the previous one: a stamp at every
    // unit of the distance d between them, ⌊d⌋ + 1 in all, one when they meet. Before each
    // stamp `place(p)` puts the brush (and whatever follows the finger) at the segment's
    // point p. `after`, when given, is drawn once over the stamps. The stamps go out in one
    // draw call. Returns the number of stamps.
    template <class Place>
    int stroke(engine::Vec2 current, engine::Vec2 previous, Place&& place,
               engine::Node* after = nullptr) {
        if (!begin()) return 0;
        float d = current.distance(previous);
        int stamps = 0;
        for (int i = 0; static_cast<float>(i) <= d; ++i) {
            float t = d > 0 ? static_cast<float>(i) / d : 0.0f;
            place(current + (previous - current) * t);
            stampBrush();
            ++stamps;
        }
        if (after) draw(after);
        end();
        return stamps;
    }

    // Empties the texture to transparent.
    void clear();
    // While the texture is still empty: draws the brush into it as a picture and then as an
    // eraser, and empties it again. A driver makes its code for a target and a blend pair at
    // the first draw with them (llvmpipe took a frame's time for it), so this moves that from
    // the first touch of the face to the screen's build. Nothing drawn or shown changes.
    void warmUp();

    engine::RenderTexture* texture() const { return texture_; }
    engine::Sprite* brush() const { return brush_; }

private:
    bool begin();
    void draw(engine::Node* node);
    void drawFaded(engine::Node* node, float share);
    void stampBrush();
    void end();

    engine::RenderTexture* texture_ = nullptr;
    engine::Sprite* brush_ = nullptr;
};
