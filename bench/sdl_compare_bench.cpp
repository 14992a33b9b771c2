// One spa frame mid-stroke, captured from the real game, replayed on the same GL (one SDL
// window, one context each) through our GLRenderer and through SDL_Renderer ("opengles2").
// Submit: from the frame's first call to its last (SDL: to SDL_RenderFlush), before glFinish;
// frame: submit plus glFinish. SDL / ours above 1 means SDL takes longer.
//
//   sdl_compare_bench [FRAMES] [--save DIR]   (default 300 frames each; --save writes the
//                                              game's, our and SDL's frame as PNG files)
#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchStats.h"
#include "engine/base/FileSystem.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "game/spa/Spa_View.h"
#include "hosts/common/GameEntry.h"
#include "tests/harness/GameHarness.h"

using namespace engine;
using bench::Clock;
using testing_support::GameHarness;

namespace {

using bench::Median;
using bench::Ms;
using bench::Worst;

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The frame as the scene hands it to a renderer, with the pixels of every GL texture it uses.
struct Capture {
    // One entry for each GL texture, however many sprites share it. Items refer to it by its
    // position in textures.
    struct Texture {
        const Texture2D* source = nullptr;  // the GL texture: an atlas page, a file, a target
        bool target = false;
        Image pixels;  // rows in GL order, premultiplied, as read back
    };
    struct Item {
        // Clip and Unclip stay in the list among the draws, because their place in the order
        // decides which quads they cut.
        enum Kind { Draw, Clip, Unclip } kind = Draw;
        int texture = -1;  // -1: solid colour
        BlendFunc blend;
        // A range in Capture::quads, so quads may only be appended to while items exist.
        size_t first = 0, count = 0;  // into quads
        Rect clip;                    // already intersected with the clips around it
    };
    Size design;
    int width = 0, height = 0;
    std::vector<Texture> textures;
    std::vector<Item> items;
    std::vector<Quad> quads;
    size_t leftOut = 0;      // quads drawn into a target during the visit (none expected)
    unsigned gameCalls = 0;  // the game's own frame
    Image frame;             // the game's own frame, rows top-down
};

// A renderer that draws nothing and writes each call into the Capture instead. It holds the
// Capture by reference and notes bare texture pointers, so the pixels have to be read while the
// game's textures still exist.
class Recorder final : public Renderer {
public:
    explicit Recorder(Capture& c) : c_(c) {}

