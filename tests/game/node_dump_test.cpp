// A node dump gives each node's box where it shows in the window, a strip's included.
#include <sstream>
#include <string>

#include "game/makeup/Mackup_view.h"
#include "hosts/common/NodeDump.h"
#include "tests/game/ActivityTest.h"

using namespace engine;

namespace {

// The "box" of the named node in a dump.
Rect DumpedBox(const std::string& dump, const std::string& name) {
    // The closing quote is part of the search, so Item_Scroll1 would not match a node called
    // Item_Scroll10; the first match wins.
    size_t at = dump.find("\"name\":\"" + name + "\"");
    if (at == std::string::npos) return {};
    at = dump.find("\"box\":[", at);
    // Seven is the length of the "box":[ key, so reading starts at the first number, and comma
    // swallows each separator.
    std::istringstream in(dump.substr(at + 7));
    float v[4] = {};
    char comma = 0;
    in >> v[0] >> comma >> v[1] >> comma >> v[2] >> comma >> v[3];
    return {v[0], v[1], v[2], v[3]};
}

void ExpectNear(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.minX(), want.minX(), 0.01f);
    EXPECT_NEAR(got.minY(), want.minY(), 0.01f);
    EXPECT_NEAR(got.size.width, want.size.width, 0.01f);
    EXPECT_NEAR(got.size.height, want.size.height, 0.01f);
}

using NodeDump = ActivityTest;

TEST_F(NodeDump, BoxesAreWhereNodesShowInTheWindow) {
    enter("Makeup_Home", "Mackup_view");
    auto* v = dynamic_cast<Mackup_view*>(game->screen());
    tapNode(*v->Panel_Eye);
    // The tap's effects need game time to play out, so the dump and the live boxes below are both
    // taken after this second.
    game->advance(1.0);
    const std::string dump = host::dumpNodeTree(*game->scene());

    SCOPED_TRACE("the open strip: its clip on screen, centred where it stands");
    ExpectNear(DumpedBox(dump, "Item_Scroll2"), v->Item_Scroll[1]->hitBox());

    SCOPED_TRACE("a sprite on the lowered panel of the squeezed layer");
    Rect box = v->Panel_Eye->boundingBox();
    // boundingBox() is in the parent's coordinates, so both corners go through Panel_Layer;
    // converting only the origin would miss the layer's squeeze in the width and height.
    Vec2 lo = v->Panel_Layer->convertToWorldSpace(box.origin);
    Vec2 hi = v->Panel_Layer->convertToWorldSpace({box.maxX(), box.maxY()});
    ExpectNear(DumpedBox(dump, "Panel_Eye"), Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y));
}

}  // namespace
