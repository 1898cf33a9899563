#include "BroloFramework/MoxetaLibrary/social/ZBSocialNetworkJNI.h"

#include "BroloFramework/MoxetaLibrary/social/ZBSocialNetwork.h"

namespace {
enum Method : size_t { kShareWithImage };
}

ZBSocialNetworkJNI::ZBSocialNetworkJNI()
    : host_({{"shareWithImage", "(Ljava/lang/String;)V", "JNI get Java method shareWithImage(String) Failed!"}}) {}

ZBSocialNetworkJNI* ZBSocialNetworkJNI::getInstance() {
    static ZBSocialNetworkJNI* instance = new ZBSocialNetworkJNI();
    return instance;
}

bool ZBSocialNetworkJNI::init(JNIEnv* env, jobject host) {
    JNIHelper::getInstance()->init(env);
    return host_.attach(env, host, JavaHost::KeepObject::BeforeLookup, "initial JNI SocialNetwork class Failed!",
                        "Cache JNI jobject Java Failed!");
}

void ZBSocialNetworkJNI::shareWithImage(std::string path) { host_.callVoid(kShareWithImage, path); }

void ZBSocialNetworkJNI::onNetworkResult(int code) {
    JNI_LOG("ZBSocialNetworkJNI::onNetworkResult");
    // A copy: a callback that clears itself while running must not destroy the call in progress.
    std::function<void(int)> callback = ZBSocialNetwork::getInstance()->getOnSocialNeworkResult();
    if (!callback) return;
    callback(code);
    JNI_LOG("ZBSocialNetworkJNI::onNetworkResult");
}

extern "C" JNIEXPORT void JNICALL Java_com_common_android_social_1network_SocialNetworkCenter_nativeInit(JNIEnv* env,
                                                                                                        jobject thiz) {
    ZBSocialNetworkJNI::getInstance()->init(env, thiz);
}

extern "C" JNIEXPORT void JNICALL
Java_com_common_android_social_1network_SocialNetworkCenter_nativeNetworkResult(JNIEnv*, jobject, jint code) {
    ZBSocialNetworkJNI::getInstance()->onNetworkResult(code);
}