    void drawQuads(const Texture2D* texture, BlendFunc blend, const Quad* quads,
                   size_t count) override {
        // Empty calls leave no item, so every Draw item has at least one quad and the replays can
        // take the address of its first.
        if (count == 0) return;
        // Quads inside a pushed target go into a texture and not onto the screen, so they are
        // counted and dropped.
        if (targets_ > 0) {
            c_.leftOut += count;
            return;
        }
        int index = -1;
        if (texture) {
            if (texture->glName() == 0) return;  // the game's renderer skips it too
            // Sprites on one atlas page share the page's GL texture. Keying by the page gives them
            // one index, as one bind would serve them all.
            const Texture2D* gpu = texture->page() ? texture->page() : texture;
            // The size before the push is the index the new entry will get. Map and vector must
            // grow together, or items would point at the wrong texture.
            auto [it, added] = indices_.try_emplace(gpu, int(c_.textures.size()));
            if (added) c_.textures.push_back({gpu, texture->flippedY(), {}});
            index = it->second;
        }
        // Takes the size of quads before the insert below, which is where this item's range
        // begins.
        c_.items.push_back({Capture::Item::Draw, index, blend, c_.quads.size(), count, {}});
        c_.quads.insert(c_.quads.end(), quads, quads + count);
    }
    void pushScissor(const Rect& windowRect) override {
        // Stores the finished intersection with the clip around it, because setting a clip in SDL
        // replaces the old one and does not nest.
        Rect clip = clips_.empty() ? windowRect : Intersect(windowRect, clips_.back());
        clips_.push_back(clip);
        c_.items.push_back({Capture::Item::Clip, -1, {}, 0, 0, clip});
    }
    void popScissor() override {
        // A pop without a push is ignored, so each recorded Unclip has a Clip before it.
        if (clips_.empty()) return;
        clips_.pop_back();
        c_.items.push_back({Capture::Item::Unclip, -1, {}, 0, 0, {}});
    }
    void pushTarget(RenderTarget&) override { ++targets_; }
    void popTarget() override { targets_ = std::max(0, targets_ - 1); }
    void flush() override {}

private:
    Capture& c_;
    std::map<const Texture2D*, int> indices_;
    std::vector<Rect> clips_;
    // Depth of nested targets; drawing is recorded only at 0.
    int targets_ = 0;
};

// A texture's pixels from the current context, through a framebuffer of its own.
Image ReadTexture(unsigned name, int width, int height) {
    // GLES 2 has no call to read a texture directly, so the texture is attached to a framebuffer
    // and read from there.
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    Image image;
    // If the texture cannot be attached, the image stays empty, and CaptureSpa takes that as a
    // failure.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        image = Image(width, height);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return image;
}

// The bound framebuffer as shown, rows top-down and opaque, to compare with a screenshot.
Image ReadShown(int width, int height) {
    Image image(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    // glReadPixels returns the bottom row first, while the screenshots compared with this have the
    // top row first.
    image.flipVertically();
    // Starts at the first alpha byte and steps a whole pixel, so only alpha is overwritten.
    for (size_t i = 3; i < image.byteSize(); i += 4) image.data()[i] = 255;
    return image;
}

// The value -1 means that no comparison took place, since real figures are 0 or more.
struct Difference {
    double mean = -1;      // of every colour channel, 0..255
    double offShare = -1;  // pixels with a channel off by more than 8
};

// Leaves out alpha. The mean runs over all colour channels, while the share counts a pixel once by
// its worst channel: differences of 3, 9 and 1 add 13 to the sum and make one pixel off.
Difference Compare(const Image& a, const Image& b) {
    if (a.empty() || a.width() != b.width() || a.height() != b.height()) return {};
    double sum = 0;
    size_t off = 0, pixels = a.byteSize() / 4;
    for (size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        for (int k = 0; k < 3; ++k) {
            int d = std::abs(int(a.data()[p * 4 + k]) - int(b.data()[p * 4 + k]));
            sum += d;
            worst = std::max(worst, d);
        }
        off += worst > 8;
    }
    return {sum / double(pixels * 3), 100.0 * double(off) / double(pixels)};
}

// The game at `width` x `height` in the spa, the soap held and scrubbing over the face.
std::optional<Capture> CaptureSpa(int width, int height, std::string& why) {
    GameHarness::Options options;
    options.graphics = true;
    options.width = width;
    options.height = height;
    // The harness keeps the game alive until this function returns, so everything needed from its
    // GL textures must be copied before then.
    GameHarness game(host::gameEntry(), options);
    game.start();
    game.step();
    GLRenderer* gl = Director::instance().glRenderer();
    if (!gl) {
        why = "the game has no EGL context";
        return std::nullopt;
    }
    // Steps the game until the newest scene has the wanted name, for at most 600 frames. Running
    // out is not reported here; the cast to Spa_View further down shows whether the walk arrived.
    auto reach = [&](const char* screen) {
        for (int i = 0;
             i < 600 && (game.scenesEntered().empty() || game.scenesEntered().back() != screen);
             ++i)
            game.step();
        game.advance(0.5);  // the screen's own entrance
    };
    // Taps the middle of the named node, turned from its own coordinates into world ones. If there
    // is no such node, nothing is tapped.
    auto tapOn = [&](const char* name) {
        if (Node* n = game.find(name)) {
            Size s = n->contentSize();
            Vec2 p = n->convertToWorldSpace({s.width / 2, s.height / 2});
            game.tap(p.x, p.y);
        }
    };
    reach("MainScreen");
    tapOn("Main_Char1");
    reach("Level_Screen");
    tapOn("Spa_Home");
    reach("Spa_View");
    auto* spa = dynamic_cast<Spa_View*>(game.screen());
    if (!spa) {
        why = "the spa was not reached";
        return std::nullopt;
    }
    // A node's position is relative to its parent, so it is the parent that converts it to world
    // space.
    Vec2 soap = spa->Tool_Soap->parent()->convertToWorldSpace(spa->Tool_Soap->position());
    game.touchDown(soap.x, soap.y);
    game.step();
    // x sweeps from 300 to 456 in steps of 4 and starts again at the 41st move, while y cycles
    // through 480 to 516. No touch-up follows, so the stroke is still going on when the frame is
    // taken.
    for (int i = 0; i < 45; ++i) {
        game.touchMove(300.f + static_cast<float>(i % 40) * 4,
                       480.f + static_cast<float>(i % 7) * 6);
        game.step();
    }

    // The frame just shown, drawn once more without time passing.
    Capture c;
    c.design = gl->designSize();
    c.width = width;
    c.height = height;
    // Taken with the screenshot from the frame the game itself drew; the visit below goes to the
    // recorder and does not pass through gl.
    c.gameCalls = gl->drawCalls();
    c.frame = game.screenshot();
    Recorder recorder(c);
    // Fills the texture list that the loop below reads back, so it has to run first.
    game.scene()->visit(recorder, Affine());
    for (Capture::Texture& t : c.textures) {
        // Copies the pixels into plain memory while the game's context is there. After this the
        // replays need only pixels, never source.
        t.pixels = ReadTexture(t.source->glName(), t.source->pixelsWide(), t.source->pixelsHigh());
        if (t.pixels.empty()) {
            why = "a texture could not be read back (" + t.source->file() + ")";
            return std::nullopt;
        }
    }
    return c;
}

// One entry in milliseconds for each counted frame, in both lists alike.
struct Stats {
    std::vector<double> submit, frame;
};

struct Result {
    Stats ours, sdl;
    unsigned ourCalls = 0, ourBinds = 0;
    size_t ourQuads = 0;
    // Counts for one frame on the SDL side, worked out from the capture by countSdlCalls and not
    // measured.
    int geometryCalls = 0, textureSwitches = 0, blendSets = 0, clipSets = 0, runs = 0;
    double convertMs = 0;  // the frame's quads into SDL vertices, not in SDL's figures
    Difference oursVsGame, sdlVsOurs;
    std::string failure;  // non-empty: this size did not run
};

// Looks the GL factor up in a short table; a value without an entry comes out as ONE.
SDL_BlendFactor SdlFactor(uint32_t gl) {
    static const std::pair<uint32_t, SDL_BlendFactor> kFactors[] = {
        {blend::ZERO, SDL_BLENDFACTOR_ZERO},
        {blend::ONE, SDL_BLENDFACTOR_ONE},
        {blend::SRC_COLOR, SDL_BLENDFACTOR_SRC_COLOR},
        {blend::ONE_MINUS_SRC_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR},
        {blend::SRC_ALPHA, SDL_BLENDFACTOR_SRC_ALPHA},
        {blend::ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA},
        {blend::DST_ALPHA, SDL_BLENDFACTOR_DST_ALPHA},
        {blend::ONE_MINUS_DST_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA},
        {blend::DST_COLOR, SDL_BLENDFACTOR_DST_COLOR},
        {blend::ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR}};
    for (auto [ours, sdl] : kFactors)
        if (ours == gl) return sdl;
    return SDL_BLENDFACTOR_ONE;
}

// Our renderer draws with glBlendFunc, which takes one pair for colour and alpha alike.
SDL_BlendMode SdlBlend(BlendFunc f) {
    // The same pair is passed twice, for colour and for alpha, to match what glBlendFunc does.
    SDL_BlendFactor src = SdlFactor(f.src), dst = SdlFactor(f.dst);
    return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst,
                                      SDL_BLENDOPERATION_ADD);
}

// The capture in SDL's terms: pixels from the top left, each quad two indexed triangles.
struct SdlFrame {
    // Four for each quad in the order bl, br, tl, tr, so quad q starts at 4 * q.
    std::vector<SDL_Vertex> vertices;
    // Counted from an item's own first vertex, which lets one list serve every item.
    std::vector<int> indices;  // enough for the largest item
    std::vector<SDL_BlendMode> blends;
    std::vector<SDL_Rect> clips;  // by item; only Clip items use theirs
};

// Scales design units to pixels and turns y over, as SDL counts from the top. At 540x960 with a
// 768x1024 design, the point (384, 256) lands at x = 270, y = 960 - 240 = 720.
SdlFrame ToSdl(const Capture& c) {
    SdlFrame f;
    float sx = float(c.width) / c.design.width, sy = float(c.height) / c.design.height;
    f.vertices.reserve(c.quads.size() * 4);
    auto put = [&](const QuadVertex& v) {
        // The texture coordinates stay as they are, because both sides upload the same rows in the
        // same order.
        f.vertices.push_back({{v.x * sx, float(c.height) - v.y * sy},
                              {v.color.r, v.color.g, v.color.b, v.color.a},
                              {v.u, v.v}});
    };
    for (const Quad& q : c.quads) put(q.bl), put(q.br), put(q.tl), put(q.tr);
    size_t most = 0;
    for (const Capture::Item& item : c.items) {
        // The largest item decides how many indices are needed.
        most = std::max(most, item.count);
        f.blends.push_back(SdlBlend(item.blend));
        // Rounded as our renderer rounds its scissor, so both clip the same pixels.
        long x0 = std::lround(item.clip.minX() * sx), x1 = std::lround(item.clip.maxX() * sx);
        long y0 = std::lround(item.clip.minY() * sy), y1 = std::lround(item.clip.maxY() * sy);
        // Measured from the top, the upper edge is the height minus y1: rows 100 to 300 of 960
        // give y = 660 and height 200. Draw items get an entry too, so that the list can be
        // indexed by item.
        f.clips.push_back(
            {int(x0), int(c.height - y1), int(std::max(0L, x1 - x0)), int(std::max(0L, y1 - y0))});
    }
    f.indices.resize(most * 6);
    for (size_t q = 0; q < most; ++q) {
        // Two triangles that share the edge from br to tl: quad 0 gives 0, 1, 2 and 2, 1, 3, and
        // quad 1 gives 4, 5, 6 and 6, 5, 7.
        int v = int(q * 4), *i = &f.indices[q * 6];
        i[0] = v, i[1] = v + 1, i[2] = v + 2, i[3] = v + 2, i[4] = v + 1, i[5] = v + 3;
    }
    return f;
}

// Plays one Capture through both renderers in the same window. It owns neither the window nor the
// contexts, and after run the caller must make SDL's context current and call releaseSdlTextures
// before the SDL renderer is destroyed.
class Replay {
public:
    Replay(const Capture& c, SDL_Window* window, SDL_Renderer* renderer, SDL_GLContext sdlContext,
           SDL_GLContext ourContext)
        : c_(c),
          window_(window),
          renderer_(renderer),
          sdlContext_(sdlContext),
          ourContext_(ourContext) {}

