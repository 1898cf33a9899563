// The candy game's out-of-moves offer against the Java hosts: the queries that allow it, the day
// budget it respects, the exclusive hold of the ad events while it is on stage, and its three endings.
#include <gtest/gtest.h>

#include <string>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManagerJNI.h"
#include "JvmSupport.h"
#include "Scene/miniGame/Candy/AddGameStepLayer.h"
#include "Scene/Candy/CandyFixture.h"
#include "eng/ui/TapHarness.h"
#include "support/StageQueries.h"

namespace {

// Stands in for the house as an ordinary delegate and only counts the rewards that reach it.
struct Listener : MXAdsDelegate {
    int rewards = 0;
    void onAdsRewarded(int, std::string, int, bool) override { ++rewards; }
};

class CandyOffer : public candytest::CandyTest {
protected:
    void SetUp() override {
        CandyTest::SetUp();
        SKIP_WITHOUT_JVM();
        jvmtest::clear();
        // The order matters: reward() fires from hosts_[0], which has to be the ads host.
        hosts_ = jvmtest::registerHosts({"com/moxeta/library/ovik/ads/MXAdsManager", "com/moxeta/library/ovik/MXOvik",
                                         "com/common/android/systemfunction/ZBSystemFunction"});
        // Events that arrive before this are discarded, so without it a reward would never reach
        // the offer.
        ZBAdsManager::getInstance()->setBroloPrepared(true);
        // Every query starts out true, so an offer is allowed by default and a test changes only
        // the condition it is about.
        for (const char* query :
             {"isRewardAdsAvailable", "needShowAdsTips", "getSwitchState:incentive_ad_2", "checkNetworkAvailable"})
            jvmtest::answer(query, "true");
    }
    void TearDown() override {
        // house_ is a member of the fixture, so the manager has to let go of it before it is
        // destroyed, even if a test stops halfway.
        ZBAdsManager::getInstance()->removeDelegate(&house_);
        ZBAdsManagerJNI::getInstance()->setEngineReady(false);
        jvmtest::releaseHosts(hosts_);
        CandyTest::TearDown();
    }
    // Fires the reward from the host and drains the engine's queue at once, so its effects are in
    // place when this returns.
    void reward(bool skipped) {
        jvmtest::callHost(hosts_[0], "fireRewarded", "(Ljava/lang/String;IZ)V", jvmtest::env()->NewStringUTF("double"),
                          1, skipped ? JNI_TRUE : JNI_FALSE);
        jvmtest::runEngineQueue();
    }
    static eng::UserDefault* store() { return eng::UserDefault::getInstance(); }
    // A level out of moves, with its board at rest: the next update asks for the offer.
    void outOfMoves() {
        makeScene();
        startLevel();
        lay(filler());
        // Set after the board is laid. The wait that follows lasts at most 120 frames and ends as
        // soon as an offer or a result shows.
        scene_->setMovesLeft(0);
        // Flights of the opening cascade may still hold the update for a moment.
        for (int frame = 0; frame < 120 && !offer() && !result(); ++frame) director()->tick();
    }
    // Looks only among the scene's direct children and gives null when there is no offer, so it
    // serves both as a lookup and as a check for absence.
    AddGameStepLayer* offer() const {
        for (eng::Node* child : scene_->getChildren())
            if (auto* layer = dynamic_cast<AddGameStepLayer*>(child)) return layer;
        return nullptr;
    }

