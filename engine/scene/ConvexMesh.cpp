#include "engine/scene/ConvexMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One Sutherland-Hodgman pass: keeps the side of the line where inside(p) holds.
template <typename Inside, typename Cross>
size_t ClipPass(const Vec2* in, size_t n, Vec2* out, Inside inside, Cross cross) {
    size_t m = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = in[i], b = in[(i + 1) % n];
        bool aIn = inside(a), bIn = inside(b);
        if (aIn) out[m++] = a;
        if (aIn != bIn) out[m++] = cross(a, b);
    }
    return m;
}

}  // namespace

size_t ClipConvex(const Vec2* in, size_t n, const Rect& clip, Vec2* out) {
    Vec2 a[ClippedCorners(16)], b[ClippedCorners(16)];
    if (n > 16) return 0;
    auto atX = [](float x) {
        return [x](Vec2 p, Vec2 q) { return Vec2(x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)); };
    };
    auto atY = [](float y) {
        return [y](Vec2 p, Vec2 q) { return Vec2(p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y); };
    };
    float x0 = clip.minX(), x1 = clip.maxX(), y0 = clip.minY(), y1 = clip.maxY();
    size_t m = ClipPass(
        in, n, a, [x0](Vec2 p) { return p.x >= x0; }, atX(x0));
    m = ClipPass(
        a, m, b, [x1](Vec2 p) { return p.x <= x1; }, atX(x1));
    m = ClipPass(
        b, m, a, [y0](Vec2 p) { return p.y >= y0; }, atY(y0));
    m = ClipPass(
        a, m, b, [y1](Vec2 p) { return p.y <= y1; }, atY(y1));
    for (size_t i = 0; i < m; ++i) out[i] = b[i];
    return m;
}

size_t ExtendToTouchedSides(const Vec2* in, size_t n, const Rect& rect, Vec2* out) {
    if (n > 16) return 0;
    float x0 = rect.minX(), x1 = rect.maxX(), y0 = rect.minY(), y1 = rect.maxY();
    bool left = false, right = false, bottom = false, top = false;
    for (size_t i = 0; i < n; ++i) {
        left |= in[i].x <= x0, right |= in[i].x >= x1;
        bottom |= in[i].y <= y0, top |= in[i].y >= y1;
    }
    Vec2 points[ExtendedCorners(16)];
    size_t count = 0;
    for (size_t i = 0; i < n; ++i) points[count++] = in[i];
    if (left || bottom) points[count++] = Vec2(x0, y0);
    if (right || bottom) points[count++] = Vec2(x1, y0);
    if (left || top) points[count++] = Vec2(x0, y1);
    if (right || top) points[count++] = Vec2(x1, y1);
    if (count == n) {
        for (size_t i = 0; i < n; ++i) out[i] = in[i];
        return n;
    }
    // Convex hull (monotone chain) of the polygon and the corners.
    std::sort(points, points + count,
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    size_t m = 0;
    for (size_t i = 0; i < count; ++i) {
        while (m >= 2 && cross(out[m - 2], out[m - 1], points[i]) <= 0) --m;
        out[m++] = points[i];
    }
    for (size_t i = count - 1, lower = m + 1; i-- > 0;) {
        while (m >= lower && cross(out[m - 2], out[m - 1], points[i]) <= 0) --m;
        out[m++] = points[i];
    }
    return m - 1;  // the last is the first again
}

size_t QuadsOfConvex(const QuadVertex* corners, size_t n, Quad* out) {
    if (n < 3 || n > 16) return 0;
    // Strip order from a first corner f: f, f+1, f-1, f+2, f-2, ...; every three in a row are
    // a triangle and together they tile the polygon. Thin triangles interpolate their texture
    // coordinates less exactly, so f is the start whose thinnest triangle is the least thin.
    auto order = [n](size_t first, size_t i) {
        size_t step = (i + 1) / 2;
        return i % 2 == 1 ? (first + step) % n : (first + n - step) % n;
    };
    auto thinness = [&](size_t first) {
        float worst = 0;
        for (size_t i = 0; i + 2 < n; ++i) {
            const QuadVertex &a = corners[order(first, i)], &b = corners[order(first, i + 1)],
                             &c = corners[order(first, i + 2)];
            float area2 = std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
            float longest = std::max({(b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y),
                                      (c.x - b.x) * (c.x - b.x) + (c.y - b.y) * (c.y - b.y),
                                      (a.x - c.x) * (a.x - c.x) + (a.y - c.y) * (a.y - c.y)});
            float t = longest / std::max(area2, 1e-12f);  // grows as the triangle thins
            worst = std::max(worst, t);
        }
        return worst;
    };
    size_t best = 0;
    float bestThinness = thinness(0);
    for (size_t f = 1; f < n; ++f) {
        float t = thinness(f);
        if (t < bestThinness) best = f, bestThinness = t;
    }
    QuadVertex strip[17];
    size_t count = 0;
    for (; count < n; ++count) strip[count] = corners[order(best, count)];
    if (count % 2 == 1) strip[count] = strip[count - 1], ++count;  // a flat last triangle
    // A quad is the triangles (bl br tl) and (tl br tr): strip[k..k+3] exactly.
    size_t quads = 0;
    for (size_t k = 0; k + 3 < count; k += 2)
        out[quads++] = {strip[k], strip[k + 1], strip[k + 2], strip[k + 3]};
    return quads;
}

}  // namespace engine
