/*
 * Runs one Java VM inside the test process and drives the Java hosts and a Java recorder class
 * through JNI. The first env() call starts the VM, and the helpers here reach Java through the
 * environment it returns. Tests create hosts as global references and call their methods by name
 * and signature, while the recorder lists what the hosts received and holds the answers they give
 * back. Java exceptions raised by these calls are reported as test failures. Work that a host
 * posts to the engine waits until runEngineQueue ticks the director.
 */
#include "JvmSupport.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <thread>

#include "BroloFramework/MoxetaLibrary/JNIHelper.h"
#include "JavaVm.h"
#include "eng/Director.h"
#include "eng/Scheduler.h"

namespace jvmtest {
namespace {

// Null means not started or failed to start, so env() tries again on its next call.
JavaVM* g_vm = nullptr;
// A JNIEnv belongs to one thread, so this one is valid only on the thread that started the VM.
JNIEnv* g_env = nullptr;

void startJvm() {
    std::string error;
    g_env = javavm::start(CATGAME_JNI_CLASSPATH, CATGAME_GAME_LIBRARY, error);
    if (g_env == nullptr || g_env->GetJavaVM(&g_vm) != JNI_OK) {
        ADD_FAILURE() << "the JVM did not start: " << error;
        g_vm = nullptr;
        g_env = nullptr;
    }
}

// Every test-side call into Java is checked, so a Java failure shows as a test failure.
bool failed(JNIEnv* e, const char* what) {
    if (!e->ExceptionCheck()) return false;
    // ExceptionDescribe prints the exception and also clears it; with one still pending, most
    // further JNI calls are not allowed.
    e->ExceptionDescribe();
    ADD_FAILURE() << "Java threw in " << what;
    return true;
}

jclass recorder() {
    // Looked up once and kept as a global reference, since a local one is not meant to be stored
    // across calls.
    static jclass cls = static_cast<jclass>(env()->NewGlobalRef(env()->FindClass("catgame/test/Recorder")));
    return cls;
}

std::vector<std::string> strings(const char* method) {
    JNIEnv* e = env();
    jmethodID id = e->GetStaticMethodID(recorder(), method, "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(e->CallStaticObjectMethod(recorder(), id));
    std::vector<std::string> out;
    if (failed(e, method)) return out;
    jsize n = e->GetArrayLength(array);
    for (jsize i = 0; i < n; ++i) {
        auto text = static_cast<jstring>(e->GetObjectArrayElement(array, i));
        if (failed(e, method)) break;
        out.push_back(JNIHelper::toStdString(e, text));
        // No Java frame returns here to free local references, so each string is released in its
        // own turn instead of piling up.
        e->DeleteLocalRef(text);
    }
    e->DeleteLocalRef(array);
    return out;
}

// The overload is chosen by b: null calls the one-string method, anything else the two-string one.
void callRecorder(const char* method, const std::string& a, const std::string* b) {
    JNIEnv* e = env();
    jstring first = e->NewStringUTF(a.c_str());
    if (b == nullptr) {
        e->CallStaticVoidMethod(recorder(), e->GetStaticMethodID(recorder(), method, "(Ljava/lang/String;)V"), first);
        failed(e, method);
    } else {
        jstring second = e->NewStringUTF(b->c_str());
        e->CallStaticVoidMethod(recorder(),
                                e->GetStaticMethodID(recorder(), method, "(Ljava/lang/String;Ljava/lang/String;)V"),
                                first, second);
        failed(e, method);
        e->DeleteLocalRef(second);
    }
    e->DeleteLocalRef(first);
}

}  // namespace

std::string whyNoJvm() { return javavm::whyNotHere(); }

JNIEnv* env() {
    if (g_vm == nullptr) startJvm();
    return g_env;
}

jobject newHost(const char* className) {
    JNIEnv* e = env();
    jclass cls = e->FindClass(className);
    if (cls == nullptr) {
        e->ExceptionDescribe();
        ADD_FAILURE() << "no host class " << className;
        return nullptr;
    }
    jobject local = e->NewObject(cls, e->GetMethodID(cls, "<init>", "()V"));
    if (failed(e, className)) return nullptr;
    // The local reference is traded for a global one that outlives this call; the caller must
    // delete it.
    jobject global = e->NewGlobalRef(local);
    e->DeleteLocalRef(local);
    e->DeleteLocalRef(cls);
    return global;
}

std::vector<jobject> registerHosts(std::initializer_list<const char*> classNames) {
    std::vector<jobject> hosts;
    for (const char* name : classNames) {
        jobject host = newHost(name);
        callHost(host, "register", "()V");
        hosts.push_back(host);
    }
    return hosts;
}

void releaseHosts(std::vector<jobject>& hosts) {
    for (jobject host : hosts) env()->DeleteGlobalRef(host);
    // Emptying the list makes a second release harmless.
    hosts.clear();
}

void callHost(jobject host, const char* method, const char* signature, ...) {
    JNIEnv* e = env();
    jclass cls = e->GetObjectClass(host);
    jmethodID id = e->GetMethodID(cls, method, signature);
    e->DeleteLocalRef(cls);
    // An unknown method leaves a pending NoSuchMethodError, which is reported here before the null
    // id could be used.
    if (failed(e, method)) return;
    ASSERT_NE(id, nullptr) << method;
    va_list args;
    va_start(args, signature);
    // The arguments go to Java unchecked, so their number and types must match the signature
    // string.
    e->CallVoidMethodV(host, id, args);
    va_end(args);
    failed(e, method);
}

std::vector<std::string> calls() { return strings("calls"); }
std::vector<std::string> threads() { return strings("threads"); }

void clear() {
    JNIEnv* e = env();
    e->CallStaticVoidMethod(recorder(), e->GetStaticMethodID(recorder(), "clear", "()V"));
    failed(e, "clear");
}

void answer(const std::string& method, const std::string& value) { callRecorder("answer", method, &value); }

void throwIn(const std::string& method) { callRecorder("throwIn", method, nullptr); }

void onNativeThread(const std::function<void()>& work) {
    std::thread thread([&]() {
        work();
        // The engine's thread never leaves the VM; a test thread that ends must.
        if (JavaVM* vm = JNIHelper::stJavaVM.load()) vm->DetachCurrentThread();
    });
    // The join comes before the return, so the thread may capture the work by reference.
    thread.join();
}

void runEngineQueue() { eng::Director::getInstance()->tick(); }

}  // namespace jvmtest
