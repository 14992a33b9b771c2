/*
 * Turns the shared command line into a CommandLine value and works out where the assets lie when
 * no option says so. The parser first fills in the default asset folder, then walks the arguments
 * once from left to right, writing each value straight into the result. Options without a value
 * are dealt with first; whatever remains takes the argument after it. The first bad option ends
 * the walk with a message and the usage text, and the half-filled result is dropped.
 */
#include "hosts/common/CommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hosts/common/RunnerKit.h"

namespace host {

// Printed on stdout for --help and on stderr after a bad option. Nothing ties this text to the
// parser's branches, so an option or default changed there has to be changed here by hand; the
// 540x960 quoted below is set in HostOptions.
std::string usage(const char* program) {
    return std::string("usage: ") + program +
           " [--assets DIR] [--window WxH] [--seed N] [--script FILE|-] [--trace FILE|-]\n"
           "       [--writable DIR] [--until SECONDS] [--monkey EVENTS [--monkey-script FILE]]\n"
           "       [--streaming] [--fullscreen] [--frame-stats] [--realtime] [--asset-scale 1|2]\n"
           "       [--lang TAG] [--device-languages LIST]\n"
           "  --assets DIR      asset folder (default: the assets next to the binary, else\n"
           "                    the installed ones in ../share/beauty-salon)\n"
           "  --window WxH      surface size in pixels (default 540x960)\n"
           "  --seed N          fixes the random source so a replay is exact\n"
           "  --script FILE     input script, one 'at T COMMAND' a line ('-' reads stdin)\n"
           "  --script-shape WxH  the surface the script's points were taken on: each is aimed\n"
           "                    at what it touched there, on this window's layout\n"
           "  --trace FILE      JSON-lines event trace ('-' writes stdout)\n"
           "  --writable DIR    where the game may write files\n"
           "  --until SECONDS   stop after this much game time\n"
           "  --monkey EVENTS   a child at the screen: that many seeded random inputs\n"
           "  --monkey-script FILE  the monkey's inputs as a script the runner replays\n"
           "  --streaming       load a screen's pictures on worker threads while the old one\n"
           "                    shows on (the desktop game does so when no script or monkey\n"
           "                    runs); frame timing then depends on the machine\n"
           "  --fullscreen      the desktop window starts fullscreen (F11 or Alt+Enter\n"
           "                    toggles it)\n"
           "  --frame-stats     prints each screen's frame times, whole and the game's own\n"
           "  --asset-scale 1|2  the pictures drawn at the design's pixels or at twice them\n"
           "                    (default: twice where the screen magnifies the design more\n"
           "                    than 1.2 times)\n"
           "  --lang TAG        the game's words in this language (en, zh-Hans, hi, es, ar, bn,\n"
           "                    pt, ur, id, fr; en-XA is the tests' pseudo-language)\n"
           "  --device-languages LIST  the device's languages, most wanted first, comma-separated\n"
           "                    (the page's navigator.languages)\n"
           "  --realtime        the web page plays a replay at the speed of its game time (the\n"
           "                    desktop always does; headless runs as fast as it can)\n";
}

#ifndef SALON_INSTALLED_ASSETS
// A build may define its own path. It is appended to the binary's folder after a slash, so it has
// to be relative to that folder.
#define SALON_INSTALLED_ASSETS "../share/beauty-salon"
#endif

// Starts from the running binary's real path, not the current directory, so the result holds
// wherever the program is launched from. For /opt/salon/bin/game it tries /opt/salon/bin/assets,
// then /opt/salon/bin/../share/beauty-salon. When neither is a folder the first is still returned,
// so a caller can't take the result as proof that it exists.
std::string defaultAssetRoot() {
    char path[PATH_MAX];
    // readlink writes no terminating zero and cuts a long path to the size given; the byte held
    // back leaves room for the zero added below.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    // With no path to the binary, the folder is looked for relative to the current directory.
    if (n <= 0) return "assets";
    path[n] = '\0';
    std::string exe(path);
    std::string dir = exe.substr(0, exe.rfind('/'));
    // The build tree keeps the pack beside the binary; an install keeps it under share/.
    std::string beside = dir + "/assets";
    if (isDirectory(beside)) return beside;
    std::string installed = dir + "/" + SALON_INSTALLED_ASSETS;
    return isDirectory(installed) ? installed : beside;
}

// Also reads --script-shape. On failure w and h may already be overwritten, which is harmless here
// because the caller then gives up the whole result.
static bool parseWindow(const char* text, int& w, int& h) {
    char x = 0;
    char rest = 0;
    // Exactly three conversions must succeed: 540x960 gives 540, x and 960 and leaves nothing for
    // the last %c. With 540x the count is 2, with 540x960p it is 4, and both are refused.
    return std::sscanf(text, "%d%c%d%c", &w, &x, &h, &rest) == 3 && (x == 'x' || x == 'X') &&
           w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

std::optional<CommandLine> parseCommandLine(int argc, char** argv, const char* program) {
    CommandLine cl;
    cl.host.assetRoot = defaultAssetRoot();
    // Returns the empty result itself, so a branch can report and leave in one statement.
    auto fail = [program](const std::string& why) -> std::optional<CommandLine> {
        std::fprintf(stderr, "%s: %s\n%s", program, why.c_str(), usage(program).c_str());
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        if (opt == "--help" || opt == "-h") {
            std::fputs(usage(program).c_str(), stdout);
            // Ends the process here with status 0, so the caller never sees a help request as a
            // failed parse.
            std::exit(0);
        }
        if (opt == "--streaming") {
            cl.host.streaming = true;
            continue;
        }
        if (opt == "--realtime") {
            cl.realtime = true;
            continue;
        }
        if (opt == "--frame-stats") {
            cl.frameStats = true;
            continue;
        }
        if (opt == "--fullscreen") {
            cl.fullscreen = true;
            continue;
        }
        // Every option without a value must be handled above this point, or it would swallow the
        // argument after it. An unknown name in last place also ends up here, hence the double
        // wording.
        if (i + 1 >= argc) return fail("option '" + opt + "' needs a value or is unknown");
        const char* value = argv[++i];
        if (opt == "--assets") {
            cl.host.assetRoot = value;
        } else if (opt == "--window") {
            if (!parseWindow(value, cl.host.width, cl.host.height))
                return fail(std::string("bad window size '") + value +
                            "' (expected WxH, e.g. 540x960)");
            cl.windowGiven = true;
        } else if (opt == "--seed") {
            char* end = nullptr;
            unsigned long long seed = std::strtoull(value, &end, 10);
            // The end pointer must have reached the end of the text, which refuses 12abc; the test
            // on the first character refuses an empty value, which would otherwise read as seed 0.
            if (!end || *end || !*value) return fail(std::string("bad seed '") + value + "'");
            cl.host.seed = seed;
        } else if (opt == "--script") {
            cl.script = value;
        } else if (opt == "--script-shape") {
            if (!parseWindow(value, cl.scriptWidth, cl.scriptHeight))
                return fail(std::string("bad script shape '") + value +
                            "' (expected WxH, e.g. 540x960)");
        } else if (opt == "--asset-scale") {
            if (std::strcmp(value, "1") != 0 && std::strcmp(value, "2") != 0)
                return fail(std::string("bad asset scale '") + value + "' (expected 1 or 2)");
            // One digit is certain after the comparison above, so '2' - '0' gives 2. The 0 that
            // leaves the choice to the engine comes from omitting the option.
            cl.host.assetScale = value[0] - '0';
        } else if (opt == "--lang") {
            cl.host.language = value;
        } else if (opt == "--device-languages") {
            std::string list = value;
            for (size_t at = 0; at <= list.size();) {
                // With no comma left, find gives npos, and min turns that into the list's end;
                // otherwise at = end + 1 would wrap to 0 and the loop would never finish.
                size_t end = std::min(list.find(',', at), list.size());
                // Empty entries are skipped: "en,,fr" gives en and fr. Entries are appended, so
                // repeating the option extends the list where other options overwrite.
                if (end > at) cl.host.languages.push_back(list.substr(at, end - at));
                at = end + 1;
            }
        } else if (opt == "--trace") {
            cl.trace = value;
        } else if (opt == "--writable") {
            cl.host.writableDir = value;
        } else if (opt == "--until") {
            char* end = nullptr;
            double t = std::strtod(value, &end);
            if (!end || *end || t < 0) return fail(std::string("bad time '") + value + "'");
            cl.until = t;
        } else if (opt == "--monkey") {
            char* end = nullptr;
            long events = std::strtol(value, &end, 10);
            // An empty value parses as 0 and is refused with the other counts below 1.
            if (!end || *end || events <= 0)
                return fail(std::string("bad event count '") + value + "'");
            cl.monkey = events;
        } else if (opt == "--monkey-script") {
            cl.monkeyScript = value;
        } else {
            return fail("unknown option '" + opt + "'");
        }
    }
    return cl;
}

}  // namespace host
