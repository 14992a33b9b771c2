// A control's touch area: grown to a finger's size around its picture, and sharing the room
// between close neighbours without overlapping them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/TouchArea.h"

using engine::Rect;
using engine::Size;

namespace {

TEST(TouchArea, GrowsEvenlyToAFingerAndHalvesTheGapToEachNeighbour) {
    // Passed explicitly, so the expected rectangles do not depend on the default size that the
    // next test uses.
    const Size finger{80, 60};
    struct Case {
        const char* name;
        Rect box;
        std::vector<Rect> neighbours;
        Rect area;
    };
    // The box spans x 100 to 120 about centre 110, so an 80 wide finger reaches from 70 to 150. A
    // neighbour starting at 130 leaves a gap whose middle is 125, which cuts the width to 55; the
    // far edge stays at 70, so the lost room is not made up there. Pictures that already overlap
    // have no gap to halve and leave the growth uncut.
    const Case cases[] = {
        {"alone", {100, 100, 20, 40}, {}, {70, 90, 80, 60}},
        {"already large", {100, 100, 100, 70}, {}, {100, 100, 100, 70}},
        {"a neighbour 10 to the right", {100, 100, 20, 40}, {{130, 100, 20, 40}}, {70, 90, 55, 60}},
        {"a neighbour 10 below", {100, 100, 20, 40}, {{100, 70, 20, 20}}, {70, 95, 80, 55}},
        {"far away", {100, 100, 20, 40}, {{400, 400, 20, 20}}, {70, 90, 80, 60}},
        // Diagonal: parted more in x than in y, so x is shared.
        {"diagonal", {100, 100, 20, 40}, {{140, 150, 20, 20}}, {70, 90, 60, 60}},
        {"pictures overlap", {100, 100, 20, 40}, {{110, 110, 20, 20}}, {70, 90, 80, 60}},
        {"touching", {100, 100, 20, 40}, {{120, 100, 20, 40}}, {70, 90, 50, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rect a = engine::touchArea(c.box, c.neighbours, finger);
        EXPECT_FLOAT_EQ(a.minX(), c.area.minX());
        EXPECT_FLOAT_EQ(a.minY(), c.area.minY());
        EXPECT_FLOAT_EQ(a.size.width, c.area.size.width);
        EXPECT_FLOAT_EQ(a.size.height, c.area.size.height);
    }
}

TEST(TouchArea, TwoCloseNeighboursNeverOverlapWhateverTheirSizes) {
    for (float gap : {0.0f, 3.0f, 17.0f, 50.0f})
        for (float w : {5.0f, 30.0f, 90.0f}) {
            // The y ranges, 100 to 110 and 104 to 134, cross, so only x can part the two.
            Rect a{100, 100, w, 10}, b{100 + w + gap, 104, 12, 30};
            Rect areaA = engine::touchArea(a, {b}), areaB = engine::touchArea(b, {a});
            // Two separate calls must arrive at the same dividing line; the tolerance covers float
            // rounding.
            EXPECT_LE(areaA.maxX(), areaB.minX() + 1e-4f) << gap << " " << w;
            EXPECT_GE(areaA.size.width, a.size.width);
        }
}

}  // namespace
