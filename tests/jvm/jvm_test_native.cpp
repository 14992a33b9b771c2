// The test's own native side: a GL context for the game and views into the running game,
// so the Java test can check what it cannot see through the host contract alone.
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SilentAudio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Scene.h"
#include "hosts/common/NodeDump.h"
#include "hosts/headless/EglContext.h"

namespace {

using engine::Director;

// What the native calls below share between them. The Director owns the audio object, and the
// pointer here only looks at it. The width and height are kept so that a lost context can be
// rebuilt at the same size.
struct State {
    std::unique_ptr<headless::EglContext> context;
    std::vector<std::string> scenes;
    std::vector<std::string> logs;
    engine::SilentAudio* audio = nullptr;
    int width = 0, height = 0;
};

// Built on first use and kept until the process ends, so the recorders can reach it without
// capturing anything.
State& state() {
    static State s;
    return s;
}

// Tests a node before its children and goes depth first, so the first of several nodes with the
// same name wins. The starting node must not be null.
engine::Node* find(engine::Node* n, const std::string& name) {
    if (n->name() == name) return n;
    for (engine::Node* c : n->children())
        if (engine::Node* hit = find(c, name)) return hit;
    return nullptr;
}

bool attachContext(int w, int h) {
    State& s = state();
    // The new context is made before the assignment drops the one held so far; a caller that needs
    // the old one gone first must reset it. If the new one is not valid, the Director is left
    // untouched.
    s.context = std::make_unique<headless::EglContext>(w, h);
    if (!s.context->valid()) return false;
    Director::instance().setGraphicsAvailable(true);
    Director::instance().setScreen(s.context->framebuffer(), w, h);
    return true;
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_studio_salon_test_JvmHostTest_makeContext(JNIEnv*, jclass,
                                                                              jint w, jint h) {
    // Stored before the attempt, because recreateContext takes its size from here.
    state().width = w;
    state().height = h;
    return attachContext(w, h);
}

// Keeps the old pixels a moment (as on entering background), then loses the context.
JNIEXPORT jboolean JNICALL Java_com_studio_salon_test_JvmHostTest_recreateContext(JNIEnv*, jclass) {
    // Has to run while the old context still exists, as its pixels cannot be read afterwards. The
    // reset then destroys that context before attachContext makes another.
    Director::instance().graphicsEnteringBackground();
    state().context.reset();
    return attachContext(state().width, state().height);
}

JNIEXPORT void JNICALL Java_com_studio_salon_test_JvmHostTest_installRecorders(JNIEnv* env, jclass,
                                                                               jstring root) {
    const char* chars = env->GetStringUTFChars(root, nullptr);
    // Copied into a string because the characters may not be used once they are released.
    // GetStringUTFChars gives null when it fails, which becomes an empty name.
    std::string assets = chars ? chars : "";
    env->ReleaseStringUTFChars(root, chars);
    Director& d = Director::instance();
    if (!assets.empty()) d.files().setAssetRoot(assets);
    // A fixed seed makes the game's random draws repeat from run to run.
    d.random().reseed(1);
    auto audio = std::make_unique<engine::SilentAudio>(assets);
    // Taken before the move, which leaves the local pointer empty.
    state().audio = audio.get();
    d.setAudio(std::move(audio));
    d.setSceneObserver(
        [](engine::Scene* scene) { state().scenes.push_back(host::screenClassName(*scene)); });
    // Lines are kept for logsMentioning and also echoed to stderr, so they show up in the test's
    // output.
    engine::setLogSink([](const std::string& line) {
        state().logs.push_back(line);
        std::fprintf(stderr, "%s\n", line.c_str());
    });
}

JNIEXPORT jobjectArray JNICALL Java_com_studio_salon_test_JvmHostTest_scenesEntered(JNIEnv* env,
                                                                                    jclass) {
    const auto& scenes = state().scenes;
    // Returns a fresh copy of the names in the order the screens were entered. The list is not
    // cleared, so a later call gives the earlier names again.
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(scenes.size()),
                                           env->FindClass("java/lang/String"), nullptr);
    for (size_t i = 0; i < scenes.size(); ++i)
        env->SetObjectArrayElement(out, static_cast<jsize>(i),
                                   env->NewStringUTF(scenes[i].c_str()));
    return out;
}

JNIEXPORT jfloatArray JNICALL Java_com_studio_salon_test_JvmHostTest_viewCentreOf(JNIEnv* env,
                                                                                  jclass,
                                                                                  jstring name) {
    const char* chars = env->GetStringUTFChars(name, nullptr);
    std::string wanted = chars ? chars : "";
    env->ReleaseStringUTFChars(name, chars);
    engine::Scene* scene = Director::instance().runningScene();
    engine::Node* node = scene ? find(scene, wanted) : nullptr;
    // Java gets null when no scene is running or no node has this name, so the caller must check
    // before it reads the two numbers.
    if (!node) return nullptr;
    // The centre is taken in the node's own coordinates, then carried to the world and on to the
    // view's. A node of 100 x 40 starts from (50, 20), wherever its parents have moved it.
    engine::Size size = node->contentSize();
    engine::Vec2 view = Director::instance().convertToUI(
        node->convertToWorldSpace({size.width / 2, size.height / 2}));
    jfloatArray out = env->NewFloatArray(2);
    jfloat xy[2] = {view.x, view.y};
    env->SetFloatArrayRegion(out, 0, 2, xy);
    return out;
}

JNIEXPORT jint JNICALL Java_com_studio_salon_test_JvmHostTest_musicStarts(JNIEnv*, jclass) {
    int n = 0;
    // Before installRecorders has run there is no audio to ask, and the count stays 0. Otherwise
    // each comparison adds 1 or 0: music, effect, music gives 2.
    if (state().audio)
        for (const auto& r : state().audio->requests())
            n += r.kind == engine::AudioRequest::Kind::Music;
    return n;
}

JNIEXPORT jint JNICALL Java_com_studio_salon_test_JvmHostTest_logsMentioning(JNIEnv* env, jclass,
                                                                             jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string wanted = chars ? chars : "";
    env->ReleaseStringUTFChars(text, chars);
    int n = 0;
    // Counts lines, not occurrences: a line that holds the text twice adds 1. Upper and lower case
    // must match.
    for (const auto& line : state().logs) n += line.find(wanted) != std::string::npos;
    return n;
}

JNIEXPORT jboolean JNICALL Java_com_studio_salon_test_JvmHostTest_screenNotBlank(JNIEnv*, jclass) {
    engine::GLRenderer* gl = Director::instance().glRenderer();
    if (!gl) return false;
    engine::Image shot = gl->readScreen();
    // Looks at one pixel in 7 along both axes, about 1 in 49, which is quick and still hits a lit
    // patch of 7 x 7 px. An empty image skips the loops and counts as blank.
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = 0; x < shot.width(); x += 7) {
            engine::Color4B c = shot.pixel(x, y);
            // One channel above 16 is enough: (17, 0, 0) counts as lit, while (16, 16, 16) still
            // passes for black. Alpha is not looked at.
            if (c.r > 16 || c.g > 16 || c.b > 16) return true;
        }
    return false;
}

}  // extern "C"
