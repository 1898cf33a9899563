#include "BroloFramework/MoxetaLibrary/privacy/MXPrivacyManagerJNI.h"

namespace {

enum Method : size_t {
    kShowLoginPrivacyDialog,
    kShowPrivacyDetail,
    kShowUserProtocolDetail,
    kShowKidsPrivacyDetail,
    kShowKidsUserProtocolDetail,
};

std::vector<JavaMethod> privacyMethods() {
    return {
        {"showLoginPrivacyDialog", "()Z", "JNI get Java method _methodShowLoginPrivacyDialog Failed!"},
        {"showPrivacyDetail", "()V", "JNI get Java method _methodShowPrivacyDetail Failed!"},
        {"showUserProtocolDetail", "()V", "JNI get Java method _methodShowUserProtocolDetail Failed!"},
        {"showKidsPrivacyDetail", "()V", "JNI get Java method _methodShowKidsPrivacyDetail Failed!"},
        {"showKidsUserProtocolDetail", "()V", "JNI get Java method _methodShowKidsUserProtocolDetail Failed!"},
    };
}

}  // namespace

MXPrivacyManagerJNI::MXPrivacyManagerJNI() : host_(privacyMethods()) {}

MXPrivacyManagerJNI* MXPrivacyManagerJNI::getInstance() {
    static MXPrivacyManagerJNI* instance = new MXPrivacyManagerJNI();
    return instance;
}

bool MXPrivacyManagerJNI::init(JNIEnv* env, jobject host) {
    JNI_LOG("MXPrivacyManagerJNI::init");
    JNIHelper::getInstance()->init(env);
    return host_.attach(env, host, JavaHost::KeepObject::BeforeLookup, "initial JNI Privacy class Failed!",
                        "Cache JNI Privacy jobject Java Failed!");
}

bool MXPrivacyManagerJNI::showLoginPrivacyDialog() { return host_.callBoolean(kShowLoginPrivacyDialog, false); }

void MXPrivacyManagerJNI::showPrivacyDetail() { host_.callVoid(kShowPrivacyDetail); }

void MXPrivacyManagerJNI::showUserProtocolDetail() { host_.callVoid(kShowUserProtocolDetail); }

void MXPrivacyManagerJNI::showKidsPrivacyDetail() { host_.callVoid(kShowKidsPrivacyDetail); }

void MXPrivacyManagerJNI::showKidsUserProtocolDetail() { host_.callVoid(kShowKidsUserProtocolDetail); }

void MXPrivacyManagerJNI::setOnAcceptCallback(std::function<void()> callback) {
    std::lock_guard<std::mutex> lock(callbackMutex_);
    onAccept_ = std::move(callback);
}

void MXPrivacyManagerJNI::onAcceptPrivacy() {
    std::function<void()> callback;
    {
        // Taken out under the lock, so two acceptances cannot both run it.
        std::lock_guard<std::mutex> lock(callbackMutex_);
        callback.swap(onAccept_);
    }
    if (callback) callback();
}

extern "C" JNIEXPORT void JNICALL Java_com_moxeta_privacy_MXPrivacyManager_nativeInit(JNIEnv* env, jobject thiz) {
    MXPrivacyManagerJNI::getInstance()->init(env, thiz);
}

extern "C" JNIEXPORT void JNICALL Java_com_moxeta_privacy_MXPrivacyManager_onAcceptPrivacy(JNIEnv*, jobject) {
    MXPrivacyManagerJNI::getInstance()->onAcceptPrivacy();
}
