#pragma once
// The partner SDK: remote on/off switches, the rating entrance, its user centre and more-games page.
#include <jni.h>

#include "BroloFramework/MoxetaLibrary/JavaHost.h"
#include "BroloFramework/SingleTon.h"

// Switches the game reads.
extern const char* const kSwitchIncentiveAd;
extern const char* const kSwitchLittleGame;
extern const char* const kSwitchMutualPush;

class PartnerSdkBridge : public SingleTon<PartnerSdkBridge> {
public:
    bool init(JNIEnv* env, jobject host);

    // Asked anew on every call; false without a host.
    bool getSwitchState(const char* name);
    bool showRatingntrance();
    void showUserCenter();
    void showChannelMoreGames();

private:
    friend class SingleTon<PartnerSdkBridge>;
    PartnerSdkBridge();
    // Destroyed at exit, when the VM may be gone: the host keeps its references.
    JavaHost host_;
};
