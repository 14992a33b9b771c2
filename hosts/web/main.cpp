// The game in a web page: WebAssembly drawing with WebGL 2 into the page's canvas, touch and
// mouse as touches, Escape, Backspace and the browser's back as the back key, a hidden page
// as the background, Web Audio for the sound. The page's boot script has put the assets in
// /assets and the saved files in /save, and passes the page's query as the runners' options,
// so a script or a monkey replays here as in the headless runner.
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "hosts/common/AppHost.h"
#include "hosts/common/CommandLine.h"
#include "hosts/common/FrameStats.h"
#include "hosts/common/Monkey.h"
#include "hosts/common/NodeDump.h"
#include "hosts/common/PictureDigest.h"
#include "hosts/common/RunnerKit.h"
#include "hosts/common/ScriptPlayer.h"
#include "hosts/common/Trace.h"
#include "hosts/web/CanvasSurface.h"
#include "hosts/web/PageAssets.h"
#include "hosts/web/PageAudio.h"
#include "hosts/web/PageInput.h"
#include "hosts/web/PageLifecycle.h"
#include "hosts/web/PageServices.h"

extern "C" {
void salon_page_arm_back();
void salon_page_cannot_run(const char* reason);
int salon_page_newest_webgl();
void salon_page_goodbye();
void salon_page_persist();
void salon_page_keep_storage();
int salon_page_dialog_back();
void salon_page_replay_done(int failed);
}