    // SDL's textures and state live in SDL's context, ours in ours; each frame runs with its
    // own context already current, so switching costs neither side.
    bool run(int frames, const char* saveDir, Result& r) {
        auto t0 = Clock::now();
        // Converted once ahead of the timed frames and timed separately, so SDL's figures contain
        // no conversion.
        sdl_ = ToSdl(c_);
        r.convertMs = Ms(Clock::now() - t0);
        countSdlCalls(r);

        SDL_GL_MakeCurrent(window_, sdlContext_);
        for (const Capture::Texture& t : c_.textures) {
            // On a little-endian machine ABGR8888 lies in memory as R, G, B, A, the byte order
            // glReadPixels delivered, so the pixels go in unchanged.
            SDL_Texture* tex =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                  t.pixels.width(), t.pixels.height());
            if (!tex || SDL_UpdateTexture(tex, nullptr, t.pixels.data(), t.pixels.width() * 4)) {
                r.failure = std::string("SDL refused a texture: ") + SDL_GetError();
                return false;
            }
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);  // ours filter linearly too
            sdlTextures_.push_back(tex);
            // Stands for no mode set yet, so the texture's first draw sets its mode.
            sdlTextureBlend_.push_back(SDL_BLENDMODE_INVALID);
        }

        // Everything our side creates below belongs to the context that is current now.
        SDL_GL_MakeCurrent(window_, ourContext_);
        FileSystem files;
        TextureCache cache(files);
        cache.setGraphicsEnabled(true);
        // Fills ourTextures_ in the order of the capture, as the loop above does for SDL, so
        // item.texture indexes both lists directly.
        for (size_t i = 0; i < c_.textures.size(); ++i) {
            Texture2D* t = cache.addImage("replay/" + std::to_string(i), c_.textures[i].pixels);
            if (!t) {
                r.failure = "our cache refused a texture";
                return false;
            }
            ourTextures_.push_back(t);
        }
        GLRenderer gl(c_.design);
        if (!gl.valid()) {
            r.failure = "our renderer did not start in SDL's window";
            return false;
        }
        gl.setScreen(0, c_.width, c_.height);

