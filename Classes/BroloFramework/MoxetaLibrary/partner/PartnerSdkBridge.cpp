/*
 * Connects the game to the partner SDK's Java object. nativeInit stores the VM and attaches the
 * object, after which the switch query, rating entrance, user centre and more-games page each map
 * to one Java method. The two questions return a bool from Java, and the two page calls return
 * nothing.
 */
#include "BroloFramework/MoxetaLibrary/partner/PartnerSdkBridge.h"

const char* const kSwitchIncentiveAd = "incentive_ad_2";
const char* const kSwitchLittleGame = "littlegame";
const char* const kSwitchMutualPush = "MutualPush";

namespace {

// Must follow the order of partnerMethods: kGetSwitchState is 3, the fourth entry, and the one
// that takes a string.
enum Method : size_t { kShowRatingentrance, kShowChannelMoreGames, kShowUserCenter, kGetSwitchState };

std::vector<JavaMethod> partnerMethods() {
    return {
        {"showRatingentrance", "()Z", "JNI get Java method showRatingentrance Failed!"},
        {"showChannelMoreGames", "()V", "JNI get Java method showChannelMoreGames Failed!"},
        {"showUserCenter", "()V", "JNI get Java method showUserCenter Failed!"},
        {"getSwitchState", "(Ljava/lang/String;)Z", "JNI get Java method getSwitchState Failed!"},
    };
}

}  // namespace

PartnerSdkBridge::PartnerSdkBridge() : host_(partnerMethods()) {}

bool PartnerSdkBridge::init(JNIEnv* env, jobject host) {
    JNIHelper::getInstance()->init(env);
    return host_.attach(env, host, JavaHost::KeepObject::BeforeLookup, "get MXOvik class Failed!",
                        "Cache JNI MXOvik jobject Failed!");
}

bool PartnerSdkBridge::getSwitchState(const char* name) { return host_.callBoolean(kGetSwitchState, false, name); }

// False also stands for a missing host, so callers cannot tell that from a false answer by Java.
bool PartnerSdkBridge::showRatingntrance() { return host_.callBoolean(kShowRatingentrance, false); }

void PartnerSdkBridge::showUserCenter() {
    // Leaves before the log line, so the log mentions the call only when a host is attached.
    if (!host_.hasObject()) return;
    JNI_LOG("JNI-------------->method_showUserCenter");
    host_.callVoid(kShowUserCenter);
}

void PartnerSdkBridge::showChannelMoreGames() {
    if (!host_.hasObject()) return;
    JNI_LOG("JNI-------------->method_showChannelMoreGames");
    host_.callVoid(kShowChannelMoreGames);
}

extern "C" JNIEXPORT void JNICALL Java_com_moxeta_library_ovik_MXOvik_nativeInit(JNIEnv* env, jobject thiz) {
    PartnerSdkBridge::getInstance()->init(env, thiz);
}
