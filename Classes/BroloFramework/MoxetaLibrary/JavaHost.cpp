/*
 * Registers a Java host and tears it down again, under two locks. registration_ covers a whole
 * attach or release, while mutex_ is taken only for each short read or write of the stored
 * references, so calls on the engine's thread don't wait for the method lookups.
 */
#include "BroloFramework/MoxetaLibrary/JavaHost.h"

bool JavaHost::attach(JNIEnv* env, jobject host, KeepObject keep, const char* noClassMessage,
                      const char* noObjectMessage, const char* keptMessage) {
    std::lock_guard<std::mutex> registration(registration_);
    // Runs before the checks, so a failed attach also drops the previous host.
    releaseReferences();
    if (env == nullptr || host == nullptr) {
        JNI_LOG("%s", noClassMessage);
        return false;
    }
    jclass cls = static_cast<jclass>(JNIHelper::getInstance()->makeGlobalRef(env, env->GetObjectClass(host)));
    if (cls == nullptr) {
        JNIHelper::clearException(env, "GetObjectClass");
        JNI_LOG("%s", noClassMessage);
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // This global reference keeps the class loaded, which the method ids depend on.
        class_ = cls;
    }

    auto keepObject = [&]() {
        jobject object = env->NewGlobalRef(host);
        if (object == nullptr) {
            JNIHelper::clearException(env, "NewGlobalRef");
            JNI_LOG("%s", noObjectMessage);
            return false;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            object_ = object;
        }
        if (keptMessage != nullptr) JNI_LOG("%s", keptMessage);
        return true;
    };

    // Kept before the lookup, the object survives a failure: with the third method missing, ids 0
    // and 1 still work. With AfterLookup a failure leaves no object, so no call runs.
    if (keep == KeepObject::BeforeLookup && !keepObject()) return false;
    for (size_t i = 0; i < methods_.size(); ++i) {
        jmethodID id = env->GetMethodID(cls, methods_[i].name, methods_[i].signature);
        if (id == nullptr) {
            // NoSuchMethodError stays pending otherwise and breaks the next JNI call.
            env->ExceptionClear();
            JNI_LOG("%s", methods_[i].missingMessage);
            return false;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        ids_[i] = id;
    }
    if (keep == KeepObject::AfterLookup && !keepObject()) return false;
    return true;
}

void JavaHost::release() {
    std::lock_guard<std::mutex> registration(registration_);
    releaseReferences();
}

// The caller must hold registration_; locking it here again would deadlock.
void JavaHost::releaseReferences() {
    jclass cls = nullptr;
    jobject object = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        cls = class_;
        object = object_;
        class_ = nullptr;
        object_ = nullptr;
        std::fill(ids_.begin(), ids_.end(), nullptr);
    }
    if (cls == nullptr && object == nullptr) return;
    JNIEnv* env = JNIHelper::getInstance()->getJNIEnv();
    JNIHelper::getInstance()->deleteGlobalRef(env, cls);
    JNIHelper::getInstance()->deleteGlobalRef(env, object);
}

// The answer can be outdated on return, so withMethod checks again under the lock.
bool JavaHost::hasObject() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return object_ != nullptr;
}

bool JavaHost::hasMethod(size_t index) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return object_ != nullptr && index < ids_.size() && ids_[index] != nullptr;
}