        // Turns of ten frames each, so that neither gets the quieter half of the run; the
        // first turn warms both up (shaders, buffers) and is not counted.
        for (int done = -10; done < frames;) {
            // With 25 frames the turns are 10 uncounted, then 10, 10 and 5 counted. As frames -
            // done is above 10 in the first turn, the warm-up ends exactly at 0.
            int n = std::min(10, frames - done);
            // A null pointer makes the frame functions draw as usual but store no times.
            Stats* ours = done < 0 ? nullptr : &r.ours;
            Stats* sdl = done < 0 ? nullptr : &r.sdl;
            SDL_GL_MakeCurrent(window_, ourContext_);
            for (int i = 0; i < n; ++i) oursFrame(gl, ours);
            SDL_GL_MakeCurrent(window_, sdlContext_);
            for (int i = 0; i < n; ++i) sdlFrame(sdl);
            // Looked at after each turn and not inside a frame, so a failure ends the run at most
            // ten frames later.
            if (!sdlOk_) {
                r.failure = "SDL_RenderGeometry failed: " + sdlError_;
                // gl and cache are destroyed on the way out, which needs our context to be
                // current.
                SDL_GL_MakeCurrent(window_, ourContext_);
                ourTextures_.clear();
                return false;
            }
            done += n;
        }

