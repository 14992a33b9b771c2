#include "hosts/common/Monkey.h"

#include <sys/resource.h>

#include <iterator>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/common/AppHost.h"
#include "hosts/common/NodeDump.h"

namespace host {

using engine::Vec2;

namespace {

std::string RunningScreen() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene ? screenClassName(*scene) : std::string();
}

// The running scene's visible node of that name, or none.
const engine::Node* Shown(const engine::Node& node, const std::string& name) {
    if (!node.isVisible()) return nullptr;
    if (node.name() == name) return &node;
    for (const engine::Node* child : node.children())
        if (const engine::Node* found = Shown(*child, name)) return found;
    return nullptr;
}
const engine::Node* Shown(const std::string& name) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene ? Shown(*scene, name) : nullptr;
}

// The window rectangle of a node's picture, grown to a finger's reach.
engine::Rect Reach(const engine::Node& node) {
    engine::Size s = node.contentSize();
    engine::Rect box = node.nodeToWorldTransform().apply(engine::Rect(0, 0, s.width, s.height));
    return {box.origin.x - 30, box.origin.y - 30, box.size.width + 60, box.size.height + 60};
}

// These screens share their target areas and get drags more often, 60 percent of gestures against
// 20 elsewhere.
bool Activity(const std::string& s) {
    return s == "Spa_View" || s == "Mackup_view" || s == "DressUp_View";
}

// The process's peak resident memory in MB, or 0 where the system keeps no such figure (the
// browser's getrusage gives zeros).
double PeakResidentMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    // Linux gives ru_maxrss in kilobytes: 204800 becomes 200.0 MB.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

Monkey::Monkey(uint64_t seed, long events, std::FILE* script)
    : rng_(seed), seed_(seed), budget_(events), script_(script) {}

void Monkey::record(double now, const char* command, Vec2 p, int finger) {
    ++sent_;
    ++perScreen_[screen_];
    if (script_) {
        std::fprintf(script_, "at %.10f %s %.2f %.2f %d\n", now, command, p.x, p.y, finger);
        std::fflush(script_);
    }
}

void Monkey::record(double now, const char* command) {
    ++sent_;
    ++perScreen_[screen_];
    if (script_) {
        std::fprintf(script_, "at %.10f %s\n", now, command);
        std::fflush(script_);
    }
}

Vec2 Monkey::pointIn(float x0, float y0, float x1, float y1) {
    // The braces fix the order of the draws, x before y; a plain call's arguments would leave it
    // to the compiler.
    return {uniform(x0, x1), uniform(y0, y1)};
}

// Where a child's finger goes first on each screen.
Vec2 Monkey::target(const std::string& screen) {
    double r = uniform(0, 1);
    if (screen == "MainScreen") {
        if (r < 0.4) return pointIn(80, 100, 700, 330);  // the three girls
        if (r < 0.8) return pointIn(35, 575, 105, 645);  // the album
    } else if (screen == "Album_Screen") {
        if (const engine::Node* question = Shown("Question")) return AnyButTheAnswer(*question);
        if (r < 0.5) return pointIn(40, 100, 730, 880);     // the photos, or the big one
        if (r < 0.8) return pointIn(150, 40, 620, 170);     // wear it again, share, delete
        if (r < 0.85) return pointIn(650, 900, 768, 1010);  // home, or close
    } else if (screen == "Level_Screen") {
        if (r < 0.25) return pointIn(60, 240, 220, 360);    // spa
        if (r < 0.5) return pointIn(600, 500, 760, 640);    // makeup
        if (r < 0.75) return pointIn(110, 860, 270, 990);   // dress-up
        if (r < 0.85) return pointIn(660, 930, 768, 1024);  // home
    } else if (Activity(screen)) {
        if (const engine::Node* question = Shown("Question")) return AnyButTheAnswer(*question);
        // The open settings' grown-ups' item, now and then: a child finds it too.
        if (const engine::Node* corner = Shown("Btn_Corner"); corner && r > 0.96) {
            engine::Rect box = Reach(*corner);
            return pointIn(box.minX() + 30, box.minY() + 30, box.maxX() - 30, box.maxY() - 30);
        }
        // The open settings' share item: a photo for the album.
        if (const engine::Node* share = Shown("Btn_Share"); share && r < 0.08) {
            engine::Rect box = Reach(*share);
            return pointIn(box.minX() + 30, box.minY() + 30, box.maxX() - 30, box.maxY() - 30);
        }
        if (r < 0.35) return pointIn(40, 60, 740, 260);    // the panel and its tools
        if (r < 0.6) return pointIn(585, 420, 785, 770);   // an open strip
        if (r < 0.9) return pointIn(200, 330, 560, 720);   // the face
        if (r < 0.95) return pointIn(20, 900, 460, 1010);  // the settings gear and its items
    }
    return pointIn(0, 0, 768, 1024);
}

