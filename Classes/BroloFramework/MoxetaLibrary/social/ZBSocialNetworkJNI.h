#pragma once
// The Java sharing host.
#include <jni.h>

#include <string>

#include "BroloFramework/MoxetaLibrary/JavaHost.h"

class ZBSocialNetworkJNI {
public:
    static ZBSocialNetworkJNI* getInstance();

    bool init(JNIEnv* env, jobject host);
    void shareWithImage(std::string path);
    // Host's thread: the result code of the last share.
    void onNetworkResult(int code);

private:
    ZBSocialNetworkJNI();
    JavaHost host_;
};
