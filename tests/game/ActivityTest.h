#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "tests/game/GameTest.h"
#include "widgets/VEScrollView.h"

// The game brought to one of the look activities the way a player gets there.
class ActivityTest : public GameTest {
protected:
    void enter(const std::string& building, const std::string& screen) {
        ASSERT_TRUE(reach("MainScreen"));
        tapOn("Main_Char1");
        ASSERT_TRUE(reach("Level_Screen", 1.0));
        tapOn(building);
        ASSERT_TRUE(reach(screen, 1.0));
        game->step();
    }
    // The window point at the middle of a node's picture.
    static engine::Vec2 centre(const engine::Node& n) {
        engine::Size s = n.contentSize();
        return n.convertToWorldSpace({s.width / 2, s.height / 2});
    }
    void tapNode(const engine::Node& n) {
        engine::Vec2 p = centre(n);
        game->tap(p.x, p.y);
    }
    static engine::Node* cell(const VEScrollView& strip, int tag) {
        for (engine::Node* c : strip.getAllCells())
            if (c->tag() == tag) return c;
        ADD_FAILURE() << "no cell " << tag;
        return nullptr;
    }
    // The node's place on screen.
    static engine::Vec2 onScreen(const engine::Node& n) {
        return n.parent()->convertToWorldSpace(n.position());
    }
};
