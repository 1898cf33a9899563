#pragma once
// A real JVM in the test process, the Java hosts' records and answers, and the engine's loop for the
// events the hosts post.
#include <jni.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace jvmtest {

// Starts the JVM on first use; this thread stays attached as "main".
JNIEnv* env();
// Why the JVM cannot run in this process ("" when it can): under AddressSanitizer it needs the options
// that the build sets for these tests, so a bare run of the binary skips instead of crashing.
std::string whyNoJvm();

#define SKIP_WITHOUT_JVM()                                                   \
    do {                                                                     \
        std::string reason = ::jvmtest::whyNoJvm();                          \
        if (!reason.empty()) GTEST_SKIP() << reason;                         \
        ASSERT_NE(::jvmtest::env(), nullptr) << "the JVM did not start";     \
    } while (0)

// A new host object of the class ("com/moxeta/privacy/MXPrivacyManager"), as a global reference.
jobject newHost(const char* className);
// New hosts of the classes, each registered with the bridges ("register"), in the order given.
std::vector<jobject> registerHosts(std::initializer_list<const char*> classNames);
// Drops the global references registerHosts handed out.
void releaseHosts(std::vector<jobject>& hosts);
// Calls a void method of the host with Java arguments (the host's own helpers, such as "register").
void callHost(jobject host, const char* method, const char* signature, ...);
// What each host method received, "name(arg,arg)", in order, and the thread that received it.
std::vector<std::string> calls();
std::vector<std::string> threads();
void clear();
void answer(const std::string& method, const std::string& value);
void throwIn(const std::string& method);

// Runs the work on a thread of its own that is no Java thread; it is detached again at its end.
void onNativeThread(const std::function<void()>& work);

// One tick of the engine's loop, which runs the work posted to the engine's thread.
void runEngineQueue();

}  // namespace jvmtest
