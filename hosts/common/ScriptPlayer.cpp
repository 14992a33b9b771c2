/*
 * Feeds a time-ordered list of commands to the host, one tick a frame. Each tick first moves the
 * drags already under way, then runs the commands that have come due, some of which start new
 * drags. A position in the list marks what has run, so no command runs twice. A false return ends
 * the play, and the failure flag tells an output that failed from a plain quit.
 */
#include "hosts/common/ScriptPlayer.h"

#include "hosts/common/CommandLine.h"
#include "hosts/common/GameEntry.h"

#include <algorithm>
#include <cstdio>

namespace host {

using K = ScriptCommand::Kind;
using engine::Vec2;

void aimScript(ScriptPlayer& player, const CommandLine& cl, const GameEntry& entry) {
    // Without a script shape or an aiming function the player's aim stays empty, and points go to
    // the game as written.
    if (cl.scriptWidth <= 0 || !entry.aimScriptPoint) return;
    engine::Size shape(float(cl.scriptWidth), float(cl.scriptHeight));
    auto aim = entry.aimScriptPoint;
    // Captures copies, so the player may outlive `cl` and `entry`.
    player.setAim([aim, shape](Vec2 p) { return aim(p, shape); });
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, Outputs outputs)
    : commands_(std::move(commands)), outputs_(std::move(outputs)) {}

bool ScriptPlayer::tick(AppHost& host, double now) {
    constexpr double kEps = 1e-9;
    // Drags in progress move once a frame and end at their target.
    for (auto it = drags_.begin(); it != drags_.end();) {
        const ScriptCommand& c = it->cmd;
        // The share of the drag that is done: one begun at 1.0 lasting 2 s is at 0.25 when `now`
        // is 1.5, so from x 0 to 100 it stands at 25. A drag of no length skips the division and
        // goes straight to its end.
        double f = c.seconds > 0 ? std::clamp((now - c.at) / c.seconds, 0.0, 1.0) : 1.0;
        Vec2 p(c.x1 + (c.x2 - c.x1) * static_cast<float>(f),
               c.y1 + (c.y2 - c.y1) * static_cast<float>(f));
        // Aimed after the interpolation, so the finger follows a straight line in the script's own
        // coordinates.
        if (aim_) p = aim_(p);
        host.touchMove(p, it->id);
        if (f >= 1.0) {
            host.touchUp(p, it->id);
            it = drags_.erase(it);
        } else {
            ++it;
        }
    }
    // The small allowance keeps a rounding error in `now` from pushing a command to the next
    // frame. The loop stops at the first command not yet due, which is right only because the list
    // is sorted by time.
    while (next_ < commands_.size() && commands_[next_].at <= now + kEps) {
        const ScriptCommand& c = commands_[next_++];
        Vec2 p(c.x1, c.y1);
        if (aim_) p = aim_(p);
        switch (c.kind) {
            case K::Tap:
                host.tap(p);
                break;
            case K::TapOn: {
                // Found on this surface's own layout: no aiming.
                auto at = outputs_.locate ? outputs_.locate(c.file) : std::nullopt;
                if (!at) {
                    std::fprintf(stderr,
                                 "script line %d: nothing named or showing '%s' is on screen\n",
                                 c.line, c.file.c_str());
                    failed_ = true;
                    return false;
                }
                host.tap(*at);
                break;
            }
            case K::Down:
                host.touchDown(p, c.finger);
                break;
            case K::Move:
                host.touchMove(p, c.finger);
                break;
            case K::Up:
                host.touchUp(p, c.finger);
                break;
            case K::Cancel:
                host.touchCancel(p, c.finger);
                break;
            case K::ContextLoss:
                host.loseContext();
                break;
            case K::Drag:
                // Each drag gets an id of its own, so several can overlap. The drags were moved
                // before this loop, so the first move comes on the next tick, a frame after the
                // touch down.
                host.touchDown(p, nextDragId_);
                drags_.push_back({c, nextDragId_++});
                break;
            case K::Back:
                host.back();
                break;
            case K::Background:
                host.enterBackground();
                break;
            case K::Foreground:
                host.enterForeground();
                break;
            case K::Screenshot:
                if (!outputs_.screenshot || !outputs_.screenshot(c.file)) {
                    std::fprintf(stderr, "script line %d: screenshot '%s' failed\n", c.line,
                                 c.file.c_str());
                    failed_ = true;
                    return false;
                }
                break;
            case K::Dump:
                if (!outputs_.dump || !outputs_.dump(c.file)) {
                    std::fprintf(stderr, "script line %d: dump '%s' failed\n", c.line,
                                 c.file.c_str());
                    failed_ = true;
                    return false;
                }
                break;
            // Leaves failed_ as it was; later commands due at the same time do not run.
            case K::Quit:
                return false;
        }
    }
    return true;
}

bool ScriptPlayer::screenshotWithin(double now, double seconds) const {
    // Looks only at the first screenshot still to come, since later ones cannot be due sooner.
    for (size_t i = next_; i < commands_.size(); ++i)
        if (commands_[i].kind == ScriptCommand::Kind::Screenshot)
            return commands_[i].at <= now + seconds;
    return false;
}

}  // namespace host
