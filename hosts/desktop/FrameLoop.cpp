/*
 * Runs the game in an SDL window. Each turn of run() empties the event queue, steps the game, lets
 * the script and then the monkey act on the new state, and presents the frame. Window events
 * change the layout or the activity, the fullscreen keys go to the window, and other events reach
 * the game through input_. Events and requestQuit() both end the loop through quit_.
 */
#include "hosts/desktop/FrameLoop.h"

#include "engine/director/Director.h"

namespace desktop {

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr int kPausedWaitMs = 250;
}  // namespace

using engine::Director;

FrameLoop::FrameLoop(SdlWindow& window, host::AppHost& app, host::ScriptPlayer& player,
                     Options options)
    : window_(window),
      app_(app),
      player_(player),
      options_(options),
      input_(
          [](engine::TouchPhase phase, int id, engine::Vec2 view) {
              Director::instance().touchDispatcher().dispatch(phase, {{id, view}});
          },
          [&app] { app.back(); }) {}

void FrameLoop::applyLayout() {
    SurfaceLayout layout = window_.layout();
    // A minimised window may report no size at all; keep the last one.
    if (layout.empty()) return;
    // Input and drawing take the same layout, or touches would land beside what is drawn.
    input_.setLayout(layout);
    const engine::Viewport& v = layout.viewport();
    Director& director = Director::instance();
    director.sharedView().setFrameSize(static_cast<float>(v.width), static_cast<float>(v.height));
    director.setScreen(0, layout.drawableWidth(), layout.drawableHeight(), v.x, v.y, v.width,
                       v.height);
}

void FrameLoop::handleWindow(const SDL_WindowEvent& e) {
    if (e.windowID != window_.id()) return;
    if (e.event == SDL_WINDOWEVENT_CLOSE) {
        quit_ = true;
        return;
    }
    if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) applyLayout();
    // activity_ sees the event even in a replay, because run() asks it whether the window is
    // invisible before swapping.
    WindowActivity::Change change = activity_.handle(e);
    if (options_.replay) return;
    if (change == WindowActivity::Change::ToBackground) {
        // Touches are cancelled before the pause, since handle() drops their later events and they
        // would otherwise never end.
        input_.cancelAll();
        app_.enterBackground();
    } else if (change == WindowActivity::Change::ToForeground) {
        app_.enterForeground();
        // Without this, a pause of a few frames would leave the pacer behind and the next frames
        // would be rushed.
        pacer_.restart();
    }
}

void FrameLoop::handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        quit_ = true;
    } else if (e.type == SDL_WINDOWEVENT) {
        handleWindow(e.window);
    } else if (togglesFullscreen(e)) {
        // The window's business, so also while a script replays; the new size follows as a
        // size change.
        window_.toggleFullscreen();
    } else if (!options_.replay && !paused()) {
        input_.handle(e);
    }
}

FrameLoop::Result FrameLoop::run() {
    Director& director = Director::instance();
    // The script gets a turn before the first step, so commands already due run before game time
    // moves.
    if (!player_.tick(app_, app_.time()))
        return player_.failed() ? Result::Failed : Result::Finished;
    while (!quit_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (quit_) break;
        if (paused()) {
            // Waiting with a timeout spares the processor, and game time stands still because
            // step() is skipped. Further queued events are taken by the poll at the top.
            if (SDL_WaitEventTimeout(&e, kPausedWaitMs)) handle(e);
            continue;
        }
        uint64_t before = director.frames();
        app_.step(kFrame);
        bool drew = director.frames() != before && director.glRenderer() && director.runningScene();
        if (drew) ++framesDrawn_;
        // Summed steps can end a hair below the wanted time; without the margin an extra frame
        // would run.
        if (app_.time() >= options_.until - 1e-9) return Result::Finished;
        if (!player_.tick(app_, app_.time()))
            return player_.failed() ? Result::Failed : Result::Finished;
        if (options_.monkey && !options_.monkey->tick(app_, app_.time())) return Result::Finished;
        // An undrawn back buffer holds nothing worth showing.
        if (drew && !activity_.invisible()) window_.swap();
        pacer_.wait();
    }
    return Result::Closed;
}

}  // namespace desktop
