// Every screen as a player gets it, on the headless renderer at two phone sizes: draw calls,
// texture binds, fill (pixels covered per screen pixel) and frame time of each screen and state,
// the worst frame of each screen switch,
// scene build time, texture memory, peak resident memory and cold start. One table.
//
//   tour_bench [FRAMES] [--sync] [--loose] [--sizes WxH[@S],WxH[@S],...]
//     FRAMES   frames a state (default 60, to stay near a minute)
//     --sizes  the window sizes, side by side (default 540x960,1080x1920): a taller or a
//              tablet's shape shows what its pixels cost; @1 or @2 forces a picture set
//              (else the engine picks one, as a device would)
//     --sync   a screen's pictures load as the screen asks for them, in the frame that builds
//              it, instead of on worker threads while the old screen shows on
//     --loose  every image from its own file, as before the atlases (implies --sync)
//     --draw-order FILE  also writes each screen's images in the order it first draws them
//              (540x960 only), which the asset build packs atlas pages by
//   TOUR_FILL=1 in the environment prints what fills each state, image by image (540x960);
//   TOUR_FRAMES=1 each frame of every state and switch: time (ms), draw calls (and a switch's
//   fill, which tells the old screen's frames from the new one's).
//
// Each window size runs in a child process of its own, so that its peak resident memory and its
// cold start are its own.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchStats.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/TextureCache.h"
#include "game/album/Album.h"
#include "game/album/Album_Screen.h"
#include "game/dressup/DressUp_View.h"
#include "game/makeup/Mackup_view.h"
#include "game/spa/Spa_View.h"
#include "hosts/common/GameEntry.h"
#include "tests/game/AllScreens.h"
#include "tests/harness/GameHarness.h"
#include "widgets/VEScrollView.h"

using namespace engine;
using bench::Clock;
using testing_support::GameHarness;

namespace {

using bench::Median;
using bench::Ms;
using bench::Worst;

// A finger moves a few design units a frame (a brisk one: 24 units at 60 frames a second is a
// screen's height in under a second), so a stroke is measured as a child makes it, and not
// as a jump across the screen in one move event (hundreds of brush stamps at once).
constexpr float kFingerStep = 24;

// Frames a finger takes from `from` to `to`.
int ReachFrames(Vec2 from, Vec2 to) {
    return std::max(1, static_cast<int>(std::ceil(from.distance(to) / kFingerStep)));
}
Vec2 Along(Vec2 from, Vec2 to, int frame) {
    float t =
        std::min(1.f, static_cast<float>(frame + 1) / static_cast<float>(ReachFrames(from, to)));
    return from + (to - from) * t;
}
// Back and forth over `steps` positions, so a long state never jumps back to its start.
float BackAndForth(int i, int steps) {
    int k = i % (2 * steps);
    return static_cast<float>(k < steps ? k : 2 * steps - k);
}

long PeakResidentKb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(f);
    return kb;
}

// One window size's tour. Results go out as tab-separated lines: the kind, the row name and
// the figures, so the parent can put both sizes side by side.
class Tour {
public:
    Tour(int width, int height, int assetScale, int frames, bool loose, bool sync,
         std::string orderFile, std::FILE* out)
        : width_(width),
          height_(height),
          assetScale_(assetScale),
          frames_(frames),
          loose_(loose),
          sync_(sync),
          orderFile_(std::move(orderFile)),
          out_(out) {}

