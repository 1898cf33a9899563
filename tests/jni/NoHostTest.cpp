// Every bridge before (or without) its host: the missing-host answers, and nothing reaches Java.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/moregame/ZBMGManager.h"
#include "BroloFramework/MoxetaLibrary/partner/PartnerSdkBridge.h"
#include "BroloFramework/MoxetaLibrary/privacy/MXPrivacyManager.h"
#include "BroloFramework/MoxetaLibrary/systemfunction/ZBSystemFunction.h"
#include "BroloFramework/MoxetaLibrary/JNIHelper.h"
#include "JvmSupport.h"
#include "eng/Log.h"

extern "C" {
// These are the entry points that Java normally calls, declared here so that a test can call them
// directly with a null host. JNI builds such names from package, class and method, so the odd
// spelling must match the Java side exactly.
void Java_com_moxeta_library_ovik_ads_MXAdsManager_navtiveInit(JNIEnv*, jobject);
void Java_com_moxeta_privacy_MXPrivacyManager_nativeInit(JNIEnv*, jobject);
void Java_com_common_android_systemfunction_ZBSystemFunction_nativeDestroy(JNIEnv*, jobject);
// In a JNI name "_1" stands for an underscore, so this belongs to the package social_network.
void Java_com_common_android_social_1network_SocialNetworkCenter_nativeInit(JNIEnv*, jobject);
void Java_com_moxeta_library_analyticssdk_ZBAnalytics_nativeInit(JNIEnv*, jobject);
void Java_com_moxeta_libvelmo_moregame_MXMoreGame_nativeInit(JNIEnv*, jobject);
void Java_com_moxeta_library_ovik_MXOvik_nativeInit(JNIEnv*, jobject);
}

namespace {

// One bridge question with its answer turned into text, so that bools, numbers and strings fit in
// one table and are compared in the same way.
struct Case {
    const char* what;
    std::function<std::string()> ask;
    const char* expected;
};

std::string text(bool b) { return b ? "true" : "false"; }

// The answers are not all "no": without a host the network counts as available and the device as a
// tablet. Numbers go through std::to_string, which prints a floating-point zero as "0.000000" and
// an integer zero as "0".
const Case kCases[] = {
    {"checkNetworkAvailable", [] { return text(ZBSystemFunction().checkNetworkAvailable()); }, "true"},
    {"isTablet", [] { return text(ZBSystemFunction().isTablet()); }, "true"},
    {"isMultipleTouchEnabled", [] { return text(ZBSystemFunction().isMultipleTouchEnabled()); }, "false"},
    {"densityScale", [] { return std::to_string(ZBSystemFunction().densityScale()); }, "0.000000"},
    {"listAssetFiles", [] { return std::to_string(ZBSystemFunction().listAssetFiles("ui")); }, "0"},
    {"getAppVersionString", [] { return ZBSystemFunction().getAppVersionString(); }, ""},
    {"getPackageName", [] { return ZBSystemFunction().getPackageName(); }, ""},
    {"getSDCardPath", [] { return ZBSystemFunction().getSDCardPath(); }, ""},
    {"showRewardAds", [] { return text(ZBAdsManager::getInstance()->showRewardAds("double")); }, "false"},
    {"isRewardAvailable", [] { return text(ZBAdsManager::getInstance()->isRewardAvailable("gift")); }, "false"},
    {"needShowAdsTips", [] { return text(ZBAdsManager::getInstance()->needShowAdsTips()); }, "false"},
    {"isAdsVersionPack", [] { return text(ZBAdsManager::isAdsVersionPack()); }, "false"},
    {"getDebugMode", [] { return text(ZBAnalysis::getInstance()->getDebugMode()); }, "false"},
    {"showLoginPrivacyDialog", [] { return text(MXPrivacyManager::getInstance()->showLoginPrivacyDialog(nullptr)); },
     "false"},
    {"getSwitchState", [] { return text(PartnerSdkBridge::getInstance()->getSwitchState(kSwitchIncentiveAd)); },
     "false"},
    {"showRatingntrance", [] { return text(PartnerSdkBridge::getInstance()->showRatingntrance()); }, "false"},
    {"hasMoreGame", [] { return text(ZBMGManager().hasMoreGame()); }, "false"},
    {"hasIntegralWall", [] { return text(ZBMGManager().hasIntegralWall()); }, "false"},
};

// A registration with a null host object fails and leaves each bridge without its host.
void dropEveryHost() {
    // env() starts the VM if there is none, so the first test calls this function only when a VM
    // already exists.
    JNIEnv* env = jvmtest::env();
    Java_com_moxeta_library_ovik_ads_MXAdsManager_navtiveInit(env, nullptr);
    Java_com_moxeta_privacy_MXPrivacyManager_nativeInit(env, nullptr);
    // This bridge is emptied through its destroy entry point, while the other six are emptied by a
    // failed registration.
    Java_com_common_android_systemfunction_ZBSystemFunction_nativeDestroy(env, nullptr);
    Java_com_common_android_social_1network_SocialNetworkCenter_nativeInit(env, nullptr);
    Java_com_moxeta_library_analyticssdk_ZBAnalytics_nativeInit(env, nullptr);
    Java_com_moxeta_libvelmo_moregame_MXMoreGame_nativeInit(env, nullptr);
    Java_com_moxeta_library_ovik_MXOvik_nativeInit(env, nullptr);
}

TEST(NoHost, EveryBridgeGivesItsMissingHostAnswer) {
    // Alone in its process no JVM exists yet, so no answer can have touched JNI.
    if (JNIHelper::stJavaVM.load() != nullptr) dropEveryHost();
    // The same table is asked whether or not a VM exists, so the answers may depend only on the
    // missing host.
    for (const auto& c : kCases) EXPECT_EQ(c.ask(), c.expected) << c.what;
}

TEST(NoHost, ANullHostAtRegistrationFailsWithTheClassMessage) {
    SKIP_WITHOUT_JVM();
    // Messages from earlier registrations would satisfy the search below, so the log is emptied
    // first.
    eng::clearAndroidLog();
    dropEveryHost();
    std::vector<std::string> lines;
    // Only entries with the bridges' own tag count; the same text logged under another tag would
    // not.
    for (const auto& entry : eng::androidLogEntries())
        if (entry.tag == "from jni") lines.push_back(entry.text);
    // Each message is searched for on its own, so their order and any further lines logged by the
    // other registrations do not matter.
    for (const char* message : {"initial JNI BannerAds class Failed!", "initial JNI SocialNetwork class Failed!",
                                "initial JNI Analytics class Failed!", "get MXMoreGameVelmoJNI class Failed!"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), message), lines.end()) << message;

    // From here on the record must stay empty, so calls left by earlier tests are dropped first.
    jvmtest::clear();
    // The VM is running now, so a bridge that kept an old host could reach Java and would be
    // caught by the final check.
    for (const auto& c : kCases) EXPECT_EQ(c.ask(), c.expected) << c.what;
    // These calls are made for their effect and their results are not looked at, so the empty
    // record is the only evidence that they stopped before Java.
    ZBAdsManager::getInstance()->showBannerAds("main");
    ZBAnalysis::getInstance()->sendEvent("Click_Food", "");
    MXPrivacyManager::getInstance()->showPrivacyDetail();
    PartnerSdkBridge::getInstance()->showUserCenter();
    ZBSystemFunction().popAlertDialog("a", "b");
    // This covers the whole table as well as the five calls above.
    EXPECT_TRUE(jvmtest::calls().empty());
}

}  // namespace
