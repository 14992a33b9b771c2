#pragma once

#include <functional>

#include <initializer_list>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/game/GameTest.h"
#include "widgets/VEScrollView.h"

// The game brought to one of the look activities the way a player gets there.
class ActivityTest : public GameTest {
protected:
    // `onSelection` runs on the selection screen, past the menu's reset of her look. `girl`:
    // the menu girl tapped, by default the girl of a fresh look.
    void enter(const std::string& building, const std::string& screen,
               const std::function<void()>& onSelection = {},
               const std::string& girl = "Main_Char2") {
        ASSERT_TRUE(reach("MainScreen"));
        tapOn(girl);
        ASSERT_TRUE(reach("Level_Screen", 1.0));
        if (onSelection) onSelection();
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
    // Look layers as they should stand: the picture and whether it shows.
    struct LayerShows {
        engine::Sprite* layer;
        const char* image;
        bool visible;
    };
    static void expectLayers(std::initializer_list<LayerShows> layers) {
        for (const LayerShows& c : layers) {
            SCOPED_TRACE(c.layer->name());
            EXPECT_EQ(c.layer->imageFile(), c.image);
            EXPECT_EQ(c.layer->isVisible(), c.visible);
        }
    }
    // Particle systems anywhere under the node.
    static int particles(const engine::Node& n) {
        int count = dynamic_cast<const engine::ParticleSystem*>(&n) ? 1 : 0;
        for (const engine::Node* c : n.children()) count += particles(*c);
        return count;
    }
    // The node's place on screen.
    static engine::Vec2 onScreen(const engine::Node& n) {
        return n.parent()->convertToWorldSpace(n.position());
    }
};