    void run() {
        auto t0 = Clock::now();
        GameHarness::Options options;
        options.graphics = true;
        options.width = width_;
        options.height = height_;
        options.assetScale = assetScale_;
        GameHarness game(host::gameEntry(), options);
        game_ = &game;
        Director::instance().textureCache().setAtlasesEnabled(!loose_);
        game.start();
        Director::instance().setStreamingLoads(!sync_);
        game.step();
        emit("total", "cold start to first frame (ms)", {Ms(Clock::now() - t0)});
        emit("total", "picture set (pixels a design unit)",
             {double(Director::instance().assetScale())});
        gl_ = Director::instance().glRenderer();
        if (!gl_) {
            emit("total", "no EGL context", {});
            return;
        }
        fillByImage_ = std::getenv("TOUR_FILL") && width_ == 540;
        if (!orderFile_.empty() || fillByImage_)
            gl_->setDrawObserver([this](const Texture2D* t, double pixels) {
                if (t && !t->file().empty()) frameDraws_.push_back(t->file());
                frameFills_[t ? t->file() : std::string("(solid colour)")] += pixels;
            });

        // The splash shows until it moves on by itself.
        size_t scenes = game.scenesEntered().size();
        measure("splash", [&](int) { return game.scenesEntered().size() == scenes; });
        switchTo("splash -> menu", "MainScreen", [] {});
        measure("menu");
        switchTo("menu -> selection", "Level_Screen", [&] { tapOn("Main_Char1"); });
        measure("selection");

        switchTo("selection -> spa", "Spa_View", [&] { tapOn("Spa_Home"); });
        spaPages();
        switchTo("spa -> selection", "Level_Screen", [&] { game.back(); });

        switchTo("selection -> makeup", "Mackup_view", [&] { tapOn("Makeup_Home"); });
        makeupStrips();
        switchTo("makeup -> selection", "Level_Screen", [&] { game.back(); });

        switchTo("selection -> dress-up", "DressUp_View", [&] { tapOn("Dress_Home"); });
        dressUpStrips();
        photoKept();
        switchTo("dress-up -> selection", "Level_Screen", [&] { game.back(); });
        switchTo("selection -> menu", "MainScreen", [&] { game.back(); });
        albumOfAHundred();

        builds();
        for (const auto& [screen, bytes] : textureBytes_)
            emit("memory", screen, {static_cast<double>(bytes) / (1024 * 1024)});
        emit("total", "peak resident memory (MB)", {PeakResidentKb() / 1024.0});
        gl_->setDrawObserver({});
        writeDrawOrder();
        game_ = nullptr;
    }

private:
    // Where in its frames each image is drawn, as a share of the frame (0 first, 1 last).
    void closeFrame() {
        if (frameDraws_.empty()) return;
        for (size_t i = 0; i < frameDraws_.size(); ++i) {
            auto [it, fresh] = places_.try_emplace(frameDraws_[i]);
            if (fresh) it->second.screen = sceneName();
            it->second.sum += double(i) / double(frameDraws_.size());
            ++it->second.count;
        }
        frameDraws_.clear();
    }
    void writeDrawOrder() {
        if (orderFile_.empty()) return;
        std::FILE* f = std::fopen(orderFile_.c_str(), "w");
        if (!f) {
            std::fprintf(stderr, "tour_bench: cannot write '%s'\n", orderFile_.c_str());
            return;
        }
        // Images drawn at the same depth of a frame sort together, whichever page of a screen
        // they belong to: the atlas build fills pages in this order.
        std::vector<std::pair<double, std::string>> rows;
        for (const auto& [image, place] : places_) {
            char line[512];
            std::snprintf(line, sizeof line, "%s\t%s\t%.4f", place.screen.c_str(), image.c_str(),
                          place.sum / place.count);
            rows.emplace_back(place.sum / place.count, line);
        }
        std::sort(rows.begin(), rows.end());
        std::fprintf(f, "# screen first drawn on, image, mean place in its frames (0 first)\n");
        for (const auto& row : rows) std::fprintf(f, "%s\n", row.second.c_str());
        std::fclose(f);
    }

    // What fills a state's frames, image by image, per screen pixel (TOUR_FILL=1).
    void printFillByImage(const std::string& state, int frames) {
        std::map<std::string, double> fills;
        std::swap(fills, stateFills_);
        if (!fillByImage_ || frames == 0) return;
        std::vector<std::pair<double, std::string>> rows;
        for (const auto& [image, pixels] : fills)
            rows.emplace_back(pixels / frames / (double(width_) * height_), image);
        std::sort(rows.rbegin(), rows.rend());
        std::fprintf(stderr, "fill of %s:", state.c_str());
        for (size_t i = 0; i < rows.size() && rows[i].first >= 0.01; ++i)
            std::fprintf(stderr, " %s %.2f", rows[i].second.c_str(), rows[i].first);
        std::fprintf(stderr, "\n");
    }

    void emit(const char* kind, const std::string& name, const std::vector<double>& figures) {
        std::fprintf(out_, "%s\t%s", kind, name.c_str());
        for (double f : figures) std::fprintf(out_, "\t%.3f", f);
        std::fprintf(out_, "\n");
        std::fflush(out_);
    }