        SDL_GL_MakeCurrent(window_, ourContext_);
        // An extra untimed frame for the counters and the pixels. Both sides draw into the same
        // window, so ours has to be read before SDL clears it.
        oursFrame(gl, nullptr);
        r.ourCalls = gl.drawCalls();
        r.ourBinds = gl.textureBinds();
        r.ourQuads = gl.quadsDrawn();
        Image ours = ReadShown(c_.width, c_.height);
        SDL_GL_MakeCurrent(window_, sdlContext_);
        sdlFrame(nullptr);
        // Nothing in the replay presents or swaps, so the frame just drawn is still in the
        // framebuffer when it is read.
        Image sdl = ReadShown(c_.width, c_.height);
        // The first comparison shows how close the replay comes to the real frame, the second how
        // far the two renderers differ on the same input.
        r.oursVsGame = Compare(ours, c_.frame);
        r.sdlVsOurs = Compare(sdl, ours);
        if (saveDir) {
            // The width goes into the name, so the two sizes do not overwrite each other:
            // sdl_compare_540_ours.png.
            std::string base = std::string(saveDir) + "/sdl_compare_" + std::to_string(c_.width);
            c_.frame.savePng(base + "_game.png");
            ours.savePng(base + "_ours.png");
            sdl.savePng(base + "_sdl.png");
        }

        // Our objects go with our context, SDL's with SDL's.
        SDL_GL_MakeCurrent(window_, ourContext_);
        // These are pointers to textures got from the local cache, so they are dropped before it
        // goes. The context stays current until gl and cache are destroyed.
        ourTextures_.clear();
        return true;
    }

    // Needs SDL's context current and its renderer still alive, because SDL deletes the GL
    // textures here.
    void releaseSdlTextures() {
        for (SDL_Texture* t : sdlTextures_) SDL_DestroyTexture(t);
        sdlTextures_.clear();
    }

