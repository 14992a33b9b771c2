#pragma once

#include <string>

#include "game/spa/Spa_View.h"
#include "tests/game/GameTest.h"

// The game on the spa screen with touch input on, and hands to work its tools.
class SpaFixture : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        enterSpa();
    }
    void enterSpa() {
        ASSERT_TRUE(reach("MainScreen"));
        tapOn("Main_Char2");  // the girl of a fresh look
        ASSERT_TRUE(reach("Level_Screen", 1.0));
        tapOn("Spa_Home");
        ASSERT_TRUE(reach("Spa_View", 1.0));
        spa = dynamic_cast<Spa_View*>(game->screen());
        ASSERT_NE(spa, nullptr);
        game->advance(0.3);     // touch comes on 0.2 s after the page set-up
        game->clearRequests();  // the menus have their own voices
    }
    // Where a node's position shows in the window.
    static engine::Vec2 windowOf(const engine::Node* n) {
        return n->parent()->convertToWorldSpace(n->position());
    }
    engine::Vec2 windowOfLayerPoint(engine::Vec2 p) const { return spa->convertToWorldSpace(p); }

    void hold(const engine::Node* tool, int finger = 0) {
        last = windowOf(tool);
        game->touchDown(last.x, last.y, finger);
        game->step();
    }
    // A move of the finger to a point of the spa layer, `times` events there.
    void moveTo(engine::Vec2 layerPoint, int times = 1, int finger = 0) {
        last = windowOfLayerPoint(layerPoint);
        for (int i = 0; i < times; ++i) {
            game->touchMove(last.x, last.y, finger);
            game->step();
        }
    }
    void lift(int finger = 0) {
        game->touchUp(last.x, last.y, finger);
        game->advance(0.4);  // home again, panel sprite grown back
    }
    void nextPage(int pages = 1) {
        for (int i = 0; i < pages; ++i) {
            engine::Vec2 p = windowOf(spa->Btn_Next);
            game->tap(p.x, p.y);
            game->advance(0.7);
        }
    }
    // Scrubs over the coverage points, two events each, until the stroke has `marks`.
    void scrubUntil(int marks, float lift = 0) {
        for (engine::Sprite* point : spa->Cover_Point) {
            if (spa->Cover_Count >= marks) return;
            engine::Vec2 p = point->position();
            moveTo({p.x, p.y - lift});
            if (spa->Cover_Count >= marks) return;
            moveTo({p.x, p.y - lift});
        }
    }
    int voices() {
        int n = 0;
        for (const std::string& e : game->effectsPlayed())
            for (const char* v : {"amazing.mp3", "bravo.mp3", "excellent.mp3", "fantastic.mp3",
                                  "perfect.mp3", "verygood.mp3", "thankyou.mp3", "cool.mp3"})
                n += e == v;
        return n;
    }
    bool playing(unsigned id) { return id != 0 && game->audio().isEffectPlaying(id); }

    Spa_View* spa = nullptr;
    engine::Vec2 last;
};