    Vec2 centre(const Node& n) {
        Size s = n.contentSize();
        return n.convertToWorldSpace({s.width / 2, s.height / 2});
    }
    void tapOn(const std::string& name) {
        if (Node* n = game_->find(name)) {
            Vec2 p = centre(*n);
            game_->tap(p.x, p.y);
        }
    }
    void tapNode(const Node* n) {
        if (!n) return;
        Vec2 p = centre(*n);
        game_->tap(p.x, p.y);
    }
    const std::string& sceneName() {
        static const std::string none;
        return game_->scenesEntered().empty() ? none : game_->scenesEntered().back();
    }
    // One frame as the player gets it: the input of the frame, then the frame to the finish.
    double timedStep(const std::function<void()>& input = {}) {
        auto t0 = Clock::now();
        if (input) input();
        frameDraws_.clear();  // draws between frames (a snapshot) are no frame's order
        frameFills_.clear();
        game_->step();
        closeFrame();
        for (const auto& [image, pixels] : frameFills_) stateFills_[image] += pixels;
        return Ms(Clock::now() - t0);
    }
    void note(const std::string& screen) {
        textureBytes_[screen] =
            std::max(textureBytes_[screen], Director::instance().textureCache().bytes());
    }

    // `frames_` frames of a state (fewer when `still` says the state is over); `input` runs at
    // the start of each frame, `strokeEvent` is a move event whose own draw calls count.
    void measure(const std::string& state, const std::function<bool(int)>& still = {},
                 const std::function<void(int)>& input = {}) {
        std::vector<double> ms, calls, binds, fill;
        stateFills_.clear();
        for (int i = 0; i < frames_ && (!still || still(i)); ++i) {
            ms.push_back(timedStep(input ? [&] { input(i); } : std::function<void()>{}));
            calls.push_back(gl_->drawCalls());
            binds.push_back(gl_->textureBinds());
            fill.push_back(gl_->overdraw());
        }
        note(sceneName());
        if (std::getenv("TOUR_FRAMES")) {
            std::fprintf(stderr, "%s:", state.c_str());
            for (size_t i = 0; i < ms.size(); ++i)
                std::fprintf(stderr, " %.1f/%g", ms[i], calls[i]);
            std::fprintf(stderr, "\n");
        }
        printFillByImage(state, int(ms.size()));
        emit("state", state,
             {Median(calls), Worst(calls), Median(binds), Median(ms), Worst(ms),
              strokeCalls_.empty() ? -1 : Median(strokeCalls_), Median(fill)});
        strokeCalls_.clear();
    }
    // The held tool carried from `from` to `to`, a frame a finger's step: the first touch of
    // the face (its snapshot) is one of these frames.
    void reach(const std::string& state, Vec2 from, Vec2 to) {
        const int frames = ReachFrames(from, to);
        measure(
            state, [&](int i) { return i < frames; },
            [&](int i) {
                Vec2 p = Along(from, to, i);
                strokeMove(p.x, p.y);
            });
    }
    // A move of a held finger, its own draw calls counted apart from the frame's.
    void strokeMove(float x, float y) {
        gl_->flush();
        gl_->resetStats();
        game_->touchMove(x, y);
        gl_->flush();
        strokeCalls_.push_back(gl_->drawCalls());
    }
    // The worst frame from the input that leaves a screen until the next one has settled.
    void switchTo(const std::string& name, const std::string& screen,
                  const std::function<void()>& trigger) {
        std::vector<double> ms;
        std::string frames;  // each as ms/draw calls/fill, which tells the old screen's apart
        auto frame = [&](const std::function<void()>& input) {
            ms.push_back(timedStep(input));
            char one[48];
            std::snprintf(one, sizeof one, " %.1f/%u/%.2f", ms.back(), gl_->drawCalls(),
                          gl_->overdraw());
            frames += one;
        };
        auto t0 = Clock::now();
        frame(trigger);
        for (int i = 0; i < 600 && sceneName() != screen; ++i) frame({});
        bool reached = sceneName() == screen;
        reachMs_ = Ms(Clock::now() - t0);
        for (int i = 0; i < 60; ++i) frame({});  // its entrance
        if (std::getenv("TOUR_FRAMES"))
            std::fprintf(stderr, "%s:%s\n", name.c_str(), frames.c_str());
        emit("switch", reached ? name : name + " (not reached)", {Worst(ms)});
    }
    void settle(double seconds) { game_->advance(seconds); }