private:
    // Walks the items in their recorded order. The first time ends once endFrame has returned, and
    // the second also waits in glFinish until GL has completed the drawing.
    void oursFrame(GLRenderer& gl, Stats* stats) {
        auto t0 = Clock::now();
        gl.beginFrame();
        for (const Capture::Item& item : c_.items) {
            switch (item.kind) {
                case Capture::Item::Draw:
                    // An index of -1 means solid colour and is passed on as a null texture.
                    gl.drawQuads(item.texture < 0 ? nullptr : ourTextures_[item.texture],
                                 item.blend, &c_.quads[item.first], item.count);
                    break;
                case Capture::Item::Clip:
                    gl.pushScissor(item.clip);
                    break;
                case Capture::Item::Unclip:
                    gl.popScissor();
                    break;
            }
        }
        gl.endFrame();
        auto t1 = Clock::now();
        glFinish();
        auto t2 = Clock::now();
        if (stats) stats->submit.push_back(Ms(t1 - t0)), stats->frame.push_back(Ms(t2 - t0));
    }

    void sdlFrame(Stats* stats) {
        auto t0 = Clock::now();
        // Only the clear uses this colour; the geometry brings its own in the vertices.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        clipStack_.clear();
        for (size_t k = 0; k < c_.items.size(); ++k) {
            const Capture::Item& item = c_.items[k];
            if (item.kind == Capture::Item::Clip) {
                // Keeps the item's number and not the rectangle, as sdl_.clips is indexed by item.
                clipStack_.push_back(k);
                SDL_RenderSetClipRect(renderer_, &sdl_.clips[k]);
                continue;
            }
            if (item.kind == Capture::Item::Unclip) {
                // Leaving a clip brings back the one around it. With none left, the null pointer
                // turns clipping off.
                if (!clipStack_.empty()) clipStack_.pop_back();
                SDL_RenderSetClipRect(
                    renderer_, clipStack_.empty() ? nullptr : &sdl_.clips[clipStack_.back()]);
                continue;
            }
            SDL_Texture* tex = nullptr;
            SDL_BlendMode mode = sdl_.blends[k];
            if (item.texture >= 0) {
                tex = sdlTextures_[item.texture];
                // SDL stores the blend mode with the texture, so it is set only when this texture
                // was last drawn with another one.
                if (sdlTextureBlend_[item.texture] != mode) {
                    SDL_SetTextureBlendMode(tex, mode);
                    sdlTextureBlend_[item.texture] = mode;
                }
            } else if (drawBlend_ != mode) {
                // Geometry without a texture takes its mode from the renderer, which is why that
                // one is remembered separately.
                SDL_SetRenderDrawBlendMode(renderer_, mode);
                drawBlend_ = mode;
            }
            // The vertex pointer moves to the item's first quad and the indices count from there.
            // An item of 3 quads with first = 10 uses vertices 40 to 51 and the first 18 indices.
            if (SDL_RenderGeometry(renderer_, tex, &sdl_.vertices[item.first * 4],
                                   int(item.count * 4), sdl_.indices.data(),
                                   int(item.count * 6)) != 0 &&
                sdlOk_) {
                // Keeps only the first error, since later ones could replace the message that
                // explains it.
                sdlOk_ = false;
                sdlError_ = SDL_GetError();
            }
        }
        // With batching on, SDL holds its commands back. Without this flush they would not have
        // reached GL when the submit time is taken, and glFinish would not wait for them.
        SDL_RenderFlush(renderer_);
        auto t1 = Clock::now();
        glFinish();
        auto t2 = Clock::now();
        if (stats) stats->submit.push_back(Ms(t1 - t0)), stats->frame.push_back(Ms(t2 - t0));
    }

    // What the SDL side asks of SDL each frame. A run is consecutive geometry of one texture
    // and blend mode with no clip change between: SDL needs at least one GL draw for each.
    void countSdlCalls(Result& r) const {
        // Neither a texture index nor the -1 for solid colour, so the first draw counts as a
        // switch.
        int lastTexture = -2;
        BlendFunc lastBlend{0, 0};
        bool runOpen = false;
        // Both records start empty, so the first draw with each texture, and the first in solid
        // colour, counts as one blend set.
        std::map<int, BlendFunc> textureBlend;
        std::optional<BlendFunc> drawBlend;
        for (const Capture::Item& item : c_.items) {
            if (item.kind != Capture::Item::Draw) {
                // Unclip counts as well, because sdlFrame sets a clip rectangle for it too.
                ++r.clipSets;
                runOpen = false;
                continue;
            }
            ++r.geometryCalls;
            if (item.texture != lastTexture) ++r.textureSwitches;
            // For the items A, A, clip, A, B in one blend mode this gives 3 runs, from 4 geometry
            // calls and 2 texture switches: the clip ends the first run although the texture stays
            // the same.
            if (!runOpen || item.texture != lastTexture || !(item.blend == lastBlend)) ++r.runs;
            if (item.texture >= 0) {
                auto it = textureBlend.find(item.texture);
                if (it == textureBlend.end() || !(it->second == item.blend)) ++r.blendSets;
                textureBlend[item.texture] = item.blend;
            } else if (!drawBlend || !(*drawBlend == item.blend)) {
                ++r.blendSets;
                drawBlend = item.blend;
            }
            lastTexture = item.texture;
            lastBlend = item.blend;
            runOpen = true;
        }
    }

    // Held by reference, so the capture has to outlive the Replay.
    const Capture& c_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_GLContext sdlContext_, ourContext_;
    SdlFrame sdl_;
    std::vector<SDL_Texture*> sdlTextures_;
    std::vector<SDL_BlendMode> sdlTextureBlend_;
    SDL_BlendMode drawBlend_ = SDL_BLENDMODE_INVALID;
    std::vector<size_t> clipStack_;
    std::vector<Texture2D*> ourTextures_;
    bool sdlOk_ = true;
    std::string sdlError_;
};

// SDL with a GLES 2 context: the offscreen driver (EGL, no display needed) unless the caller
// chose a driver, else whatever SDL finds.
bool StartSdl(std::string& why) {
    // A driver named in the environment is respected: no hint is set, and if it fails no other is
    // tried.
    bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // Naming a driver turns SDL's batching off unless asked for: it is what SDL is meant to do.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
    why = SDL_GetError();
    if (chosen) return false;
    // Takes back the offscreen choice, so the second attempt leaves the driver to SDL.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
    // Keeps the first error in front, so the message explains both attempts.
    why += std::string("; then ") + SDL_GetError();
    return false;
}

