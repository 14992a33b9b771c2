#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "hosts/common/GameEntry.h"
#include "tests/harness/GameHarness.h"

// The real game, launched through its native entry on a 540 x 960 surface with seed 1.
class GameTest : public testing::Test {
protected:
    void SetUp() override { launch(); }
    // With graphics, the game draws for real into an offscreen EGL surface.
    void launch(uint64_t seed = 1, bool graphics = false, int width = 540, int height = 960) {
        game.reset();
        testing_support::GameHarness::Options options;
        options.seed = seed;
        options.graphics = graphics;
        options.width = width;
        options.height = height;
        game = std::make_unique<testing_support::GameHarness>(host::gameEntry(), options);
        game->start();
    }
    // The game started again on the same writable folder, as after a reload or a new process.
    void launchOn(const std::string& writableDir, bool graphics = false) {
        testing_support::GameHarness::Options options;
        options.writableDir = writableDir;
        options.graphics = graphics;
        game.reset();
        game = std::make_unique<testing_support::GameHarness>(host::gameEntry(), options);
        game->start();
    }
    // Runs frames until the named screen is up (at most `seconds`).
    bool reach(const std::string& screen, double seconds = 10) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (!game->scenesEntered().empty() && game->scenesEntered().back() == screen)
                return true;
            game->step();
        }
        return !game->scenesEntered().empty() && game->scenesEntered().back() == screen;
    }
    engine::Node* member(const std::string& name) {
        engine::Node* n = game->find(name);
        EXPECT_NE(n, nullptr) << name;
        return n;
    }
    // The window point at the middle of a node's picture.
    engine::Vec2 centreOf(const std::string& name) {
        engine::Node* n = member(name);
        if (!n) return {};
        engine::Size s = n->contentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    void tapOn(const std::string& name) {
        engine::Vec2 p = centreOf(name);
        game->tap(p.x, p.y);
    }
    // The pixel under a window design point, in a picture of the window.
    static engine::Color4B pixelAt(const engine::Image& image, float x, float y) {
        int px = static_cast<int>(x * static_cast<float>(image.width()) / 768);
        int py = static_cast<int>((1024 - y) * static_cast<float>(image.height()) / 1024);
        return image.pixel(px, py);
    }
    int count(const std::vector<std::string>& list, const std::string& what) {
        return static_cast<int>(std::count(list.begin(), list.end(), what));
    }
    std::unique_ptr<testing_support::GameHarness> game;
};