    void spaPages() {
        auto* spa = dynamic_cast<Spa_View*>(game_->screen());
        if (!spa) return;
        settle(0.3);
        Sprite* Spa_View::*const tools[6] = {&Spa_View::Tool_Soap,    &Spa_View::Tool_Brush1,
                                             &Spa_View::Tool_Brush2,  &Spa_View::Tool_Brush3,
                                             &Spa_View::Tool_Plucker, &Spa_View::Tool_Steamer};
        for (int page = 1; page <= 6; ++page) {
            if (page > 1) {
                tapNode(spa->Btn_Next);
                settle(0.7);
            }
            Sprite* tool = spa->*tools[page - 1];
            Vec2 at = tool->parent()->convertToWorldSpace(tool->position());
            game_->touchDown(at.x, at.y);
            game_->step();
            const std::string name = "spa page " + std::to_string(page) + ", " + tool->name();
            const Vec2 face{300.f, 480.f};
            reach(name + " to the face", at, face);
            Vec2 last;
            measure(name + " stroke", {}, [&](int i) {
                last = {face.x + BackAndForth(i, 40) * 4, face.y + BackAndForth(i, 7) * 6};
                strokeMove(last.x, last.y);
            });
            game_->touchUp(last.x, last.y);
            settle(0.5);
        }
    }

    void makeupStrips() {
        auto* v = dynamic_cast<Mackup_view*>(game_->screen());
        if (!v) return;
        settle(0.3);
        struct Strip {
            Sprite* Mackup_view::*button;
            int page;
        };
        const Strip strips[9] = {
            {&Mackup_view::Panel_Hair, 1},      {&Mackup_view::Panel_Eye, 1},
            {&Mackup_view::Panel_Blusher, 1},   {&Mackup_view::Panel_EyeBrow, 2},
            {&Mackup_view::Panel_EyeShadow, 2}, {&Mackup_view::Panel_EyeLiner, 2},
            {&Mackup_view::Panel_EyeLash1, 3},  {&Mackup_view::Panel_Earing, 3},
            {&Mackup_view::Panel_Lipstick, 3}};
        int page = 1;
        for (const Strip& s : strips) {
            for (; page < s.page; ++page) {
                tapNode(v->Btn_Next);
                settle(0.6);
            }
            Sprite* button = v->*s.button;
            tapNode(button);
            settle(0.45);
            measure("makeup, " + button->name() + " strip");
        }
        // A lipstick colour, then the lipstick painting the lips.
        for (Node* cell : v->Item_Scroll[8]->getAllCells())
            if (cell->tag() == 903) tapNode(cell);
        settle(0.6);
        Vec2 button = centre(*v->Panel_Lipstick);
        game_->touchDown(button.x, button.y);
        game_->step();
        const Vec2 lips{320.f, 381.5f};
        reach("makeup, lipstick to the lips", button, lips);
        float x = lips.x;
        measure("makeup, lipstick painting", {}, [&](int i) {
            x = lips.x + BackAndForth(i, 10) * 5;
            strokeMove(x, lips.y);
        });
        game_->touchUp(x, lips.y);
        settle(0.5);
    }

    void dressUpStrips() {
        auto* v = dynamic_cast<DressUp_View*>(game_->screen());
        if (!v) return;
        settle(0.3);
        for (int k = 0; k < 9; ++k) {
            if (k == 5) {
                tapNode(v->Btn_Next);
                settle(1.3);
            }
            tapNode(v->Category_Btn[k]);
            settle(0.5);
            measure("dress-up, " + v->Category_Btn[k]->name() + " strip");
        }
    }

    // The share item's photo: the frames from the tap until it is written (on the worker where
    // pictures stream) and its flight is over.
    void photoKept() {
        tapOn("Btn_Setting");
        settle(1.5);
        measure("dress-up, a photo kept (share tap, flash, flight)", {}, [&](int i) {
            if (i == 0) tapOn("Btn_Share");
        });
        Album::Settle();
        settle(3);  // the panel's pulse and any notice are over
    }

