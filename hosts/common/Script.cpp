/*
 * Reads a script line by line into commands, led by a table that says what may follow each command
 * name. The first bad line ends the parse and drops the commands gathered so far. The result is in
 * time order, which ScriptPlayer counts on, and each command keeps its line number for later
 * messages.
 */
#include "hosts/common/Script.h"

#include <cmath>
#include <map>
#include <sstream>

namespace host {

namespace {

struct Grammar {
    ScriptCommand::Kind kind;
    // At most 5, the size of the array parseScript reads them into; drag fills it.
    int numbers;          // how many numeric arguments
    bool file;            // takes a file name (the rest of the line)
    bool finger = false;  // may end with a finger number
};

const std::map<std::string, Grammar>& grammar() {
    using K = ScriptCommand::Kind;
    // Built on the first call and shared after that. A new command needs a row here, a Kind, and a
    // case in ScriptPlayer::tick.
    static const std::map<std::string, Grammar> g = {
        {"tap", {K::Tap, 2, false}},
        {"tapon", {K::TapOn, 0, true}},
        {"down", {K::Down, 2, false, true}},
        {"move", {K::Move, 2, false, true}},
        {"up", {K::Up, 2, false, true}},
        {"cancel", {K::Cancel, 2, false, true}},
        {"contextloss", {K::ContextLoss, 0, false}},
        {"drag", {K::Drag, 5, false}},
        {"back", {K::Back, 0, false}},
        {"background", {K::Background, 0, false}},
        {"foreground", {K::Foreground, 0, false}},
        {"screenshot", {K::Screenshot, 0, true}},
        {"dump", {K::Dump, 0, true}},
        {"quit", {K::Quit, 0, false}},
    };
    return g;
}

bool parseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // The whole word must be a finite number: "1.5s" stops at the s and fails, and so do "nan",
    // "inf" and "1e999", which overflows to infinity.
    return end && *end == '\0' && std::isfinite(out);
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& text) {
    std::vector<ScriptCommand> out;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    double last = 0;
    while (std::getline(lines, raw)) {
        ++number;
        std::string line = raw;
        // A comment may start anywhere, even inside an argument, so a file or node name cannot
        // hold a '#'.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = trim(line);
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string at, time, name;
        // Words that are not there stay empty and fail the checks below: "at 3" ends as unknown
        // command ''.
        words >> at >> time >> name;
        if (at != "at") return ScriptError{number, "expected 'at T COMMAND', got '" + line + "'"};
        double t = 0;
        if (!parseNumber(time, t) || t < 0)
            return ScriptError{number, "bad time '" + time + "' (seconds, not negative)"};
        // Equal times pass, and such commands keep the order they have in the script.
        if (t < last)
            return ScriptError{number, "time " + time + " is earlier than the line before"};
        last = t;
        auto g = grammar().find(name);
        if (g == grammar().end()) return ScriptError{number, "unknown command '" + name + "'"};
        ScriptCommand cmd;
        cmd.kind = g->second.kind;
        cmd.at = t;
        cmd.line = number;
        double v[5] = {};
        for (int i = 0; i < g->second.numbers; ++i) {
            std::string word;
            if (!(words >> word) || !parseNumber(word, v[i]))
                return ScriptError{number, "'" + name + "' needs " +
                                               std::to_string(g->second.numbers) + " numbers"};
        }
        cmd.x1 = static_cast<float>(v[0]);
        cmd.y1 = static_cast<float>(v[1]);
        if (cmd.kind == ScriptCommand::Kind::Drag) {
            cmd.x2 = static_cast<float>(v[2]);
            cmd.y2 = static_cast<float>(v[3]);
            cmd.seconds = v[4];
            if (cmd.seconds < 0) return ScriptError{number, "drag length must not be negative"};
        }
        if (g->second.file) {
            std::string rest;
            // Takes what is left after the command name, so inner spaces survive: "dump my
            // tree.txt" names the file "my tree.txt".
            std::getline(words, rest);
            cmd.file = trim(rest);
            if (cmd.file.empty())
                return ScriptError{
                    number, "'" + name + "' needs " +
                                (cmd.kind == ScriptCommand::Kind::TapOn ? "a node's name or picture"
                                                                        : "a file name")};
        } else {
            std::string extra;
            double finger = 0;
            // The finger is optional: "down 10 20" leaves it at 0 and "down 10 20 3" makes it 3. A
            // command without a finger leaves the extra word for the check below, so "tap 1 2 3"
            // is refused there.
            if (g->second.finger && words >> extra) {
                // Whole numbers from 0 to 9 only; ScriptPlayer numbers its own drag touches from
                // 100, clear of these.
                if (!parseNumber(extra, finger) || finger < 0 || finger > 9 ||
                    finger != std::floor(finger))
                    return ScriptError{number, "bad finger '" + extra + "' (0 to 9)"};
                cmd.finger = static_cast<int>(finger);
            }
            if (words >> extra)
                return ScriptError{number, "unexpected '" + extra + "' after '" + name + "'"};
        }
        out.push_back(std::move(cmd));
    }
    return out;
}

}  // namespace host
