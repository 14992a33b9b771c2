// The desktop game: the game in an SDL2 window with an OpenGL ES 2 context, sound, mouse and
// touch as touches, the keyboard's back keys, and the window's state as the app lifecycle.
// It takes the headless runner's options, so a script replays here as it does there.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioFactory.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "hosts/common/AppHost.h"
#include "hosts/common/CommandLine.h"
#include "hosts/common/RunnerKit.h"
#include "hosts/common/ScriptPlayer.h"
#include "hosts/common/Trace.h"
#include "hosts/desktop/DataDir.h"
#include "hosts/desktop/DesktopServices.h"
#include "hosts/desktop/Dialogs.h"
#include "hosts/desktop/FrameLoop.h"
#include "hosts/desktop/LocaleLanguages.h"
#include "hosts/desktop/PicturesFolder.h"
#include "hosts/desktop/SdlWindow.h"

namespace {

// Messages carry the name the game was started by (salon in the build, beauty-salon installed).
const char* programName(int argc, char** argv) {
    // Only what follows the last slash: build/salon gives salon. A path that ends in a slash is
    // kept whole, so the name is not empty.
    if (argc < 1 || !argv[0] || !*argv[0]) return "salon";
    const char* slash = std::strrchr(argv[0], '/');
    return slash && slash[1] ? slash + 1 : argv[0];
}
constexpr int kUsageError = 2;

void setIconFrom(desktop::SdlWindow& window, const std::string& assetRoot) {
    // The icon is optional: a missing or undecodable file leaves the window as it is and the game
    // starts anyway.
    auto bytes = engine::FileSystem::readFile(assetRoot + "/icon.png");
    if (!bytes) return;
    if (auto icon = engine::Image::decodePng(bytes->data(), bytes->size())) window.setIcon(*icon);
}

}  // namespace

