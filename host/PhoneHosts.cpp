/*
 * Runs Java host classes in a JVM inside this process and lets script commands steer them.
 * startPhoneHosts goes first: it prepares the storage folder, starts the JVM, registers the hosts
 * and schedules the delivery of their answers. After that the commands call static methods of one
 * Java class through callPhone and takeTexts, sharing the environment and class kept in the
 * globals below. Java exceptions are reported as text on the given stream and do not by themselves
 * make a script command fail.
 */
#include "PhoneHosts.h"

#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "BroloFramework/MoxetaLibrary/JNIHelper.h"
#include "JavaVm.h"
#include "eng/Director.h"
#include "eng/Scheduler.h"

namespace host {
namespace {

const char* const kStorageFolder = "sdcard";
const char* const kPhoneClass = "catgame/host/Phone";
const char* const kAdsHostClass = "com/moxeta/library/ovik/ads/MXAdsManager";
// Registered in this order, as the phone's activity creates them.
const char* const kHostClasses[] = {
    kAdsHostClass,
    "com/moxeta/library/ovik/MXOvik",
    "com/common/android/systemfunction/ZBSystemFunction",
};

// Null until the JVM has started, which is how the rest of the code tells whether the hosts can be
// used. A JNIEnv belongs to one thread, so everything that uses it must run on the thread it was
// obtained for.
JNIEnv* g_env = nullptr;
jclass g_phone = nullptr;
jmethodID g_deliver = nullptr;
// The scheduler's update target of the delivery; only its address matters.
char g_deliveryTarget;

// Call this after a JNI call that can throw, before making another: most JNI functions must not be
// called with an exception pending. ExceptionDescribe prints the stack trace and also clears the
// exception, so the caller may carry on.
bool thrown(const char* where, std::ostream& err) {
    if (!g_env->ExceptionCheck()) return false;
    g_env->ExceptionDescribe();
    err << "catgame: the phone's Java host threw in " << where << "\n";
    return true;
}

jstring text(const std::string& value) { return g_env->NewStringUTF(value.c_str()); }

// The arguments must match the signature in number, order and type, since JNI reads each jvalue by
// what the signature says. A wrong name or signature shows up as an exception from the lookup, and
// the call is then skipped.
void callPhone(const char* method, const char* signature, std::ostream& err, std::initializer_list<jvalue> args) {
    jmethodID id = g_env->GetStaticMethodID(g_phone, method, signature);
    if (thrown(method, err)) return;
    g_env->CallStaticVoidMethodA(g_phone, id, args.begin());
    thrown(method, err);
}

jvalue flag(bool on) {
    jvalue v;
    v.z = on ? JNI_TRUE : JNI_FALSE;
    return v;
}

jvalue object(jobject o) {
    jvalue v;
    v.l = o;
    return v;
}

void callPhoneText(const char* method, const std::string& value, std::ostream& err) {
    jstring s = text(value);
    callPhone(method, "(Ljava/lang/String;)V", err, {object(s)});
    // Freed by hand, because a local reference otherwise lasts until native code returns to Java
    // or the thread detaches.
    g_env->DeleteLocalRef(s);
}

// Calls a static Java method that returns a string array and copies it out. An exception or a null
// array gives an empty list, so callers cannot tell those from nothing to report except by the
// message on err.
std::vector<std::string> takeTexts(const char* method, std::ostream& err) {
    std::vector<std::string> out;
    jmethodID id = g_env->GetStaticMethodID(g_phone, method, "()[Ljava/lang/String;");
    if (thrown(method, err)) return out;
    auto array = static_cast<jobjectArray>(g_env->CallStaticObjectMethod(g_phone, id));
    if (thrown(method, err) || array == nullptr) return out;
    const jsize n = g_env->GetArrayLength(array);
    for (jsize i = 0; i < n; ++i) {
        auto item = static_cast<jstring>(g_env->GetObjectArrayElement(array, i));
        out.push_back(JNIHelper::toStdString(g_env, item));
        // Dropped inside the loop so a long array does not pile up one local reference per
        // element.
        g_env->DeleteLocalRef(item);
    }
    g_env->DeleteLocalRef(array);
    return out;
}

// Builds one host with its no-argument constructor and calls its register method. Each lookup is
// checked before its result is used for the registration, and an exception from register itself
// also counts as failure.
bool registerHost(const char* className, std::ostream& err) {
    jclass cls = g_env->FindClass(className);
    if (thrown(className, err) || cls == nullptr) return false;
    jobject host = g_env->NewObject(cls, g_env->GetMethodID(cls, "<init>", "()V"));
    if (thrown(className, err)) return false;
    jmethodID registration = g_env->GetMethodID(cls, "register", "()V");
    if (thrown(className, err)) return false;
    // The bridge keeps its own global reference; this local one goes.
    g_env->CallVoidMethod(host, registration);
    const bool ok = !thrown(className, err);
    g_env->DeleteLocalRef(host);
    g_env->DeleteLocalRef(cls);
    return ok;
}

// The hosts' answers (a video's end, the store's rating result) arrive between frames, on a host thread,
// and reach the game through the bridges' hand-over to the engine's thread.
void deliverAnswers() {
    // Runs from the scheduler with no script stream at hand, so an exception goes to the JVM's own
    // error output and is cleared there, before the game's next JNI call.
    g_env->CallStaticVoidMethod(g_phone, g_deliver);
    if (g_env->ExceptionCheck()) g_env->ExceptionDescribe();
}

// Runs of one request asked again and again (a button checking every frame) print once, with a count.
void printCollapsed(const std::vector<std::string>& lines, const char* prefix, std::ostream& out) {
    for (size_t i = 0; i < lines.size();) {
        size_t j = i + 1;
        while (j < lines.size() && lines[j] == lines[i]) ++j;
        out << prefix << lines[i];
        if (j - i > 1) out << " (x" << (j - i) << ")";
        out << "\n";
        // Jumps to the start of the next run. Equal lines that are not neighbours stay apart: A,
        // A, B, A prints as A (x2), B, A.
        i = j;
    }
}

bool notRunning(std::ostream& out) {
    out << "  FAILED: the phone's hosts are not running (start with --hosts)\n";
    return false;
}

}  // namespace

std::string phoneStorageDir(const std::string& saveDir) { return saveDir + "/" + kStorageFolder; }

bool phoneHostsRunning() { return g_env != nullptr; }

// A second call returns at once, so neither the JVM nor the delivery is set up twice. The storage
// folder is made before the JVM starts, and a folder that already exists is no error.
bool startPhoneHosts(const std::string& saveDir, std::ostream& err) {
    if (g_env != nullptr) return true;
    if (std::string why = javavm::whyNotHere(); !why.empty()) {
        err << "catgame: cannot start the phone's hosts: " << why << "\n";
        return false;
    }
    const std::string storage = phoneStorageDir(saveDir);
    std::error_code ec;
    std::filesystem::create_directories(storage, ec);
    if (ec) {
        err << "catgame: cannot create the phone's storage " << storage << ": " << ec.message() << "\n";
        return false;
    }
    std::string error;
    JNIEnv* env = javavm::start(CATGAME_PHONE_HOSTS_JAR, CATGAME_GAME_LIBRARY, error);
    if (env == nullptr) {
        err << "catgame: cannot start the JVM for the phone's hosts: " << error << "\n";
        return false;
    }
    g_env = env;
    jclass phone = g_env->FindClass(kPhoneClass);
    if (thrown(kPhoneClass, err) || phone == nullptr) return false;
    // The class is used long after this function returns, so it needs a global reference; that
    // also keeps it loaded, which the stored method id depends on.
    g_phone = static_cast<jclass>(g_env->NewGlobalRef(phone));
    g_env->DeleteLocalRef(phone);
    g_deliver = g_env->GetStaticMethodID(g_phone, "deliver", "()V");
    if (thrown("deliver", err)) return false;
    // The path is handed over before any host is registered, so it is already in place when their
    // code first runs.
    callPhoneText("setSdCardPath", storage, err);
    for (const char* className : kHostClasses)
        if (!registerHost(className, err)) return false;
    // Scheduled last, because deliverAnswers uses both the class and the method id without
    // checking them.
    eng::Director::getInstance()->getScheduler()->scheduleUpdate(&g_deliveryTarget, 0, false,
                                                                 [](float) { deliverAnswers(); });
    return true;
}

// Looks at the first word of each line only: an indented "ads video ready" counts, while a line
// with "ads" as an argument does not. This needs no JVM, so it can decide whether to start one.
bool scriptNeedsPhoneHosts(const std::string& scriptText) {
    std::istringstream in(scriptText);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string command;
        if ((words >> command) && (command == "ads" || command == "switch")) return true;
    }
    return false;
}