// A hidden window with SDL's GLES 2 renderer in it, and a context of ours beside SDL's.
class SdlWindow {
public:
    // Stops at the first step that fails and says why in failure. The constructor still completes,
    // so the destructor runs and frees whatever was made up to then.
    SdlWindow(int width, int height) {
        // SDL reads these attributes when it creates the window and the contexts, so they must be
        // set beforehand.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        window =
            SDL_CreateWindow("sdl_compare_bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) {
            failure = std::string("no SDL window: ") + SDL_GetError();
            return;
        }
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (!renderer) {
            failure = std::string("no SDL renderer: ") + SDL_GetError();
            return;
        }
        // The driver hint only states a preference, so the name is checked: with another renderer
        // the two sides would not be drawing through the same GL.
        if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengles2")) {
            failure = std::string("SDL gave the renderer \"") + info.name + "\"";
            return;
        }
        // Creating the renderer has left its context current. It must be picked up here, before a
        // second context takes its place.
        sdlContext = SDL_GL_GetCurrentContext();
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        // The frames are compared pixel by pixel with the capture, so a drawable of another size
        // is of no use.
        if (!sdlContext || w != width || h != height) {
            failure = "the window's drawable is " + std::to_string(w) + "x" + std::to_string(h);
            return;
        }
        // Also makes the new context current, which RunSize relies on when it asks GL for its
        // strings.
        ourContext = SDL_GL_CreateContext(window);
        if (!ourContext) failure = std::string("no second GL context: ") + SDL_GetError();
    }
    // The order matters: our context goes first, SDL's is made current so that its renderer can
    // delete its GL objects, and the window goes last.
    ~SdlWindow() {
        if (ourContext) SDL_GL_DeleteContext(ourContext);
        if (renderer) {
            SDL_GL_MakeCurrent(window, sdlContext);
            SDL_DestroyRenderer(renderer);
        }
        if (window) SDL_DestroyWindow(window);
    }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_GLContext sdlContext = nullptr, ourContext = nullptr;
    std::string failure;  // empty: all of it is there
};

struct Gl {
    std::string renderer, version, driver;
};

// Builds a fresh window for each size and tears it down on return. A failure travels in the
// Result, and gl is written only once the window is complete.
Result RunSize(const Capture& c, int frames, const char* saveDir, Gl& gl) {
    Result r;
    SdlWindow w(c.width, c.height);
    if (!w.failure.empty()) {
        r.failure = w.failure;
        return r;
    }
    gl.renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    gl.version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    gl.driver = SDL_GetCurrentVideoDriver();
    Replay replay(c, w.window, w.renderer, w.sdlContext, w.ourContext);
    replay.run(frames, saveDir, r);
    // Must come before the return, where w's destructor destroys the renderer these textures
    // belong to.
    SDL_GL_MakeCurrent(w.window, w.sdlContext);
    replay.releaseSdlTextures();
    return r;
}

// Gives a dash when there is nothing to divide by, as when no frame was timed. 6 ms against 4 ms
// reads x1.50.
std::string Ratio(double sdl, double ours) {
    if (ours <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "x%.2f", sdl / ours);
    return text;
}

