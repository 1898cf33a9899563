#pragma once
// Keeps the Java VM and hands every bridge a JNI environment for the calling thread.
#include <android/log.h>
#include <jni.h>

#include <atomic>
#include <string>

class JNIHelper {
public:
    static JNIHelper* getInstance();
    virtual ~JNIHelper();
    // Stores the VM of whichever host registers first.
    virtual void init(JNIEnv* env);

    // Attaches the calling thread as "NativeThread" when it is not attached yet; null when that fails.
    JNIEnv* getJNIEnv();

    // Deletes the local reference it was given.
    jobject makeGlobalRef(JNIEnv* env, jobject local);
    jobject makeGlobalRef(jobject local);
    void deleteGlobalRef(JNIEnv* env, jobject global);
    void deleteGlobalRef(jobject global);

    // An instance of the class whose constructor never ran, as a global reference.
    jobject getJObject(jclass cls);
    // Class names in the form "java/lang/String"; null (and logged) when unknown.
    jclass getJClass(const std::string& className);
    jobject getJObject(const std::string& className);

    // Logs, describes and clears a pending Java exception; true when there was one.
    static bool clearException(JNIEnv* env, const char* where);
    // A null Java string reads as "".
    static std::string toStdString(JNIEnv* env, jstring text);

    // Written by the host's thread at registration, read by the engine's thread.
    static std::atomic<JavaVM*> stJavaVM;

private:
    JNIHelper() = default;
};

// The bridges' log: the Android log at error priority, tag "from jni".
#define JNI_LOG(...) __android_log_print(ANDROID_LOG_ERROR, "from jni", __VA_ARGS__)
