#pragma once

#include <functional>
#include <string>
#include <vector>

#include "hosts/common/AppHost.h"
#include "hosts/common/Script.h"

namespace host {

// Plays a parsed script into a host as game time passes. Drags send a move every frame.
class ScriptPlayer {
public:
    struct Outputs {
        std::function<bool(const std::string& file)> screenshot;  // false: failed
        std::function<bool(const std::string& file)> dump;
    };

    ScriptPlayer(std::vector<ScriptCommand> commands, Outputs outputs);
    // Runs every command due at `now`, and the drags in progress. False once `quit` ran or
    // an output failed (see failed()).
    bool tick(AppHost& host, double now);
    bool finished() const { return next_ >= commands_.size() && drags_.empty(); }
    bool failed() const { return failed_; }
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
};

}  // namespace host
