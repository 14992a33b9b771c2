// The headless runner: the game without a window or an audio device, driven by an input
// script, writing an event trace, node dumps and screenshots.
#include <cstdio>
#include <filesystem>

#include "engine/audio/SilentAudio.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "hosts/common/AppHost.h"
#include "hosts/common/CommandLine.h"
#include "hosts/common/FrameStats.h"
#include "hosts/common/Monkey.h"
#include "hosts/common/RunnerKit.h"
#include "hosts/common/ScriptPlayer.h"
#include "hosts/common/Trace.h"
#include "hosts/headless/HeadlessRenderer.h"

namespace {
constexpr int kUsageError = 2;
constexpr double kFrame = 1.0 / 60;  // AppHost's step
}  // namespace

int main(int argc, char** argv) {
    const char* program = "salon-headless";
    auto cl = host::parseCommandLine(argc, argv, program);
    if (!cl) return kUsageError;
    if (!host::checkAssetFolder(program, cl->host.assetRoot)) return kUsageError;
    if (cl->host.writableDir.empty())
        cl->host.writableDir = std::filesystem::current_path().string();
    if (!host::isDirectory(cl->host.writableDir)) {
        std::fprintf(stderr, "%s: writable folder '%s' not found\n", program,
                     cl->host.writableDir.c_str());
        return kUsageError;
    }

    auto commands = host::loadScript(program, cl->script);
    if (!commands) return kUsageError;

    // The GL context outlives the game, the trace outlives both: the game is ended first.
    host::HeadlessRenderer renderer(cl->host.width, cl->host.height);
    std::unique_ptr<host::AppHost> game;
    // The trace is made before the game, so it captures the pointer by reference and reads the
    // time when asked. With no game there yet, or no longer, the time is 0.
    host::Trace trace(cl->trace, [&game] { return game ? game->time() : 0.0; });
    if (!trace.ok()) {
        std::fprintf(stderr, "%s: cannot write trace '%s'\n", program, cl->trace.c_str());
        return kUsageError;
    }

    game = std::make_unique<host::AppHost>(cl->host, host::gameEntry());
    host::AppHost& app = *game;
    engine::Director& director = engine::Director::instance();
    auto audio = std::make_unique<engine::SilentAudio>(cl->host.assetRoot, &trace);
    audio->setKeepsRequests(false);  // the trace has them
    director.setAudio(std::move(audio));
    platform::setHostServices(&trace);
    host::connectTrace(trace, app);

    host::ScriptPlayer player(std::move(*commands), host::standardOutputs(host::gameEntry()));
    host::aimScript(player, *cl, host::gameEntry());
    // A null file is fine here: unique_ptr calls fclose only on a pointer that is set.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> monkeyScript(
        cl->monkeyScript.empty() ? nullptr : std::fopen(cl->monkeyScript.c_str(), "w"),
        std::fclose);
    // Null is an error only when a name was given; without one the monkey simply gets no file to
    // write to.
    if (!cl->monkeyScript.empty() && !monkeyScript) {
        std::fprintf(stderr, "%s: cannot write '%s'\n", program, cl->monkeyScript.c_str());
        return kUsageError;
    }
    std::unique_ptr<host::Monkey> monkey;
    if (cl->monkey > 0)
        monkey = std::make_unique<host::Monkey>(cl->host.seed.value_or(1), cl->monkey,
                                                monkeyScript.get());

    // An explicit end wins. A monkey gets a limit it will not reach, since its own tick() ends the
    // loop. With neither a script nor a monkey the game runs 5 seconds, and a script whose last
    // command is at 12.0 runs until 12.5.
    double until = cl->until            ? *cl->until
                   : monkey             ? 1e12
                   : cl->script.empty() ? 5.0
                                        : player.lastTime() + 0.5;
    // Comes before start(), so the director already has its screen when the game begins. If no
    // context can be made, this only warns and the run goes on.
    renderer.attach();
    app.setContextReplacer([&renderer] { renderer.replaceContext(); });
    app.start();
    bool ok = true;
    host::FrameStats stats;
    // The small margin absorbs rounding in the game time: at 4.9999999999 a run until 5.0 is over,
    // rather than taking one more frame.
    while (app.time() < until - 1e-9) {
        // Input due now goes in before the step, the script's first and then the monkey's, so this
        // frame already sees it. A false ends the run, but it counts as a failure only if the
        // player says it failed.
        if (!player.tick(app, app.time())) {
            ok = !player.failed();
            break;
        }
        if (monkey && !monkey->tick(app, app.time())) break;
        // Only the frames a screenshot reads are rasterised, which at a large window is
        // most of a run's time; the others make the very same GL calls.
        if (engine::GLRenderer* gl = director.glRenderer())
            gl->setScreenSeen(cl->frameStats || player.screenshotWithin(app.time(), 2 * kFrame));
        // issued() has to stay between the step and present(), so that the wait for the drawing is
        // kept apart from the issuing of the calls.
        stats.begin();
        app.step();
        stats.issued();
        renderer.present();
        if (cl->frameStats) stats.end();
    }
    if (cl->frameStats) stats.print(stdout);
    if (monkey) monkey->printReport(stdout, app.time());
    // The game ends while the trace and the host services are still connected, so requests made on
    // its way out still have a receiver. They are detached afterwards because they refer to the
    // local trace, which goes away on return.
    game.reset();
    host::disconnectTrace();
    platform::setHostServices(nullptr);
    return ok ? 0 : 1;
}
