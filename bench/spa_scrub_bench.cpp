// The spa while the soap scrubs, drawn on the headless renderer: the cost of one move event
// of a fast swipe (stamps, draw calls, time) and the frame time while scrubbing.
//
//   spa_scrub_bench [EVENTS]     (default 300 move events of each kind)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "game/spa/Spa_View.h"
#include "hosts/common/GameEntry.h"
#include "tests/harness/GameHarness.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int events = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    testing_support::GameHarness::Options options;
    options.graphics = true;
    testing_support::GameHarness game(host::gameEntry(), options);
    game.start();
    auto reach = [&](const char* name) {
        for (int i = 0;
             i < 600 && (game.scenesEntered().empty() || game.scenesEntered().back() != name); ++i)
            game.step();
        game.advance(0.5);  // the screen's own entrance
    };
    reach("MainScreen");
    game.tap(595, 200);
    reach("Level_Screen");
    game.tap(142, 300);
    reach("Spa_View");
    game.advance(0.3);
    auto* spa = dynamic_cast<Spa_View*>(game.screen());
    GLRenderer* gl = Director::instance().glRenderer();
    if (!spa || !gl) {
        std::printf("spa_scrub_bench: no spa screen or no EGL context\n");
        return 0;
    }
    Vec2 soap = spa->Panel_Layer->convertToWorldSpace(spa->Tool_Soap->position());
    game.touchDown(soap.x, soap.y);
    game.step();

    // Fast swipes: 200 units between events, back and forth across the face.
    std::vector<double> moveMs;
    std::vector<double> calls, quads;
    for (int i = 0; i < events; ++i) {
        float x = i % 2 ? 480.f : 280.f;
        gl->resetStats();
        auto t0 = Clock::now();
        game.touchMove(x, 500);
        gl->flush();
        moveMs.push_back(Ms(Clock::now() - t0));
        calls.push_back(gl->drawCalls());
        quads.push_back(static_cast<double>(gl->quadsDrawn()));
        game.step();
    }
    // Scrubbing at a child's pace: a move every frame, frame time of the whole frame.
    std::vector<double> frameMs;
    for (int i = 0; i < events; ++i) {
        game.touchMove(300.f + static_cast<float>(i % 40) * 4,
                       480.f + static_cast<float>(i % 7) * 6);
        auto t0 = Clock::now();
        game.step();
        frameMs.push_back(Ms(Clock::now() - t0));
    }
    game.touchUp(300, 480);
    game.step();

    std::printf("spa scrub (soap, 540 x 960 window, %d events each):\n", events);
    // The first event also takes the stroke's snapshot (the body and the ten hairs).
    std::printf("  first move event: %.0f quads, %.0f draw calls, %.3f ms\n", quads[0], calls[0],
                moveMs[0]);
    std::printf(
        "  fast swipe move event: %.0f stamps + foam, %.0f draw calls, median %.3f ms, worst "
        "%.3f ms\n",
        Median(quads) - 1, Median(calls), Median(moveMs),
        *std::max_element(moveMs.begin() + 1, moveMs.end()));
    std::printf("  frame while scrubbing: median %.3f ms, worst %.3f ms\n", Median(frameMs),
                *std::max_element(frameMs.begin(), frameMs.end()));
    return 0;
}
