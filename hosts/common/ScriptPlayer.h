#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hosts/common/AppHost.h"
#include "hosts/common/Script.h"

namespace host {

// Plays a parsed script into a host as game time passes. Drags send a move every frame.
class ScriptPlayer;
struct CommandLine;
struct GameEntry;
// With --script-shape, the player aims the script's points at this window's layout.
void aimScript(ScriptPlayer& player, const CommandLine& cl, const GameEntry& entry);

class ScriptPlayer {
public:
    struct Outputs {
        std::function<bool(const std::string& file)> screenshot;  // false: failed
        std::function<bool(const std::string& file)> dump;
        // Where to touch the thing `tapon` names, in window design units; nothing when none
        // shows.
        std::function<std::optional<engine::Vec2>(const std::string& what)> locate;
    };

    ScriptPlayer(std::vector<ScriptCommand> commands, Outputs outputs);
    // Every point goes through `aim` before it reaches the game (a script taken on another
    // surface's shape).
    void setAim(std::function<engine::Vec2(engine::Vec2)> aim) { aim_ = std::move(aim); }
    // Runs every command due at `now`, and the drags in progress. False once `quit` ran or
    // an output failed (see failed()).
    bool tick(AppHost& host, double now);
    bool finished() const { return next_ >= commands_.size() && drags_.empty(); }
    bool failed() const { return failed_; }
    // Whether a screenshot is due within `seconds` of `now`.
    bool screenshotWithin(double now, double seconds) const;
    double lastTime() const {
        return commands_.empty() ? 0 : commands_.back().at + commands_.back().seconds;
    }

private:
    struct Drag {
        ScriptCommand cmd;
        int id;
    };
    std::vector<ScriptCommand> commands_;
    Outputs outputs_;
    std::vector<Drag> drags_;
    size_t next_ = 0;
    int nextDragId_ = 100;
    bool failed_ = false;
    std::function<engine::Vec2(engine::Vec2)> aim_;
};

}  // namespace host
