#pragma once
// The Java privacy host and the accept callback, which runs at most once per stored callback.
#include <jni.h>

#include <functional>
#include <mutex>

#include "BroloFramework/MoxetaLibrary/JavaHost.h"

class MXPrivacyManagerJNI {
public:
    static MXPrivacyManagerJNI* getInstance();

    bool init(JNIEnv* env, jobject host);
    bool showLoginPrivacyDialog();
    void showPrivacyDetail();
    void showUserProtocolDetail();
    void showKidsPrivacyDetail();
    void showKidsUserProtocolDetail();
    void setOnAcceptCallback(std::function<void()> callback);
    // Host's thread.
    void onAcceptPrivacy();

private:
    MXPrivacyManagerJNI();
    JavaHost host_;
    std::mutex callbackMutex_;
    std::function<void()> onAccept_;
};
