/*
 * Sets up the progression popups with two registered Java hosts that say yes to each query, so a
 * test changes only the answers it is about. Ad events are fired on the Java host and followed by
 * one engine tick, so their effects are visible as soon as the helper returns. TearDown marks the
 * engine not ready before the hosts are released.
 */
#pragma once
// The progression popups over the Java ads host and the partner switches: the host's answers, and
// the load and reward events it fires.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManagerJNI.h"
#include "JvmSupport.h"
#include "Progression/PopupFixture.h"

namespace jvmtest {

using Calls = std::vector<std::string>;

class ProgressionVideo : public progressiontest::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        SKIP_WITHOUT_JVM();
        jvmtest::clear();
        hosts_ = jvmtest::registerHosts({"com/moxeta/library/ovik/ads/MXAdsManager", "com/moxeta/library/ovik/MXOvik"});
        ads_ = hosts_[0];
        ZBAdsManager::getInstance()->setBroloPrepared(true);
        jvmtest::clear();
        // Answers are set after the clear, which would drop them.
        answer(true, true, true, true);
        jvmtest::answer("showRewardedAds", "true");
    }
    void TearDown() override {
        ZBAdsManagerJNI::getInstance()->setEngineReady(false);
        jvmtest::releaseHosts(hosts_);
        PopupTest::TearDown();
    }
    static void answer(bool ready, bool tips, bool edition, bool on) {
        auto text = [](bool value) { return value ? "true" : "false"; };
        jvmtest::answer("isRewardAdsAvailable", text(ready));
        jvmtest::answer("needShowAdsTips", text(tips));
        jvmtest::answer("isAdsVersionPack", text(edition));
        jvmtest::answer("getSwitchState:incentive_ad_2", text(on));
    }
    void fireLoaded(int kind) {
        jvmtest::callHost(ads_, "fireLoaded", "(I)V", kind);
        jvmtest::runEngineQueue();
    }
    void fireRewarded(bool skipped, const char* placementName = "double") {
        jstring placement = jvmtest::env()->NewStringUTF(placementName);
        // The amount is fixed at 1, so tests vary only the placement and whether the video was
        // skipped.
        jvmtest::callHost(ads_, "fireRewarded", "(Ljava/lang/String;IZ)V", placement, 1, skipped ? JNI_TRUE : JNI_FALSE);
        // The tests run outside any Java frame, so nothing else would free this reference soon.
        jvmtest::env()->DeleteLocalRef(placement);
        jvmtest::runEngineQueue();
    }
    static bool doubleShown(eng::Node* popup) {
        eng::Node* button = popup->findByName("btn_double");
        // A popup without the button counts as not showing it.
        return button && button->isVisible();
    }
    static size_t count(const Calls& calls, const std::string& call) {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }
    std::vector<jobject> hosts_;
    jobject ads_ = nullptr;
};

}  // namespace jvmtest