namespace {

constexpr float kFrame = 1.0f / 60;
// A replay or a monkey runs as many frames as fit in this much of each animation frame.
constexpr double kReplayBudgetMs = 12;
// Live play catches up at most this many frames after a stall, then lets time go.
constexpr int kMaxCatchUp = 4;

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Everything the page's game owns, in the order it is made; ended by quit().
struct PageGame {
    host::CommandLine options;
    std::unique_ptr<web::CanvasSurface> surface;
    std::unique_ptr<host::AppHost> app;
    std::unique_ptr<host::Trace> trace;
    std::unique_ptr<host::ScriptPlayer> player;
    std::unique_ptr<host::Monkey> monkey;
    std::unique_ptr<web::PageServices> services;
    std::unique_ptr<web::PageInput> input;
    std::unique_ptr<web::PageLifecycle> lifecycle;
    host::FrameStats stats;
    bool replay = false;
    bool finished = false;
    double lastMs = 0, owedMs = 0;
};

std::unique_ptr<PageGame> game;

// One frame of game time, in the headless runner's order: the script's and the monkey's
// input due now, then the frame. False once the replay is over. `shown`: the page shows this
// frame; the others are rasterised only where a screenshot or the replay's end looks at them.
bool replayFrame(PageGame& g, bool shown) {
    host::AppHost& app = *g.app;
    double until = g.options.until ? *g.options.until
                   : g.monkey      ? 1e12
                                   : g.player->lastTime() + 0.5;
    if (app.time() >= until - 1e-9) return false;
    if (!g.player->tick(app, app.time())) return false;
    if (g.monkey && !g.monkey->tick(app, app.time())) return false;
    if (engine::GLRenderer* gl = engine::Director::instance().glRenderer()) {
        gl->setScreenSeen(shown || g.options.frameStats ||
                          g.player->screenshotWithin(app.time(), 2 * kFrame) ||
                          until <= app.time() + 2 * kFrame);
    }
    g.stats.begin();
    app.step(kFrame);
    // The frame is done when WebGL has drawn it, as the headless runner waits for its own:
    // reading a pixel back waits for the GPU process (glFinish does not, in a page). The wait
    // also leaves the next frame's draw calls an empty command queue, as natively.
    if (g.options.frameStats) {
        g.stats.issued();
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        g.stats.end();
    }
    return true;
}

void endReplay(PageGame& g) {
    g.finished = true;
    if (g.monkey) g.monkey->printReport(stdout, g.app->time());
    if (g.options.frameStats) g.stats.print(stdout);
    std::fflush(stdout);
    salon_page_replay_done(g.player->failed() ? 1 : 0);
}

void onFrame(void*) {
    PageGame& g = *game;
    g.lifecycle->checkTurned();
    // A frame drawn on a lost context is lost, and a replay's screenshot of it black: the
    // game waits from the moment it is gone (its event may come frames later).
    if (g.finished || g.lifecycle->paused() || g.surface->lost()) {
        g.lastMs = 0;
        return;
    }
    g.surface->fitIfChanged();  // a resize or a rotation: the game's view follows
    if (g.replay) {
        // As many frames as fit in the budget; the page shows only the last of them.
        double start = nowMs(), frameMs = 0;
        for (bool last = false; !last;) {
            last = g.options.realtime || nowMs() - start + frameMs >= kReplayBudgetMs;
            double began = nowMs();
            if (!replayFrame(g, last)) return endReplay(g);
            frameMs = nowMs() - began;
        }
        return;
    }
    // Live: frames of 1/60 s as the wall clock owes them, whatever the display's rate.
    double now = nowMs();
    g.owedMs += g.lastMs > 0 ? now - g.lastMs : 1000.0 * kFrame;
    g.lastMs = now;
    int frames = 0;
    while (g.owedMs >= 1000.0 * kFrame - 0.5 && frames < kMaxCatchUp) {
        g.app->step(kFrame);
        g.owedMs -= 1000.0 * kFrame;
        ++frames;
    }
    if (frames == kMaxCatchUp) g.owedMs = 0;
}

// The first frame in a task of its own again: the start's pieces each stay short.
void beginFrames(void*) {
    if (game) emscripten_set_main_loop_arg(onFrame, nullptr, 0, false);
}

void beginPlay(void*) {
    if (!game) return;  // quit before it began
    game->app->start();
    if (!game->replay) salon_page_arm_back();
    emscripten_async_call(beginFrames, nullptr, 0);
}

// The asset indexes, read before the game's start rather than inside it.
void readIndexes(void*) {
    if (!game) return;
    engine::Director::instance().textureCache().readIndexes(game->options.host.assetScale);
    emscripten_async_call(beginPlay, nullptr, 0);
}

int start(int argc, char** argv) {
    const char* program = "salon";
    game = std::make_unique<PageGame>();
    PageGame& g = *game;
    auto cl = host::parseCommandLine(argc, argv, program);
    if (!cl) return 2;
    g.options = *cl;
    auto commands = host::loadScript(program, g.options.script);
    if (!commands) return 2;
    g.replay = !g.options.script.empty() || g.options.monkey > 0;
    // A replay's screenshot may come first in an animation frame, after the browser has
    // shown and cleared the frame before: that frame must stay.
    g.surface =
        std::make_unique<web::CanvasSurface>("#canvas", g.replay, salon_page_newest_webgl());
    if (!g.surface->valid()) {
        std::fprintf(stderr, "%s: %s\n", program, g.surface->error().c_str());
        salon_page_cannot_run("webgl");
        return 1;
    }
    std::printf("%s: drawing with WebGL %d\n", program, g.surface->webglVersion());
    // A replay keeps the pixel size it was given, as the headless runner does.
    if (g.replay || g.options.windowGiven) g.surface->setFixedSize(cl->host.width, cl->host.height);
    g.surface->fit();
    g.options.host.width = g.surface->width();
    g.options.host.height = g.surface->height();

    g.trace = std::make_unique<host::Trace>(
        g.options.trace, [] { return game && game->app ? game->app->time() : 0.0; }, "trace ");
    g.app = std::make_unique<host::AppHost>(g.options.host, host::gameEntry());
    host::AppHost& app = *g.app;
    engine::Director& director = engine::Director::instance();
    // Live play starts before every file is here (a replay waits for them all).
    director.files().setArrivals(web::assetOnItsWay);
    director.files().setComing(web::assetComing);
    // WebGL clears a texture's fresh storage before a partial upload: bands would cost twice.
    director.textureCache().setWholeUploads(true);
    director.setAudio(std::make_unique<web::PageAudio>(g.options.host.assetRoot, g.trace.get()));
    g.services = std::make_unique<web::PageServices>(g.trace.get());
    platform::setHostServices(g.services.get());
    // The page shows stdout as the console's ordinary lines and stderr as its warnings.
    host::connectTrace(*g.trace, app, stdout);
    // Whatever the game writes reaches the page's lasting storage.
    director.files().setWriteObserver([](const std::string& name) {
        game->trace->file(name);
        salon_page_persist();
        static bool asked = false;
        if (name == "album.txt" && !asked) {
            asked = true;
            salon_page_keep_storage();
        }
    });

    g.player = std::make_unique<host::ScriptPlayer>(std::move(*commands),
                                                    host::standardOutputs(host::gameEntry()));
    if (g.options.monkey > 0)
        g.monkey = std::make_unique<host::Monkey>(g.options.host.seed.value_or(1), g.options.monkey,
                                                  nullptr);
    g.input = std::make_unique<web::PageInput>(
        *g.surface,
        [](engine::TouchPhase phase, const std::vector<engine::TouchPoint>& points) {
            engine::Director::instance().touchDispatcher().dispatch(phase, points);
        },
        // A dialog of the page's open takes the back key for itself (it closes).
        [] {
            if (!salon_page_dialog_back()) game->app->back();
        });
    g.input->setLive(!g.replay);
    g.lifecycle = std::make_unique<web::PageLifecycle>(*g.surface, app, *g.input, g.replay);

    director.setGraphicsAvailable(true);
    // The game's start in tasks of their own, after the canvas's context: a touch that comes
    // meanwhile is answered between them.
    emscripten_async_call(readIndexes, nullptr, 0);
    return 0;
}

}  // namespace

