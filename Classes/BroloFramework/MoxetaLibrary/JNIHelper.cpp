/*
 * Turns the VM stored by init into a JNI environment for whichever thread asks, and builds the
 * reference, class and string helpers on it. Until init has succeeded getJNIEnv returns null, and
 * the helpers that fetch their own environment return null or do nothing. Objects and classes
 * handed out are global references, which the caller must give back through deleteGlobalRef.
 */
#include "BroloFramework/MoxetaLibrary/JNIHelper.h"

std::atomic<JavaVM*> JNIHelper::stJavaVM{nullptr};

JNIHelper* JNIHelper::getInstance() {
    // Built once even when the host's thread and the engine's thread race; never freed.
    static JNIHelper* instance = new JNIHelper();
    return instance;
}

JNIHelper::~JNIHelper() { stJavaVM.store(nullptr); }

void JNIHelper::init(JNIEnv* env) {
    JavaVM* vm = nullptr;
    // On failure a VM stored earlier stays in place.
    if (env == nullptr || env->GetJavaVM(&vm) != JNI_OK || vm == nullptr) {
        JNI_LOG("get JavaVM Failed!");
        return;
    }
    stJavaVM.store(vm);
}

JNIEnv* JNIHelper::getJNIEnv() {
    JavaVM* vm = stJavaVM.load();
    if (vm == nullptr) return nullptr;
    JavaVMAttachArgs args;
    args.version = JNI_VERSION_1_6;
    args.name = const_cast<char*>("NativeThread");
    args.group = nullptr;
    JNIEnv* env = nullptr;
    // An attached thread gets its environment back; no thread is ever detached.
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    return env;
}

jobject JNIHelper::makeGlobalRef(JNIEnv* env, jobject local) {
    if (env == nullptr || local == nullptr) return nullptr;
    jobject global = env->NewGlobalRef(local);
    // The local goes even when NewGlobalRef returned null, so the caller must not use it again.
    env->DeleteLocalRef(local);
    return global;
}

// A local reference is valid only on its own thread, so call this on the thread that made it.
jobject JNIHelper::makeGlobalRef(jobject local) {
    if (local == nullptr) return nullptr;
    return makeGlobalRef(getJNIEnv(), local);
}

void JNIHelper::deleteGlobalRef(JNIEnv* env, jobject global) {
    if (env == nullptr || global == nullptr) return;
    env->DeleteGlobalRef(global);
}

void JNIHelper::deleteGlobalRef(jobject global) {
    if (global == nullptr) return;
    deleteGlobalRef(getJNIEnv(), global);
}

jobject JNIHelper::getJObject(jclass cls) {
    JNIEnv* env = getJNIEnv();
    if (env == nullptr || cls == nullptr) return nullptr;
    jobject local = env->AllocObject(cls);
    // AllocObject throws for an interface or an abstract class; that ends as null with nothing
    // left pending.
    if (clearException(env, "AllocObject")) return nullptr;
    return makeGlobalRef(env, local);
}

jclass JNIHelper::getJClass(const std::string& className) {
    JNIEnv* env = getJNIEnv();
    if (env == nullptr) return nullptr;
    jclass local = env->FindClass(className.c_str());
    // A failed FindClass leaves an exception pending, which has to be cleared before further JNI
    // calls.
    if (clearException(env, className.c_str()) || local == nullptr) {
        JNI_LOG("JNI find class %s Failed!", className.c_str());
        return nullptr;
    }
    return static_cast<jclass>(makeGlobalRef(env, local));
}

jobject JNIHelper::getJObject(const std::string& className) {
    jclass cls = getJClass(className);
    if (cls == nullptr) return nullptr;
    jobject object = getJObject(cls);
    // The object keeps its class loaded, so the class reference can go at once.
    deleteGlobalRef(cls);
    return object;
}

bool JNIHelper::clearException(JNIEnv* env, const char* where) {
    if (env == nullptr || !env->ExceptionCheck()) return false;
    JNI_LOG("Java exception in %s", where ? where : "");
    env->ExceptionDescribe();  // prints the stack and clears
    env->ExceptionClear();
    return true;
}

std::string JNIHelper::toStdString(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr) {
        clearException(env, "GetStringUTFChars");
        return {};
    }
    // Copied before the release, which invalidates chars.
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}