// Expects a Result without a failure. Median and worst are taken separately for each side, so a
// ratio of worst times may compare different frames.
void Print(const char* size, const Capture& c, const Result& r) {
    std::printf(
        "  %-10s %-10s %7.2f / %7.2f %7.3f / %7.3f  %u draws, %u binds, %zu quads "
        "(the game's own frame: %u draws)\n",
        size, "ours", Median(r.ours.frame), Worst(r.ours.frame), Median(r.ours.submit),
        Worst(r.ours.submit), r.ourCalls, r.ourBinds, r.ourQuads, c.gameCalls);
    std::printf(
        "  %-10s %-10s %7.2f / %7.2f %7.3f / %7.3f  %d geometry calls, %zu quads (%d "
        "texture switches, %d blend and %d clip sets: at least %d GL draws)\n",
        "", "SDL", Median(r.sdl.frame), Worst(r.sdl.frame), Median(r.sdl.submit),
        Worst(r.sdl.submit), r.geometryCalls, c.quads.size(), r.textureSwitches, r.blendSets,
        r.clipSets, r.runs);
    std::printf("  %-10s %-10s %7s / %7s %7s / %7s\n", "", "SDL / ours",
                Ratio(Median(r.sdl.frame), Median(r.ours.frame)).c_str(),
                Ratio(Worst(r.sdl.frame), Worst(r.ours.frame)).c_str(),
                Ratio(Median(r.sdl.submit), Median(r.ours.submit)).c_str(),
                Ratio(Worst(r.sdl.submit), Worst(r.ours.submit)).c_str());
    std::printf(
        "  %-10s pixels, mean |difference| of 255 (share off by more than 8): ours vs the "
        "game's frame %.3f (%.2f%%), SDL vs ours %.3f (%.2f%%)\n",
        "", r.oursVsGame.mean, r.oursVsGame.offShare, r.sdlVsOurs.mean, r.sdlVsOurs.offShare);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    const char* saveDir = nullptr;
    for (int i = 1; i < argc; ++i) {
        // Takes the directory from the next argument and skips over it. Other arguments are read
        // as the frame count and raised to at least 10.
        if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc)
            saveDir = argv[++i];
        else
            frames = std::max(10, std::atoi(argv[i]));
    }

    std::string why;
    bool ready = StartSdl(why);
    if (ready) {
        // Lives only inside this block, so the small window and its contexts are gone before the
        // game creates its own.
        SdlWindow probe(64, 64);  // before the game runs, to skip at once where SDL can't
        why = probe.failure;
        ready = why.empty();
    }
    if (!ready) {
        std::printf("sdl_compare_bench: skipped, no SDL GLES 2 renderer here (%s)\n", why.c_str());
        SDL_Quit();
        // A machine without the renderer counts as skipped and not as failed.
        return 0;
    }
    const int sizes[2][2] = {{540, 960}, {1080, 1920}};
    std::optional<Capture> captures[2];
    Result results[2];
    Gl gl;
    // One size is captured and replayed before the next begins. The game has already been shut
    // down when the replay starts, as CaptureSpa owns the harness.
    for (int s = 0; s < 2; ++s) {
        captures[s] = CaptureSpa(sizes[s][0], sizes[s][1], why);
        if (captures[s])
            results[s] = RunSize(*captures[s], frames, saveDir, gl);
        else
            results[s].failure = why;
    }
    // Comes after both runs, whose windows are closed by now; what is printed below was copied
    // into results and gl.
    SDL_Quit();

    SDL_version v;
    SDL_GetVersion(&v);
    std::printf(
        "spa frame mid-stroke (soap on page 1), %d frames each through our GLRenderer and "
        "SDL %d.%d.%d's SDL_Renderer \"opengles2\" (batching on)\n",
        frames, v.major, v.minor, v.patch);
    // Stays empty if no window could be set up for either size.
    if (!gl.renderer.empty())
        std::printf("  same GL: %s, %s, in one SDL window (video driver %s), a context each\n",
                    gl.renderer.c_str(), gl.version.c_str(), gl.driver.c_str());
    // Describes only the first capture that succeeded, then stops.
    for (const auto& c : captures) {
        if (!c) continue;
        long targets = std::count_if(c->textures.begin(), c->textures.end(),
                                     [](const Capture::Texture& t) { return t.target; });
        long draws = std::count_if(c->items.begin(), c->items.end(), [](const Capture::Item& i) {
            return i.kind == Capture::Item::Draw;
        });
        std::printf(
            "  the frame: %ld drawQuads calls, %zu textures (%ld a render target, the "
            "stroke's snapshot: drawn from its read-back pixels on both sides), %zu quads "
            "left out inside targets\n",
            draws, c->textures.size(), targets, c->leftOut);
        break;
    }
    std::printf("  %-10s %-10s %17s %18s  times in ms\n", "size", "renderer", "frame med / worst",
                "submit med / worst");
    for (int s = 0; s < 2; ++s) {
        char size[16];
        std::snprintf(size, sizeof size, "%dx%d", sizes[s][0], sizes[s][1]);
        // An empty failure also means the capture exists, because a failed one has put its reason
        // here.
        if (results[s].failure.empty())
            Print(size, *captures[s], results[s]);
        else
            std::printf("  %-10s skipped: %s\n", size, results[s].failure.c_str());
    }
    // Prints the conversion time of the first size that ran, and no other.
    for (int s = 0; s < 2; ++s) {
        if (!results[s].failure.empty()) continue;
        std::printf("  (SDL's vertices are made from the quads once, before the timing: %.3f ms)\n",
                    results[s].convertMs);
        break;
    }
    return 0;
}
