#include "platform/HostBridge.h"

#include <jni.h>

#include "engine/base/Log.h"
#include "platform/HostServices.h"

namespace platform {

namespace {

JavaVM*& storedVM() {
    static JavaVM* vm = nullptr;
    return vm;
}

// The frame thread may not be attached yet (a host may drive the game from its own thread).
JNIEnv* attachedEnv(JavaVM* vm) {
    JNIEnv* env = nullptr;
    jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (got == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
            return nullptr;
    } else if (got != JNI_OK) {
        return nullptr;
    }
    return env;
}

bool callJava(JavaVM* vm, const std::string& method) {
    JNIEnv* env = attachedEnv(vm);
    if (!env) {
        engine::warn("host: no Java environment for '%s'; request dropped", method.c_str());
        return false;
    }
    jclass host = env->FindClass(kHostClass);
    if (!host) {
        env->ExceptionClear();
        engine::warn("host: class %s not found; '%s' dropped", kHostClass, method.c_str());
        return false;
    }
    jmethodID id = env->GetStaticMethodID(host, method.c_str(), "()V");
    if (!id) {
        env->ExceptionClear();
        env->DeleteLocalRef(host);
        engine::warn("host: method %s.%s()V not found; request dropped", kHostClass,
                     method.c_str());
        return false;
    }
    env->CallStaticVoidMethod(host, id);
    // A throwing host method must not leave an exception pending in the game's thread.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        engine::warn("host: %s threw; ignored", method.c_str());
    }
    env->DeleteLocalRef(host);
    return true;
}

}  // namespace

void setJavaVM(JavaVM* vm) { storedVM() = vm; }
JavaVM* javaVM() { return storedVM(); }

// The Android host has its store; without a JVM the services say.
bool hostHasStore() {
    if (storedVM()) return true;
    HostServices* services = hostServices();
    return !services || services->hasStore();
}

bool callHost(const std::string& method) {
    if (JavaVM* vm = storedVM()) return callJava(vm, method);
    if (HostServices* services = hostServices()) {
        services->request(method);
        return true;
    }
    engine::log("host: no host for '%s'; request dropped", method.c_str());
    return false;
}

}  // namespace platform
