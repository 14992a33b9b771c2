// The headless runner: the game without a window or an audio device, driven by an input
// script, writing an event trace, node dumps and screenshots.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/audio/SilentAudio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/common/AppHost.h"
#include "hosts/common/CommandLine.h"
#include "hosts/common/NodeDump.h"
#include "hosts/common/ScriptPlayer.h"
#include "hosts/common/Trace.h"
#include "hosts/headless/HeadlessRenderer.h"

namespace {

constexpr int kUsageError = 2;

bool isDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool readText(const std::string& path, std::string& out) {
    if (path == "-") {
        std::ostringstream s;
        s << std::cin.rdbuf();
        out = s.str();
        return true;
    }
    std::ifstream in(path);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const char* program = "salon-headless";
    auto cl = host::parseCommandLine(argc, argv, program);
    if (!cl) return kUsageError;
    if (!isDirectory(cl->host.assetRoot)) {
        std::fprintf(stderr, "%s: asset folder '%s' not found (build the assets first, or pass --assets DIR)\n",
                     program, cl->host.assetRoot.c_str());
        return kUsageError;
    }
    if (cl->host.writableDir.empty()) cl->host.writableDir = std::filesystem::current_path().string();
    if (!isDirectory(cl->host.writableDir)) {
        std::fprintf(stderr, "%s: writable folder '%s' not found\n", program, cl->host.writableDir.c_str());
        return kUsageError;
    }

    std::vector<host::ScriptCommand> commands;
    if (!cl->script.empty()) {
        std::string text;
        if (!readText(cl->script, text)) {
            std::fprintf(stderr, "%s: cannot read script '%s'\n", program, cl->script.c_str());
            return kUsageError;
        }
        auto parsed = host::parseScript(text);
        if (auto* err = std::get_if<host::ScriptError>(&parsed)) {
            std::fprintf(stderr, "%s: %s:%d: %s\n", program, cl->script.c_str(), err->line, err->message.c_str());
            return kUsageError;
        }
        commands = std::get<std::vector<host::ScriptCommand>>(std::move(parsed));
    }

    // The GL context outlives the game, the trace outlives both: the game is ended first.
    host::HeadlessRenderer renderer(cl->host.width, cl->host.height);
    std::unique_ptr<host::AppHost> game;
    host::Trace trace(cl->trace, [&game] { return game ? game->time() : 0.0; });
    if (!trace.ok()) {
        std::fprintf(stderr, "%s: cannot write trace '%s'\n", program, cl->trace.c_str());
        return kUsageError;
    }

    game = std::make_unique<host::AppHost>(cl->host, host::gameEntry());
    host::AppHost& app = *game;
    engine::Director& director = engine::Director::instance();
    director.setAudio(std::make_unique<engine::SilentAudio>(cl->host.assetRoot, &trace));
    platform::setHostServices(&trace);
    engine::setLogSink([&trace](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        trace.log(line);
    });
    director.files().setWriteObserver([&trace](const std::string& name) { trace.file(name); });
    director.setSceneObserver([&trace, &app](engine::Scene* scene) {
        trace.scene(host::screenClassName(*scene), app.entry().lookJson());
    });

    host::ScriptPlayer::Outputs outputs;
    outputs.dump = [&director](const std::string& file) {
        engine::Scene* scene = director.runningScene();
        std::ofstream out(file);
        if (!out) return false;
        out << (scene ? host::dumpNodeTree(*scene) : std::string("null\n"));
        return static_cast<bool>(out);
    };
    outputs.screenshot = [&renderer](const std::string& file) { return renderer.screenshot(file); };
    host::ScriptPlayer player(std::move(commands), outputs);

    double until = cl->until ? *cl->until : (cl->script.empty() ? 5.0 : player.lastTime() + 0.5);
    renderer.attach();
    app.start();
    bool ok = true;
    while (app.time() < until - 1e-9) {
        if (!player.tick(app, app.time())) {
            ok = !player.failed();
            break;
        }
        app.step();
    }
    game.reset();
    engine::setLogSink({});
    platform::setHostServices(nullptr);
    return ok ? 0 : 1;
}