extern "C" {

// The browser's back button (page.js).
EMSCRIPTEN_KEEPALIVE void salon_back() {
    if (game && game->app && !game->replay && !game->finished) game->app->back();
}

// The exit dialog's Quit: the game ends whole, sound and all, and the page says goodbye.
EMSCRIPTEN_KEEPALIVE void salon_quit() {
    if (!game) return;
    emscripten_cancel_main_loop();
    game->input.reset();
    game->lifecycle.reset();
    engine::Director::instance().audio().stopAllEffects();
    engine::Director::instance().audio().stopBackgroundMusic();
    game->app.reset();
    host::disconnectTrace();
    platform::setHostServices(nullptr);
    game.reset();
    salon_page_goodbye();
}

// For the page's tests: the running scene's node tree as JSON, the sound's state, and a
// picture as this build decodes it. The strings are malloc'd for the caller.
EMSCRIPTEN_KEEPALIVE char* salon_dump_scene() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return strdup(scene ? host::dumpNodeTree(*scene).c_str() : "null");
}

// 0: the music plays, 1: it is paused, 2: there is none.
EMSCRIPTEN_KEEPALIVE int salon_music_state() { return web::PageAudio::musicState(); }
EMSCRIPTEN_KEEPALIVE int salon_sound_unlocked() { return web::PageAudio::sounding() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE char* salon_picture_digest(const char* path) {
    return strdup(host::pictureDigest(path).c_str());
}

// The same for pixels the page's decoding worker made.
EMSCRIPTEN_KEEPALIVE char* salon_pixels_digest(const uint8_t* rgba, int width, int height) {
    return strdup(host::pixelsDigest(rgba, width, height).c_str());
}

}  // extern "C"

int main(int argc, char** argv) {
    int status = start(argc, argv);
    if (status != 0) {
        std::fprintf(stderr, "salon: the game did not start (status %d)\n", status);
        game.reset();
    }
    return status;
}