// A child cannot read the grown-ups' question: anywhere on it, any answer but the right one.
Vec2 Monkey::AnyButTheAnswer(const engine::Node& question) {
    for (int tries = 0; tries < 100; ++tries) {
        Vec2 p = chance(0.7) ? pointIn(60, 330, 710, 700) : pointIn(0, 0, 768, 1024);
        bool right = false;
        for (const engine::Node* answer : question.children())
            if (answer->name().rfind("Question_Answer", 0) == 0 && answer->tag() == question.tag())
                right = Reach(*answer).containsPoint(p);
        if (!right) return p;
    }
    return {10, 10};
}

// A photo the question stood before, gone once it closed, was deleted past it; the grown-ups'
// corner shown at all was opened past it.
void Monkey::watchQuestion() {
    const bool inCorner = Shown("Corner_Board") != nullptr;
    if (inCorner && !inCorner_) ++questionsPassed_;
    inCorner_ = inCorner;
    const engine::Node* question = Shown("Question");
    if (question && !questionFor_) {
        ++questionsAsked_;
        const engine::Node* photo = Shown("Big_Photo");
        questionFor_ = photo ? photo->tag() : -1;
    } else if (!question && questionFor_) {
        if (questionFor_ > 0 && RunningScreen() == "Album_Screen" &&
            !Shown("Album_Photo" + std::to_string(questionFor_)))
            ++questionsPassed_;
        questionFor_ = 0;
    }
}

void Monkey::startGesture(AppHost& host, double now, const std::string& screen) {
    // One draw serves the whole chain: 1 percent back, 0.5 background, 0.2 context loss, and the
    // rest chooses the finger count, so 0.95 means two fingers.
    double r = uniform(0, 1);
    if (r < 0.01) {
        record(now, "back");
        host.back();
        return;
    }
    if (r < 0.015) {
        record(now, "background");
        host.enterBackground();
        away_ = true;
        return;
    }
    if (r < 0.017) {
        record(now, "contextloss");
        host.loseContext();
        return;
    }
    // One finger most of the time, now and then two or three together.
    int count = r < 0.9 ? 1 : r < 0.97 ? 2 : 3;
    bool tap = chance(Activity(screen) ? 0.4 : 0.8);
    for (int i = 0; i < count; ++i) {
        Vec2 from = target(screen);
        // Drags on an activity head for the face, as a tool is carried there.
        Vec2 to = Activity(screen) && chance(0.7) ? pointIn(200, 330, 560, 720) : target(screen);
        // A tap has no moves and lifts on the next tick. A drag of 300 units over 30 frames moves
        // 10 a frame; the test for 0 below avoids dividing by it.
        int frames = tap ? 0 : static_cast<int>(uniform(3, 60));
        Vec2 step = frames ? (to - from) * (1.0f / static_cast<float>(frames)) : Vec2();
        fingers_.push_back({i, from, step, frames, chance(0.05)});
        record(now, "down", from, i);
        host.touchDown(from, i);
    }
}

void Monkey::moveFingers(AppHost& host, double now) {
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& f = *it;
        if (f.frames > 0) {
            f.at += f.step;
            --f.frames;
            record(now, "move", f.at, f.id);
            host.touchMove(f.at, f.id);
            ++it;
            continue;
        }
        record(now, f.cancelled ? "cancel" : "up", f.at, f.id);
        if (f.cancelled)
            host.touchCancel(f.at, f.id);
        else
            host.touchUp(f.at, f.id);
        // erase() returns the next finger, so the loop must not advance again here.
        it = fingers_.erase(it);
    }
}

bool Monkey::tick(AppHost& host, double now) {
    screen_ = RunningScreen();
    watchQuestion();
    if (away_) {
        record(now, "foreground");
        host.enterForeground();
        away_ = false;
        return true;
    }
    if (!fingers_.empty()) {
        moveFingers(host, now);
        return true;
    }
    if (sent_ >= budget_) return false;
    if (idleFrames_ > 0) {
        --idleFrames_;
        return true;
    }
    startGesture(host, now, screen_);
    // A child pauses now and then; screens need a moment to answer.
    idleFrames_ = static_cast<int>(uniform(0, 1) < 0.7 ? uniform(0, 4) : uniform(5, 40));
    return true;
}

void Monkey::printReport(std::FILE* out, double gameTime) const {
    static const char* const kScreens[] = {"SplashScreen", "MainScreen",  "Level_Screen",
                                           "Spa_View",     "Mackup_view", "DressUp_View",
                                           "Album_Screen"};
    int reached = 0;
    for (const char* s : kScreens) reached += perScreen_.count(s) != 0;
    std::fprintf(out, "monkey: seed %llu, %ld events in %.1f s of game time\n",
                 static_cast<unsigned long long>(seed_), sent_, gameTime);
    std::fprintf(out, "monkey: screens reached %d of %zu:", reached, std::size(kScreens));
    for (const auto& [screen, n] : perScreen_)
        std::fprintf(out, " %s %ld", screen.empty() ? "(none)" : screen.c_str(), n);
    std::fprintf(out, "\n");
    std::fprintf(out, "monkey: grown-ups' question asked %ld times, got past %ld\n",
                 questionsAsked_, questionsPassed_);
    if (double peak = PeakResidentMegabytes(); peak > 0)
        std::fprintf(out, "monkey: peak resident memory %.1f MB\n", peak);
}

}  // namespace host
