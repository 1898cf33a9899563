// The living-room balloon: when it may show, its wait and rise, the drop sound, and the plain coins.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "Progression/LivingRoomRewardLayer.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "support/StoppedProcess.h"

namespace {

using progressiontest::PopupTest;

class LivingRoomRewardTest : public PopupTest {};

TEST_F(LivingRoomRewardTest, NoVideoNoBalloon) {
    eng::UserDefault::getInstance()->setBoolForKey("KEY_GAME_GUIDENCE", true);
    // A refused show has to leave both traces empty: no layer on the stage and a null shown()
    // pointer.
    LivingRoomRewardLayer::showInNode(scene());
    EXPECT_TRUE(onStage<LivingRoomRewardLayer>().empty());
    EXPECT_EQ(LivingRoomRewardLayer::shown(), nullptr);
}

TEST_F(LivingRoomRewardTest, TheBalloonWaitsThenRisesWithTheDropSoundOnTheWay) {
    const eng::Size screen = broloFramework::SCREEN_SIZE;
    // With a wait of 3 the checks run on one clock: at 2.9 the balloon has not moved, at 5.5 the
    // drop sound is still silent, by 5.8 it has played, and by 8.3 the balloon is at its upper
    // place.
    plat::Rng::script({2});  // randomI(1, 5) gives 3
    LivingRoomRewardLayer* layer = LivingRoomRewardLayer::create();
    ASSERT_TRUE(layer && layer->balloon());
    scene()->addChild(layer);
    effects();
    const eng::Vec2 start(screen.width - 200, -350);
    EXPECT_EQ(layer->balloon()->getPosition(), start);
    runFor(2.9);
    EXPECT_EQ(layer->balloon()->getPosition(), start) << "still waiting";
    runFor(2.6);
    EXPECT_FALSE(played(effects(), "sounds/ui/drop_line.mp3"));
    runFor(0.3);
    EXPECT_TRUE(played(effects(), "sounds/ui/drop_line.mp3"));
    runFor(2.5);
    EXPECT_EQ(layer->balloon()->getPosition(), eng::Vec2(screen.width - 200, screen.height - 350));
}

TEST_F(LivingRoomRewardTest, ThePlainButtonPaysAHundredAndTakesTheBalloonAway) {
    setPurse(0, 0);
    LivingRoomRewardLayer* layer = LivingRoomRewardLayer::create();
    ASSERT_TRUE(layer);
    scene()->addChild(layer);
    runFor(9);
    ASSERT_TRUE(tap("btn_get"));
    EXPECT_EQ(purse()->getGoldValue(), 100);
    EXPECT_TRUE(onStage<LivingRoomRewardLayer>().empty());
}

TEST_F(LivingRoomRewardTest, CoinsTheDiskRefusesAreNotShownAsReceivedAndTheBalloonStays) {
    setPurse(0, 0);
    LivingRoomRewardLayer* layer = LivingRoomRewardLayer::create();
    ASSERT_TRUE(layer);
    scene()->addChild(layer);
    runFor(9);
    // Overlays and log are emptied first, so a fly-in or a log line found below can only come from
    // the refused tap.
    GameUtils::resetOverlays();
    eng::clearLog();
    // Refusal starts at the first durable step and is lifted right after the tap, so the second
    // tap on the same balloon can store its coins.
    eng::durableSteps::refuseFromForTests(1);
    ASSERT_TRUE(tap("btn_get"));
    eng::durableSteps::refuseFromForTests(0);
    EXPECT_EQ(purse()->getGoldValue(), 0);
    EXPECT_EQ(onStage<LivingRoomRewardLayer>().size(), 1u);
    EXPECT_EQ(GameUtils::_tipNode, nullptr) << "no fly-in";
    EXPECT_TRUE(eng::logContains("the balloon's coins could not be stored"));
    ASSERT_TRUE(tap("btn_get"));
    EXPECT_TRUE(onStage<LivingRoomRewardLayer>().empty());
    // Reading the purse back from disk shows the coins were stored and not just held in memory;
    // 100 instead of 200 shows the refused tap left nothing behind.
    testsupport::restartFromDisk();
    EXPECT_EQ(purse()->getGoldValue(), 100);
}

}  // namespace
