/*
 * Gives the runners their start-up checks and ties script, engine and trace together. Loading
 * problems are told on stderr and by the return value, so the caller decides whether to stop. The
 * script outputs are closures that ask the Director for its scene or renderer when they run, so
 * they can be made before either exists.
 */
#include "hosts/common/RunnerKit.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Scene.h"
#include "hosts/common/NodeDump.h"
#include "hosts/common/NodeFinder.h"
#include "hosts/common/Trace.h"

namespace host {

bool isDirectory(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a folder counts as one; a missing or unreachable
    // path gives false.
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool checkAssetFolder(const std::string& program, const std::string& dir) {
    if (isDirectory(dir)) return true;
    std::fprintf(stderr,
                 "%s: asset folder '%s' not found (build the assets first, or pass --assets DIR)\n",
                 program.c_str(), dir.c_str());
    return false;
}

static bool readText(const std::string& path, std::string& out) {
    std::ostringstream s;
    if (path == "-") {
        s << std::cin.rdbuf();
    } else {
        std::ifstream in(path);
        if (!in) return false;
        // An empty file puts nothing into `s` and sets its fail bit. That bit is not looked at, so
        // an empty file reads as an empty text and only a failed open gives false.
        s << in.rdbuf();
    }
    out = s.str();
    return true;
}

std::optional<std::vector<ScriptCommand>> loadScript(const std::string& program,
                                                     const std::string& path) {
    // Playing without a script is a normal case, so it gives an empty list; nullopt is kept for a
    // script that cannot be read or parsed.
    if (path.empty()) return std::vector<ScriptCommand>{};
    std::string text;
    if (!readText(path, text)) {
        std::fprintf(stderr, "%s: cannot read script '%s'\n", program.c_str(), path.c_str());
        return std::nullopt;
    }
    auto parsed = parseScript(text);
    if (auto* err = std::get_if<ScriptError>(&parsed)) {
        std::fprintf(stderr, "%s: %s:%d: %s\n", program.c_str(), path.c_str(), err->line,
                     err->message.c_str());
        return std::nullopt;
    }
    return std::get<std::vector<ScriptCommand>>(std::move(parsed));
}

ScriptPlayer::Outputs standardOutputs(const GameEntry& entry) {
    ScriptPlayer::Outputs outputs;
    outputs.dump = [](const std::string& file) {
        engine::Scene* scene = engine::Director::instance().runningScene();
        std::ofstream out(file);
        if (!out) return false;
        // With no running scene the dump still succeeds and holds the one word null.
        out << (scene ? dumpNodeTree(*scene) : std::string("null\n"));
        return static_cast<bool>(out);
    };
    // `clips` is a copy, so the outputs do not need `entry` to stay alive.
    outputs.locate = [clips = entry.clipsChildren](const std::string& what) {
        engine::Scene* scene = engine::Director::instance().runningScene();
        return scene ? findOnScreen(*scene, what, clips) : std::nullopt;
    };
    outputs.screenshot = [](const std::string& file) {
        engine::GLRenderer* gl = engine::Director::instance().glRenderer();
        if (!gl) {
            std::fprintf(stderr, "screenshot %s: no renderer (no OpenGL ES context)\n",
                         file.c_str());
            return false;
        }
        return gl->readScreen().savePng(file);
    };
    return outputs;
}

void connectTrace(Trace& trace, AppHost& app, std::FILE* ordinary) {
    engine::Director& director = engine::Director::instance();
    // The sinks and observers set here keep references to `trace` and `app`, so both must outlive
    // them. Call disconnectTrace before either is destroyed, or the next log line, written file or
    // new scene reaches a dead object.
    engine::setLogSink(
        [&trace, ordinary](const std::string& line) {
            std::fprintf(ordinary, "%s\n", line.c_str());
            trace.log(line);
        },
        [&trace](const std::string& line) {
            std::fprintf(stderr, "%s\n", line.c_str());
            trace.log(line);
        });
    director.files().setWriteObserver([&trace](const std::string& name) { trace.file(name); });
    director.setSceneObserver([&trace, &app](engine::Scene* scene) {
        trace.scene(screenClassName(*scene), app.entry().lookJson());
    });
}

void disconnectTrace() {
    engine::setLogSink({});
    engine::Director::instance().files().setWriteObserver({});
    engine::Director::instance().setSceneObserver({});
}

}  // namespace host