    std::vector<jobject> hosts_;
    Listener house_;
};

TEST_F(CandyOffer, IsMadeOnlyWhenTheVideoTheTipsTheSwitchTheNetworkAndTheBudgetAllow) {
    struct Case {
        const char* what;
        const char* falseAnswer;
        int count;
        bool made;
    };
    const Case cases[] = {
        {"everything holds", nullptr, 0, true},
        {"no video", "isRewardAdsAvailable", 0, false},
        {"no tips wanted", "needShowAdsTips", 0, false},
        {"switch off", "getSwitchState:incentive_ad_2", 0, false},
        {"no network", "checkNetworkAvailable", 0, false},
        {"21 videos today", nullptr, 21, false},
    };
    // Two days, or 172800 seconds, before the start time, so a stamp with this value belongs to a
    // day that is over.
    const std::string expired = std::to_string(testsupport::kStartSeconds - 2 * 86400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All four answers are set again in each pass, so a "false" from the previous case does
        // not carry over.
        for (const char* query :
             {"isRewardAdsAvailable", "needShowAdsTips", "getSwitchState:incentive_ad_2", "checkNetworkAvailable"})
            jvmtest::answer(query, query == std::string(c.falseAnswer ? c.falseAnswer : "") ? "false" : "true");
        // A count is only meaningful with a stamp from the same day: the case of 21 videos is
        // stamped with the start time, the others with the expired day.
        store()->setStringForKey("ONEDAY_CLICK_ADS_TIME_KEY", c.count ? std::to_string(testsupport::kStartSeconds) : expired);
        store()->setIntegerForKey("CLICK_ADS_COUNT_KEY", c.count);
        eng::RefPtr<AddGameStepLayer> made(AddGameStepLayer::create(false));
        EXPECT_EQ(made != nullptr, c.made);
        if (c.falseAnswer) {
            // Reading the budget on an expired stamp would renew it. An unchanged stamp therefore
            // shows that the host's queries come first and that one refusal ends the check.
            EXPECT_EQ(store()->getStringForKey("ONEDAY_CLICK_ADS_TIME_KEY", ""), expired) << "the budget is not read";
        }
    }
}

TEST_F(CandyOffer, AWatchedVideoAddsFiveMovesAndIsCountedWhileTheHouseHearsNothing) {
    // Added before the offer appears, so the offer has a delegate to set aside and later to give
    // back.
    ZBAdsManager::getInstance()->addDelegate(&house_);
    outOfMoves();
    ASSERT_NE(offer(), nullptr);
    ASSERT_TRUE(eng::test::tapNode("btn_watch"));
    reward(false);
    EXPECT_EQ(house_.rewards, 0) << "the offer held the events";
    EXPECT_EQ(offer(), nullptr);
    // The level had 0 moves left, so 0 + 5 gives 5.
    EXPECT_EQ(testsupport::reportedInt(*scene_, "candy_moves"), 5);
    EXPECT_EQ(store()->getIntegerForKey("CLICK_ADS_COUNT_KEY", 0), 1);
    EXPECT_TRUE(ZBAdsManager::getInstance()->hasDelegate(&house_)) << "given back";
    // A further second gives a late loss the time to show up.
    director()->runFor(1);
    EXPECT_EQ(result(), nullptr) << "the level goes on";
}

TEST_F(CandyOffer, ASkippedVideoOrTheCountdownsEndLosesTheLevelOnce) {
    for (bool skipped : {true, false}) {
        SCOPED_TRACE(skipped ? "skipped video" : "countdown");
        outOfMoves();
        ASSERT_NE(offer(), nullptr);
        if (skipped) {
            reward(true);
        } else {
            // Long enough for the countdown to run out without a tap or a reward.
            director()->runFor(6);
        }
        EXPECT_EQ(offer(), nullptr);
        EXPECT_NE(result(), nullptr) << "the level is lost";
        EXPECT_EQ(store()->getIntegerForKey("CLICK_ADS_COUNT_KEY", 0), 0);
        // The moves are still at 0, the very condition that brought the offer, so the level gets
        // time in which it could wrongly ask again.
        director()->runFor(1);
        EXPECT_EQ(offer(), nullptr) << "no second offer";
        scene_->removeFromParent();
        // Goes through a snapshot because each removal changes the child list. The result has to
        // go as well, so the second pass starts on an empty stage.
        for (eng::Node* child : scene()->getChildren().snapshot()) child->removeFromParent();
    }
}

}  // namespace
