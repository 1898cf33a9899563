/*
 * Carries analytics calls from C++ to one Java object through JNI. Java calls nativeInit, which
 * hands the singleton an environment and the host object; the JavaHost member then works from the
 * method list given to its constructor, and each call picks its method by a Method value. Plain
 * calls leave argument conversion to JavaHost, while an event with parameters builds its Java
 * strings and HashMap here.
 */
#include "BroloFramework/MoxetaLibrary/analytics/AnalyticsJNI.h"

#include <cstring>

namespace {

// Positions in the list from analyticsMethods, so both must keep the same order: kSendEventWithMap
// is 1 and needs the HashMap overload as the second entry.
enum Method : size_t { kSendEvent, kSendEventWithMap, kSetDebugMode, kEndSession, kGetDebugMode };

std::vector<JavaMethod> analyticsMethods() {
    // The first two entries share a name; only the third argument in their signatures tells JNI
    // which overload is meant.
    return {
        {"sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         "JNI get Java method sendEvent(String, String) Failed!"},
        {"sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/util/HashMap;)V",
         "JNI get Java method sendEvent(String, HashMap) Failed!"},
        {"setDebugMode", "(Z)V", "JNI get Java method setDubugMode Failed!"},
        {"endSession", "()V", "JNI get Java method endSession Failed!"},
        {"getDebugMode", "()Z", "JNI get Java method getDebugMode Failed!"},
    };
}

// A Java string decoded by Java from the text's raw bytes, up to the first zero byte.
jobject javaStringFromBytes(JNIEnv* env, jclass stringClass, jmethodID fromBytes, const std::string& text) {
    // A text of five bytes with a zero as its third gives length 2. NewStringUTF would expect
    // modified UTF-8, which encodes characters beyond U+FFFF differently; the String(byte[])
    // constructor decodes ordinary bytes.
    jsize length = static_cast<jsize>(std::strlen(text.c_str()));
    jbyteArray bytes = env->NewByteArray(length);
    if (bytes == nullptr) return nullptr;
    env->SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(text.data()));
    jobject string = env->NewObject(stringClass, fromBytes, bytes);
    // Deleting a local reference is allowed with an exception pending, so the array is released
    // even when NewObject failed.
    env->DeleteLocalRef(bytes);
    return string;
}

// The classes and methods that building a java.util.HashMap of texts needs.
struct HashMapTools {
    jclass mapClass = nullptr;
    jclass stringClass = nullptr;
    jmethodID init = nullptr;
    jmethodID put = nullptr;
    jmethodID fromBytes = nullptr;

    // Stops at the first failure, leaving its exception pending for the caller to clear.
    bool load(JNIEnv* env) {
        mapClass = env->FindClass("java/util/HashMap");
        if (mapClass == nullptr) return false;
        init = env->GetMethodID(mapClass, "<init>", "()V");
        if (init == nullptr) return false;
        put = env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
        if (put == nullptr) return false;
        stringClass = env->FindClass("java/lang/String");
        if (stringClass == nullptr) return false;
        fromBytes = env->GetMethodID(stringClass, "<init>", "([B)V");
        return fromBytes != nullptr;
    }
    // Works after a partial load, since a class that was not reached is still null. Method IDs are
    // not references and need no release.
    void release(JNIEnv* env) {
        if (mapClass != nullptr) env->DeleteLocalRef(mapClass);
        if (stringClass != nullptr) env->DeleteLocalRef(stringClass);
    }
};

// The parameters in key order; null with an exception pending on failure.
jobject makeHashMap(JNIEnv* env, const std::map<std::string, std::string>& parameters) {
    HashMapTools tools;
    jobject map = tools.load(env) ? env->NewObject(tools.mapClass, tools.init) : nullptr;
    for (const auto& entry : parameters) {
        // JNI forbids calls such as NewByteArray while an exception is pending, so the loop ends
        // before touching Java again. A failed load or NewObject leaves map null and ends it on
        // the first pass.
        if (map == nullptr || env->ExceptionCheck()) break;
        jobject key = javaStringFromBytes(env, tools.stringClass, tools.fromBytes, entry.first);
        jobject value = key ? javaStringFromBytes(env, tools.stringClass, tools.fromBytes, entry.second) : nullptr;
        if (value != nullptr) {
            // put returns the value it replaced as a new local reference. Keys are unique in the
            // std::map, but two that differ only after a zero byte become the same Java string,
            // and the later value wins.
            jobject previous = env->CallObjectMethod(map, tools.put, key, value);
            if (previous != nullptr) env->DeleteLocalRef(previous);
        }
        // Released on every pass, so the number of live local references does not grow with the
        // number of parameters.
        if (key != nullptr) env->DeleteLocalRef(key);
        if (value != nullptr) env->DeleteLocalRef(value);
    }
    tools.release(env);
    // A failure on the last entry is not seen by the check at the top of the loop; a partly filled
    // map is discarded here.
    if (map != nullptr && env->ExceptionCheck()) {
        env->DeleteLocalRef(map);
        return nullptr;
    }
    return map;
}

}  // namespace

AnalyticsJNI::AnalyticsJNI() : host_(analyticsMethods()) {}

AnalyticsJNI* AnalyticsJNI::getInstance() {
    static AnalyticsJNI* instance = new AnalyticsJNI();
    return instance;
}

bool AnalyticsJNI::init(JNIEnv* env, jobject host) {
    JNI_LOG("AnalyticsJNI::init");
    JNIHelper::getInstance()->init(env);
    return host_.attach(env, host, JavaHost::KeepObject::BeforeLookup, "initial JNI Analytics class Failed!",
                        "Cache JNI Analytics jobject Java Failed!");
}

void AnalyticsJNI::sendEvent(std::string name, std::string value) {
    if (!host_.hasObject()) return;
    JNI_LOG("AnalyticsJNI::sendEvent(std::string eventName, std::string value)");
    host_.callVoid(kSendEvent, name, value, "");
}

void AnalyticsJNI::sendEvent(std::string name, std::string value, std::map<std::string, std::string> parameters) {
    JNI_LOG("AnalyticsJNI::sendEvent(std::string eventName, std::string value)2");
    host_.withMethod(kSendEventWithMap, [&](JNIEnv* env, jobject object, jmethodID method) {
        jstring javaName = env->NewStringUTF(name.c_str());
        // Each step runs only if the one before gave an object, so the Java method is called with
        // all three arguments or not at all.
        jstring javaValue = javaName ? env->NewStringUTF(value.c_str()) : nullptr;
        jobject map = javaValue ? makeHashMap(env, parameters) : nullptr;
        if (map != nullptr) env->CallVoidMethod(object, method, javaName, javaValue, map);
        if (map != nullptr) env->DeleteLocalRef(map);
        if (javaName != nullptr) env->DeleteLocalRef(javaName);
        if (javaValue != nullptr) env->DeleteLocalRef(javaValue);
    });
}

void AnalyticsJNI::setDebugMode(bool debug) { host_.callVoid(kSetDebugMode, debug); }

bool AnalyticsJNI::getDebugMode() { return host_.callBoolean(kGetDebugMode, false); }

void AnalyticsJNI::endSession() { host_.callVoid(kEndSession); }

extern "C" JNIEXPORT void JNICALL Java_com_moxeta_library_analyticssdk_ZBAnalytics_nativeInit(JNIEnv* env,
                                                                                            jobject thiz) {
    AnalyticsJNI::getInstance()->init(env, thiz);
}
