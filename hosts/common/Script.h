#pragma once

#include <string>
#include <variant>
#include <vector>

namespace host {

// One line of an input script: "at T COMMAND ARGS", T in seconds of game time since launch.
struct ScriptCommand {
    enum class Kind {
        Tap,
        TapOn,
        Down,
        Move,
        Up,
        Drag,
        Back,
        Background,
        Foreground,
        Cancel,
        ContextLoss,
        Screenshot,
        Dump,
        Quit
    };
    Kind kind = Kind::Quit;
    double at = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double seconds = 0;  // drag length
    int finger = 0;      // down, move, up and cancel may name a finger (0 when not)
    std::string file;    // screenshot, dump; tapon: the node's name or picture
    int line = 0;
};

struct ScriptError {
    int line;
    std::string message;
};

// Parses a whole script; on the first bad line returns its number and what is wrong.
std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& text);

}  // namespace host