void printPhoneCalls(std::ostream& out) {
    if (g_env == nullptr) return;
    printCollapsed(takeTexts("takeCalls", out), "  phone: ", out);
}

// Takes either no words, which lists what was asked of the ads host, or exactly two. False means
// the hosts are not running or the words are wrong; nothing is sent to Java in either case.
bool adsCommand(std::istringstream& args, std::ostream& out) {
    static const char* const kUsage = "  FAILED: usage: ads [video ready|none] [next watched|skipped|failed]\n";
    if (g_env == nullptr) return notRunning(out);
    std::string what, value, extra;
    if (!(args >> what)) {
        const std::vector<std::string> asked = takeTexts("takeAdsAsked", out);
        if (asked.empty()) out << "  ads: nothing asked\n";
        printCollapsed(asked, "  ads: ", out);
        return true;
    }
    if (!(args >> value) || (args >> extra)) {
        out << kUsage;
        return false;
    }
    if (what == "video" && (value == "ready" || value == "none")) {
        const bool ready = value == "ready";
        // The flag is set before videoLoaded is called, so a button checked again because of that
        // call finds the video ready. "none" only changes the flag and tells nobody.
        callPhone("setVideoReady", "(Z)V", out, {flag(ready)});
        // A screen on show re-checks its video button when a video has loaded.
        if (ready) {
            jclass ads = g_env->FindClass(kAdsHostClass);
            if (!thrown(kAdsHostClass, out) && ads != nullptr) {
                g_env->CallStaticVoidMethod(ads, g_env->GetStaticMethodID(ads, "videoLoaded", "()V"));
                thrown("videoLoaded", out);
                g_env->DeleteLocalRef(ads);
            }
        }
        return true;
    }
    if (what == "next" && (value == "watched" || value == "skipped" || value == "failed")) {
        callPhoneText("setNextEnd", value, out);
        return true;
    }
    out << kUsage;
    return false;
}

// Checks only the form of the line. The name goes to the Java side as typed, so an unknown one is
// not caught here.
bool switchCommand(std::istringstream& args, std::ostream& out) {
    if (g_env == nullptr) return notRunning(out);
    std::string name, value, extra;
    if (!(args >> name >> value) || (value != "on" && value != "off") || (args >> extra)) {
        out << "  FAILED: usage: switch NAME on|off\n";
        return false;
    }
    jstring s = text(name);
    callPhone("setSwitch", "(Ljava/lang/String;Z)V", out, {object(s), flag(value == "on")});
    g_env->DeleteLocalRef(s);
    return true;
}

}  // namespace host