    // The album with a hundred photos: the one just taken, copied as a child would have taken
    // them, and read again as at a start.
    void albumOfAHundred() {
        namespace fs = std::filesystem;
        Album::Settle();
        if (Album::Photos().empty()) return;
        const AlbumStore& store = Album::Store();
        const int first = Album::Photos().front().number;
        std::vector<AlbumEntry> entries;
        for (int n = 1; n <= AlbumStore::kLimit; ++n) {
            if (n != first) {
                fs::copy_file(store.PhotoPath(first), store.PhotoPath(n),
                              fs::copy_options::overwrite_existing);
                fs::copy_file(store.ThumbnailPath(first), store.ThumbnailPath(n),
                              fs::copy_options::overwrite_existing);
                fs::copy_file(store.LookPath(first), store.LookPath(n),
                              fs::copy_options::overwrite_existing);
            }
            entries.push_back({n, Album::Photos().front().look});
        }
        store.WriteIndex(entries);
        Album::Open();
        switchTo("menu -> album of 100 photos", "Album_Screen", [&] { tapOn("Album_Btn"); });
        emit("total", "album of 100 photos: open, the tap's frame to its first (ms)", {reachMs_});
        measure("album, 100 photos at rest");
        auto* album = dynamic_cast<Album_Screen*>(game_->screen());
        if (!album || !album->Grid()) return;
        emit("total", "album of 100 photos: thumbnails that are textures",
             {double(album->Grid()->ThumbnailsShown())});
        // A finger up and down the grid, a screen's height each way, and let go now and then.
        game_->touchDown(384, 300);
        float y = 300;
        measure("album, 100 photos scrolling", {}, [&](int i) {
            const int phase = i % 90;
            if (phase == 60) game_->touchUp(384, y);
            if (phase == 0 && i > 0) game_->touchDown(384, y = 300);
            if (phase < 60) game_->touchMove(384, y += (i / 90) % 2 ? -12.f : 12.f);
        });
        game_->touchUp(384, y);
        emit("total", "album of 100 photos: thumbnails that are textures after scrolling",
             {double(album->Grid()->ThumbnailsShown())});
        settle(1);
        switchTo("album -> big view", "Album_Screen", [&] { tapOn("Album_Photo100"); });
    }

    // Building each screen's tree with its pictures not yet loaded, until they are all on the
    // GPU (cold), and with them already cached (warm).
    void builds() {
        Director& d = Director::instance();
        d.replaceScene(Scene::create());
        game_->step(3);
        for (const auto& [name, make] : AllScreens()) {
            d.textureCache().removeUnusedTextures();
            auto t0 = Clock::now();
            make();
            d.textureCache().finishLoading();
            double cold = Ms(Clock::now() - t0);
            t0 = Clock::now();
            make();  // the first one still holds the images
            double warm = Ms(Clock::now() - t0);
            emit("build", name, {cold, warm});
            game_->step();  // both trees go with the frame's pool
        }
        d.textureCache().removeUnusedTextures();
    }

    int width_, height_, assetScale_, frames_;
    bool loose_, sync_;
    std::string orderFile_;
    struct Place {
        std::string screen;
        double sum = 0;
        int count = 0;
    };
    std::map<std::string, Place> places_;
    std::vector<std::string> frameDraws_;
    bool fillByImage_ = false;
    std::map<std::string, double> frameFills_, stateFills_;  // pixels by image
    std::FILE* out_;
    GameHarness* game_ = nullptr;
    GLRenderer* gl_ = nullptr;
    std::vector<double> strokeCalls_;  // of each move event (the first takes a snapshot too)
    double reachMs_ = 0;               // the last switch: its first frame to the new screen's
    std::map<std::string, size_t> textureBytes_;
};

struct Row {
    std::string kind, name;
    std::vector<std::vector<double>> bySize;  // one entry per window size
};

// Runs one window size in a child and reads its lines back.
bool RunChild(int width, int height, int assetScale, int frames, bool loose, bool sync,
              const std::string& order, size_t sizeIndex, size_t sizes, std::vector<Row>& rows) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        std::FILE* out = fdopen(fds[1], "w");
        Tour(width, height, assetScale, frames, loose, sync, order, out).run();
        std::fclose(out);
        std::fflush(stdout);
        _exit(0);
    }
    close(fds[1]);
    std::FILE* in = fdopen(fds[0], "r");
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, in)) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        std::stringstream fields(line);
        std::string kind, name, figure;
        std::getline(fields, kind, '\t');
        std::getline(fields, name, '\t');
        std::vector<double> figures;
        while (std::getline(fields, figure, '\t')) figures.push_back(std::atof(figure.c_str()));
        auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const Row& r) { return r.kind == kind && r.name == name; });
        if (it == rows.end()) {
            rows.push_back({kind, name, std::vector<std::vector<double>>(sizes)});
            it = rows.end() - 1;
        }
        it->bySize[sizeIndex] = figures;
    }
    std::fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const std::vector<double>& At(const Row& r, size_t i) {
    static const std::vector<double> none;
    return i < r.bySize.size() ? r.bySize[i] : none;
}

