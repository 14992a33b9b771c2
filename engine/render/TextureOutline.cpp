/*
 * Turns the text of an outline index into a map from picture name to polygon. ParseOutlines walks
 * the lines, ParseLine splits one into fields and scales its pixel corners to fractions, and
 * Convex, built on Cross, judges the shape last. A bad line costs only its own entry: it is warned
 * about and reading goes on.
 */
#include "engine/render/TextureOutline.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/base/FieldNumbers.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// The sign tells which way the path o, a, b turns: (0,0), (1,0), (1,1) gives 1*1 - 0*1 = 1, and
// three points in line give 0.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Every turn the same way (straight runs allowed): the renderer cuts the polygon into a strip.
bool Convex(const TextureOutline& o) {
    int sign = 0;
    for (size_t i = 0; i < o.count; ++i) {
        float turn =
            Cross(o.corners[i], o.corners[(i + 1) % o.count], o.corners[(i + 2) % o.count]);
        if (turn == 0) continue;
        int s = turn > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    // Still 0 when all corners lie on one line, which encloses nothing and is refused.
    return sign != 0;
}

bool ParseLine(const std::string& line, std::string& name, TextureOutline& out) {
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, '\t');) fields.push_back(field);
    if (fields.size() != 4 || !ReadInt(fields[1], out.width) || !ReadInt(fields[2], out.height) ||
        out.width <= 0 || out.height <= 0)
        return false;
    std::istringstream corners(fields[3]);
    for (std::string corner; corners >> corner;) {
        float x = 0, y = 0;
        size_t comma = corner.find(',');
        if (out.count == TextureOutline::kMaxCorners || comma == std::string::npos ||
            !ReadFloat(std::string_view(corner).substr(0, comma), x) ||
            !ReadFloat(std::string_view(corner).substr(comma + 1), y) || x < 0 || y < 0 ||
            x > float(out.width) || y > float(out.height))
            return false;
        // A corner at 32,16 in a 64 by 64 picture is kept as (0.5, 0.25).
        out.corners[out.count++] = Vec2(x / float(out.width), y / float(out.height));
    }
    name = fields[0];
    return out.count >= 3 && Convex(out);
}

}  // namespace

std::unordered_map<std::string, TextureOutline> ParseOutlines(std::string_view text,
                                                              const char* fileName) {
    std::unordered_map<std::string, TextureOutline> outlines;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::string name;
        // Made anew for each line, since ParseLine appends corners from the count it finds.
        TextureOutline outline;
        // A name listed twice keeps the later line's outline.
        if (ParseLine(line, name, outline))
            outlines[name] = outline;
        else
            warn("%s: line %d is no outline; its image draws whole", fileName, number);
    }
    return outlines;
}

}  // namespace engine
