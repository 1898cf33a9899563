#pragma once
// The Java half of one bridge: the host object, its class and its method ids, shared between the
// host's thread (registration) and the engine's thread (calls). Every call runs on a local reference
// taken under the lock, so a registration or teardown on the other thread cannot pull the object away
// mid-call, and every pending Java exception is cleared and counts as a failed call.
#include <jni.h>

#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "BroloFramework/MoxetaLibrary/JNIHelper.h"

struct JavaMethod {
    const char* name;
    const char* signature;
    const char* missingMessage;
};

class JavaHost {
public:
    // Where the host object is kept: before the method lookups or only once all were found.
    enum class KeepObject { BeforeLookup, AfterLookup };

    explicit JavaHost(std::vector<JavaMethod> methods) : methods_(std::move(methods)), ids_(methods_.size()) {}
    // Leaves the references alone: at exit the VM may already be gone.
    ~JavaHost() = default;
    JavaHost(const JavaHost&) = delete;
    JavaHost& operator=(const JavaHost&) = delete;

    // Looks everything up again and replaces what was stored; the first missing method logs its message
    // and ends the lookup with false, leaving the later ones unset. keptMessage, when given, is logged
    // once the object is kept.
    bool attach(JNIEnv* env, jobject host, KeepObject keep, const char* noClassMessage, const char* noObjectMessage,
                const char* keptMessage = nullptr);
    // Drops the object, the class and every method id.
    void release();

    bool hasObject() const;
    bool hasMethod(size_t index) const;

    // Runs call(env, object, method) when the object and that method are there; false when the host is
    // missing or the call left a Java exception (which is logged and cleared).
    template <class F>
    bool withMethod(size_t index, F&& call) {
        JNIEnv* env = nullptr;
        jobject object = nullptr;
        jmethodID method = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (object_ == nullptr || index >= ids_.size() || ids_[index] == nullptr) return false;
            env = JNIHelper::getInstance()->getJNIEnv();
            if (env == nullptr) return false;
            object = env->NewLocalRef(object_);
            method = ids_[index];
        }
        if (object == nullptr) return false;
        call(env, object, method);
        bool thrown = JNIHelper::clearException(env, methods_[index].name);
        env->DeleteLocalRef(object);
        return !thrown;
    }

    template <class... A>
    bool callVoid(size_t index, const A&... args) {
        return invoke(index, [](JNIEnv* env, jobject o, jmethodID m, const jvalue* v) { env->CallVoidMethodA(o, m, v); },
                      args...);
    }
    // A Java boolean is true only when it is JNI_TRUE.
    template <class... A>
    bool callBoolean(size_t index, bool missing, const A&... args) {
        jboolean result = JNI_FALSE;
        bool ok = invoke(index, [&](JNIEnv* env, jobject o, jmethodID m, const jvalue* v) {
            result = env->CallBooleanMethodA(o, m, v);
        }, args...);
        return ok ? result == JNI_TRUE : missing;
    }
    template <class... A>
    int callInt(size_t index, int missing, const A&... args) {
        jint result = 0;
        bool ok = invoke(index, [&](JNIEnv* env, jobject o, jmethodID m, const jvalue* v) {
            result = env->CallIntMethodA(o, m, v);
        }, args...);
        return ok ? static_cast<int>(result) : missing;
    }
    template <class... A>
    float callFloat(size_t index, float missing, const A&... args) {
        jfloat result = 0.0f;
        bool ok = invoke(index, [&](JNIEnv* env, jobject o, jmethodID m, const jvalue* v) {
            result = env->CallFloatMethodA(o, m, v);
        }, args...);
        return ok ? static_cast<float>(result) : missing;
    }
    // A null Java string, a missing host and a failed call all read as "".
    template <class... A>
    std::string callString(size_t index, const A&... args) {
        std::string result;
        invoke(index, [&](JNIEnv* env, jobject o, jmethodID m, const jvalue* v) {
            jobject text = env->CallObjectMethodA(o, m, v);
            if (env->ExceptionCheck()) return;
            result = JNIHelper::toStdString(env, static_cast<jstring>(text));
            if (text != nullptr) env->DeleteLocalRef(text);
        }, args...);
        return result;
    }

private:
    // Java arguments for one call; the strings made here are deleted with it.
    class Arguments {
    public:
        explicit Arguments(JNIEnv* env) : env_(env) {}
        ~Arguments() {
            for (jobject local : locals_) env_->DeleteLocalRef(local);
        }
        Arguments(const Arguments&) = delete;
        Arguments& operator=(const Arguments&) = delete;

        jvalue make(bool v) { jvalue j; j.z = v ? JNI_TRUE : JNI_FALSE; return j; }
        jvalue make(int v) { jvalue j; j.i = v; return j; }
        jvalue make(float v) { jvalue j; j.f = v; return j; }
        jvalue make(const std::string& v) { return text(v.c_str()); }
        jvalue make(const char* v) { return text(v != nullptr ? v : ""); }

    private:
        jvalue text(const char* v) {
            jstring s = env_->NewStringUTF(v);
            if (s != nullptr) locals_.push_back(s);
            jvalue j;
            j.l = s;
            return j;
        }
        JNIEnv* env_;
        std::vector<jobject> locals_;
    };

    template <class F, class... A>
    bool invoke(size_t index, F&& call, const A&... args) {
        return withMethod(index, [&](JNIEnv* env, jobject object, jmethodID method) {
            Arguments arguments(env);
            jvalue values[sizeof...(A) + 1] = {arguments.make(args)..., jvalue{}};
            // A string that could not be made leaves an exception pending: no call then.
            if (env->ExceptionCheck()) return;
            call(env, object, method, values);
        });
    }

    void releaseReferences();

    // Held through a whole registration or teardown, so two host threads registering at once cannot
    // pair one host's object with the other's method ids or leak a reference.
    std::mutex registration_;
    mutable std::mutex mutex_;
    std::vector<JavaMethod> methods_;
    jclass class_ = nullptr;
    jobject object_ = nullptr;
    std::vector<jmethodID> ids_;
};
