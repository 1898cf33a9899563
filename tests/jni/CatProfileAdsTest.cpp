// The cat profile's ads against the Java ads host: the "main" banner while the card is up, and one
// full-screen ad however often the card is told to close.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManagerJNI.h"
#include "Care/CatInfoLayer.h"
#include "JvmSupport.h"
#include "Care/CareFixture.h"

namespace {

using Calls = std::vector<std::string>;

class CatProfileAds : public caretest::CareTest {
protected:
    void SetUp() override {
        CareTest::SetUp();
        SKIP_WITHOUT_JVM();
        jvmtest::clear();
        host_ = jvmtest::newHost("com/moxeta/library/ovik/ads/MXAdsManager");
        jvmtest::callHost(host_, "register", "()V");
        ZBAdsManager::getInstance()->setBroloPrepared(true);
        // Cleared again after registering and opening the gate, so the counts below hold only what
        // the card itself asks for.
        jvmtest::clear();
    }
    void TearDown() override {
        ZBAdsManagerJNI::getInstance()->setEngineReady(false);
        // TearDown also runs when SetUp ended early, in which case host_ is still null.
        if (host_) jvmtest::env()->DeleteGlobalRef(host_);
        CareTest::TearDown();
    }
    // Compares the whole text, argument included, so a banner for another placement would not be
    // counted.
    static long count(const Calls& calls, const std::string& call) {
        return std::count(calls.begin(), calls.end(), call);
    }

    jobject host_ = nullptr;
};

TEST_F(CatProfileAds, TheBannerStaysWithTheCardAndItsCloseAsksOneFullAd) {
    CatInfoLayer::show();
    tick();
    ASSERT_EQ(onStage<CatInfoLayer>().size(), 1u);
    EXPECT_EQ(count(jvmtest::calls(), "showBannerAds(main)"), 1);

    ASSERT_TRUE(tap("btn_close"));
    // The second tap may find nothing to press, so its result is not checked; the direct close()
    // makes sure of a repeated request.
    tap("btn_close");
    onStage<CatInfoLayer>()[0]->close();
    EXPECT_EQ(count(jvmtest::calls(), "removeBannerAds()"), 0) << "the banner stays while \"out\" plays";
    // Lets the closing animation finish, after which the card is gone and the banner with it.
    runFor(1);
    ASSERT_TRUE(onStage<CatInfoLayer>().empty());
    const Calls calls = jvmtest::calls();
    // Three requests to close, one ad.
    EXPECT_EQ(count(calls, "showInterstitialAds(main)"), 1);
    EXPECT_EQ(count(calls, "removeBannerAds()"), 1);
}

}  // namespace
