#pragma once

#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

// Most corners ClipConvex can give for a polygon of `corners` corners.
constexpr size_t ClippedCorners(size_t corners) { return corners + 4; }
constexpr size_t ExtendedCorners(size_t corners) { return corners + 4; }
// Most quads QuadsOfConvex gives for a polygon of `corners` corners.
constexpr size_t QuadsOfCorners(size_t corners) { return corners < 3 ? 0 : (corners - 1) / 2; }

// The convex polygon `in` (n corners in order round it) cut to the rectangle `clip`, into
// `out` (room for ClippedCorners(n)); returns its corners, fewer than 3 when nothing is left.
size_t ClipConvex(const Vec2* in, size_t n, const Rect& clip, Vec2* out);

// The convex polygon `in` (n corners, inside `rect`) grown to the whole of every side of `rect`
// that it touches, into `out` (room for n + 4): an edge on such a side then runs corner to
// corner, exactly where the rectangle's own edge runs, so both rasterise alike.
size_t ExtendToTouchedSides(const Vec2* in, size_t n, const Rect& rect, Vec2* out);

// Quads that tile the convex polygon `corners` (n in order round it, n >= 3): the polygon as a
// triangle strip, two triangles a quad, so it draws through the quad batch. Returns the count.
size_t QuadsOfConvex(const QuadVertex* corners, size_t n, Quad* out);

}  // namespace engine