double Fig(const std::vector<double>& f, size_t i) { return i < f.size() ? f[i] : -1; }

}  // namespace

int main(int argc, char** argv) {
    int frames = 60;
    bool loose = false, sync = false;
    std::string order, sizeList = "540x960,1080x1920";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--draw-order") == 0 && i + 1 < argc)
            order = argv[++i];
        else if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc)
            sizeList = argv[++i];
        else if (std::strcmp(argv[i], "--loose") == 0)
            loose = sync = true;
        else if (std::strcmp(argv[i], "--sync") == 0)
            sync = true;
        else
            frames = std::max(10, std::atoi(argv[i]));
    }
    struct Window {
        int width, height, assetScale;
    };
    std::vector<Window> sizes;
    for (std::istringstream list(sizeList); list.good();) {
        std::string item;
        std::getline(list, item, ',');
        int w = 0, h = 0, scale = 0;
        int n = std::sscanf(item.c_str(), "%dx%d@%d", &w, &h, &scale);
        if (n >= 2 && w > 0 && h > 0 && (n == 2 || scale == 1 || scale == 2))
            sizes.push_back({w, h, n == 3 ? scale : 0});
    }
    if (sizes.empty()) {
        std::printf("tour_bench: --sizes wants WxH,WxH,... (got '%s')\n", sizeList.c_str());
        return 2;
    }
    std::vector<Row> rows;
    for (size_t i = 0; i < sizes.size(); ++i)
        if (!RunChild(sizes[i].width, sizes[i].height, sizes[i].assetScale, frames, loose, sync,
                      i == 0 ? order : "", i, sizes.size(), rows))
            std::printf("tour_bench: the %dx%d tour did not finish\n", sizes[i].width,
                        sizes[i].height);

    std::string names;
    for (const Window& s : sizes)
        names += (names.empty() ? "" : " | ") + std::to_string(s.width) + "x" +
                 std::to_string(s.height) +
                 (s.assetScale ? "@" + std::to_string(s.assetScale) : "");
    std::printf("tour of every screen (%d frames a state, %s, %s; times in ms; %s)\n", frames,
                loose ? "loose images" : "atlases",
                sync ? "pictures loaded as asked for" : "pictures streamed by worker threads",
                names.c_str());
    // The first size's draw figures; then each size's frame times and the rest.
    std::printf("  %-38s %5s %5s %5s %6s %5s", "state", "calls", "worst", "binds", "stroke",
                "fill");
    for (size_t i = 0; i < sizes.size(); ++i) std::printf(" | %15s", "median / worst");
    std::printf("\n");
    for (const Row& r : rows) {
        if (r.kind != "state") continue;
        const auto& a = At(r, 0);
        char stroke[16] = "-";
        if (Fig(a, 5) >= 0) std::snprintf(stroke, sizeof stroke, "%.0f", Fig(a, 5));
        std::printf("  %-38s %5.0f %5.0f %5.0f %6s %5.2f", r.name.c_str(), Fig(a, 0), Fig(a, 1),
                    Fig(a, 2), stroke, Fig(a, 6));
        for (size_t i = 0; i < sizes.size(); ++i)
            std::printf(" | %6.2f / %6.2f", Fig(At(r, i), 3), Fig(At(r, i), 4));
        std::printf("\n");
    }
    auto section = [&](const char* title) {
        std::printf("  %-38s %32s", title, "");
        for (size_t i = 0; i < sizes.size(); ++i) std::printf(" | %15s", "");
        std::printf("\n");
    };
    auto each = [&](const char* kind, const char* format, int figures) {
        for (const Row& r : rows) {
            if (r.kind != kind) continue;
            std::printf("  %-38s %32s", r.name.c_str(), "");
            for (size_t i = 0; i < sizes.size(); ++i) {
                if (figures == 2)
                    std::printf(format, Fig(At(r, i), 0), Fig(At(r, i), 1));
                else
                    std::printf(format, Fig(At(r, i), 0));
            }
            std::printf("\n");
        }
    };
    section("switch: worst frame");
    each("switch", " | %15.2f", 1);
    section("scene build: cold / warm");
    each("build", " | %6.2f / %6.2f", 2);
    section("texture memory (MB)");
    each("memory", " | %15.1f", 1);
    each("total", " | %15.1f", 1);
    return 0;
}
