#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace host {

class AppHost;

// A child at the screen: a seeded stream of taps, drags, up to three fingers at once,
// cancelled touches, back keys, trips to the background and lost GL contexts, aimed at what
// a child goes for on each screen (the face, the panels, the strips). Every input is also
// written as a script line, flushed at once, so a run that dies can be replayed.
class Monkey {
public:
    // `script` may be null.
    Monkey(uint64_t seed, long events, std::FILE* script);

    // Sends this frame's input to the host; false once every event is sent and every finger
    // is up.
    bool tick(AppHost& host, double now);

    long sent() const { return sent_; }
    const std::map<std::string, long>& perScreen() const { return perScreen_; }
    void printReport(std::FILE* out, double gameTime) const;

private:
    struct Finger {
        int id;
        engine::Vec2 at, step;
        int frames;      // moves left before it lifts
        bool cancelled;  // the system takes it away instead of a lift
    };

    void startGesture(AppHost& host, double now, const std::string& screen);
    void moveFingers(AppHost& host, double now);
    engine::Vec2 target(const std::string& screen);
    engine::Vec2 pointIn(float x0, float y0, float x1, float y1);
    engine::Vec2 AnyButTheAnswer(const engine::Node& question);
    void watchQuestion();
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    void record(double now, const char* command, engine::Vec2 p, int finger);
    void record(double now, const char* command);

    std::mt19937_64 rng_;
    uint64_t seed_;
    long budget_;
    long sent_ = 0;
    std::FILE* script_;
    std::vector<Finger> fingers_;
    int idleFrames_ = 0;
    bool away_ = false;  // in the background, coming back next frame
    std::string screen_;
    std::map<std::string, long> perScreen_;
    long questionsAsked_ = 0, questionsPassed_ = 0;
    int questionFor_ = 0;
    bool inCorner_ = false;  // the photo the open question stands before (-1: none), 0: closed
};

}  // namespace host
