#pragma once

#include <optional>
#include <string>

#include "hosts/common/AppHost.h"

namespace host {

struct CommandLine {
    HostOptions host;
    std::string script;  // file, "-" for standard input, empty for none
    std::string trace;   // file, "-" for standard output, empty for none
    std::optional<double> until;
    long monkey = 0;           // events a monkey sends (0: no monkey)
    std::string monkeyScript;  // where the monkey writes its events as a script
    bool fullscreen = false;   // the desktop window starts fullscreen (no meaning headless)
    bool frameStats = false;   // each screen's frame times, printed at the end
    bool realtime = false;     // the page plays a replay at its own speed, a frame at a time
    bool windowGiven = false;  // --window was given (the page then keeps that pixel size)
    int scriptWidth = 0, scriptHeight = 0;  // --script-shape: the surface the script was taken on
};

// Parses the options every host shares. On a bad option prints the usage to stderr and
// returns nothing; the caller exits with status 2.
std::optional<CommandLine> parseCommandLine(int argc, char** argv, const char* program);
std::string usage(const char* program);
// The asset folder the build puts next to the binary, else the installed one under share/.
std::string defaultAssetRoot();

}  // namespace host