// Checks options, folders, script and trace before a window appears, then opens it, builds the
// game and runs the loop. Exit code 2 means a problem with one of those early checks, 1 means no
// window or a failed loop, 0 a normal end.
int main(int argc, char** argv) {
    const char* program = programName(argc, argv);
    auto cl = host::parseCommandLine(argc, argv, program);
    if (!cl) return kUsageError;
    if (!host::checkAssetFolder(program, cl->host.assetRoot)) return kUsageError;
    if (cl->host.writableDir.empty()) {
        std::string error;
        auto dir = desktop::makeDataDir(&error);
        if (!dir) {
            std::fprintf(stderr, "%s: %s\n", program, error.c_str());
            return kUsageError;
        }
        cl->host.writableDir = *dir;
    }
    // Checked alike for a folder given on the command line and for the one just made.
    if (!host::isDirectory(cl->host.writableDir)) {
        std::fprintf(stderr, "%s: writable folder '%s' not found\n", program,
                     cl->host.writableDir.c_str());
        return kUsageError;
    }
    cl->host.languages =
        desktop::localeLanguages([](const char* name) { return std::getenv(name); });
    auto commands = host::loadScript(program, cl->script);
    if (!commands) return kUsageError;
    // A monkey's input is as exact as a script's: live input and focus stay out of it.
    bool replay = !cl->script.empty() || cl->monkey > 0;
    host::ScriptPlayer player(std::move(*commands), host::standardOutputs(host::gameEntry()));
    host::aimScript(player, *cl, host::gameEntry());

    // The window (and its GL context) outlives the game, the trace outlives both.
    std::unique_ptr<host::AppHost> game;
    // The clock looks game up by reference at each call, as the game is built later and goes
    // earlier; it reads 0 while there is none.
    host::Trace trace(cl->trace, [&game] { return game ? game->time() : 0.0; });
    if (!trace.ok()) {
        std::fprintf(stderr, "%s: cannot write trace '%s'\n", program, cl->trace.c_str());
        return kUsageError;
    }
    host::GameEntry entry = host::gameEntry();
    std::string error;
    auto window = desktop::SdlWindow::open(entry.title, cl->host.width, cl->host.height,
                                           cl->fullscreen, &error);
    if (!window) {
        std::fprintf(stderr, "%s: %s (the build's salon-headless runs without a window)\n", program,
                     error.c_str());
        return 1;
    }
    setIconFrom(*window, cl->host.assetRoot);
    if (!window->vsync()) engine::log("desktop: no vsync here; the clock keeps frames at 60 Hz");
    // The system may grant another size than asked, and a high-DPI drawable has more pixels; the
    // game is built for the real surface. An empty layout keeps the requested size.
    desktop::SurfaceLayout layout = window->layout();
    if (!layout.empty()) {
        cl->host.width = layout.viewport().width;
        cl->host.height = layout.viewport().height;
    }

    // A player gets screens without a stall; scripted and monkey runs stay frame-exact.
    if (!replay) cl->host.streaming = true;
    game = std::make_unique<host::AppHost>(cl->host, entry);
    host::AppHost& app = *game;
    // Declared before the monkey, which is handed the raw pointer, so the file is closed only
    // after the monkey is gone. With no file there is nothing to close.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> monkeyScript(
        cl->monkeyScript.empty() ? nullptr : std::fopen(cl->monkeyScript.c_str(), "w"),
        std::fclose);
    std::unique_ptr<host::Monkey> monkey;
    // Without a seed it uses 1, so two such runs start alike.
    if (cl->monkey > 0)
        monkey = std::make_unique<host::Monkey>(cl->host.seed.value_or(1), cl->monkey,
                                                monkeyScript.get());
    desktop::FrameLoop::Options loopOptions;
    loopOptions.replay = replay;
    loopOptions.monkey = monkey.get();
    // An explicit end wins. A script alone stops half a second after its last command, so 12.0
    // gives 12.5; a monkey or a player keeps the option's default.
    if (cl->until) {
        loopOptions.until = *cl->until;
    } else if (replay && !monkey) {
        loopOptions.until = player.lastTime() + 0.5;
    }
    desktop::FrameLoop loop(*window, app, player, loopOptions);

    const char* noDialogs = std::getenv("SALON_NO_DIALOGS");
    // A replay has nobody to answer a dialog, and the variable counts only when it is exactly 1.
    bool unattended = replay || (noDialogs && std::string(noDialogs) == "1");
    desktop::DesktopServices services(
        entry.title, cl->host.writableDir,
        unattended ? desktop::loggedDialogs() : desktop::messageBoxDialogs(window->handle()),
        [&loop] { loop.requestQuit(); }, &trace,
        monkey ? std::function<std::string()>() : desktop::picturesFolder);

    engine::Director& director = engine::Director::instance();
    director.setAudio(engine::createAudio(cl->host.assetRoot, &trace));
    platform::setHostServices(&services);
    host::connectTrace(trace, app);

    // A new context starts with GL's default state and none of the old objects, so the layout is
    // applied again.
    app.setContextReplacer([&window, &loop] {
        if (!window->replaceContext()) engine::warn("desktop: no new OpenGL ES context");
        loop.applyLayout();
    });
    loop.applyLayout();
    director.setGraphicsAvailable(true);
    app.start();
    desktop::FrameLoop::Result result = loop.run();
    uint64_t frames = loop.framesDrawn();
    // Needs app, so it comes before the game is released.
    if (monkey) monkey->printReport(stdout, app.time());

    // The game goes while the window and its GL context still exist, then the window with that
    // context. The services pointer is cleared before the local object it points to ends.
    game.reset();
    window.reset();
    host::disconnectTrace();
    platform::setHostServices(nullptr);
    std::fprintf(stderr, "%s: %llu frames drawn\n", program,
                 static_cast<unsigned long long>(frames));
    return result == desktop::FrameLoop::Result::Failed ? 1 : 0;
}
