// The entry points the host activity calls: the library-load hook and the native
// initialisation with the drawing surface's size, plus the frame and input calls of the
// host's renderer thread.
#include <jni.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "game/AppDelegate.h"
#include "game/Globals.h"
#include "game/Language.h"
#include "game/NativeEntry.h"
#include "platform/HostBridge.h"

using engine::Director;

namespace {
std::unique_ptr<AppDelegate>& application() {
    static std::unique_ptr<AppDelegate> app;
    return app;
}
}  // namespace

void NativeInit(int width, int height) {
    Director& director = Director::instance();
    if (!director.openGLView()) {
        director.sharedView().setFrameSize(static_cast<float>(width), static_cast<float>(height));
        director.startGraphics();
        // A phone changes screens without a stall, unless its host said otherwise.
        if (!director.streamingLoadsChosen()) director.setStreamingLoads(true);
        application() = std::make_unique<AppDelegate>();
        application()->run();
        return;
    }
    // The host made a new drawing context: everything on the GPU must be made again.
    director.restoreGraphics();
}

void NativeShutdown() {
    application().reset();
    ResetGlobals();
    ResetLanguage();
}

engine::Application* NativeApplication() { return application().get(); }

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    platform::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// Native methods of the host activity's renderer (com.studio.salon.SalonRenderer).
JNIEXPORT void JNICALL Java_com_studio_salon_SalonRenderer_nativeInit(JNIEnv*, jclass, jint w,
                                                                      jint h) {
    NativeInit(w, h);
}

namespace {
std::string Utf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return out;
}
}  // namespace

JNIEXPORT void JNICALL Java_com_studio_salon_SalonRenderer_nativeSetLanguages(JNIEnv* env, jclass,
                                                                              jobjectArray tags,
                                                                              jstring forced) {
    std::vector<std::string> preferred;
    // A device lists a handful; more says nothing the first few do not.
    const jsize count = tags ? std::min<jsize>(env->GetArrayLength(tags), 16) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto tag = static_cast<jstring>(env->GetObjectArrayElement(tags, i));
        if (std::string t = Utf8(env, tag); !t.empty()) preferred.push_back(std::move(t));
        if (tag) env->DeleteLocalRef(tag);
    }
    SetHostLanguages(std::move(preferred), Utf8(env, forced));
}

JNIEXPORT void JNICALL Java_com_studio_salon_SalonRenderer_nativeRender(JNIEnv*, jclass,
                                                                        jfloat dt) {
    Director::instance().mainLoop(dt);
}

JNIEXPORT void JNICALL Java_com_studio_salon_SalonRenderer_nativeTouch(JNIEnv*, jclass, jint phase,
                                                                       jint id, jfloat x,
                                                                       jfloat y) {
    if (phase < 0 || phase > 3) return;
    Director::instance().touchDispatcher().dispatch(static_cast<engine::TouchPhase>(phase),
                                                    {{id, {x, y}}});
}

JNIEXPORT void JNICALL Java_com_studio_salon_SalonRenderer_nativeBack(JNIEnv*, jclass) {
    Director::instance().keypadDispatcher().dispatchBack();
}

JNIEXPORT void JNICALL Java_com_studio_salon_SalonRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (application()) application()->applicationDidEnterBackground();
    Director::instance().graphicsEnteringBackground();
}

JNIEXPORT void JNICALL Java_com_studio_salon_SalonRenderer_nativeOnResume(JNIEnv*, jclass) {
    if (application()) application()->applicationWillEnterForeground();
}

}  // extern "C"
