// The bedroom: the light switch and its timers, the nest animations, and waking at full sleepiness.
#include "RoomsFixture.h"
#include "eng/Rng.h"
#include "House/BedRoomLayer.h"
#include "Journal/GuidanceController.h"
#include "Scene/miniGame/GameTipLayer.h"
#include "eng/Layer.h"
#include "eng/armature/Armature.h"
#include "eng/ui/CheckBox.h"
#include "support/StageQueries.h"

namespace housetest {
namespace {

using broloFramework::SceneType;

// Plays the bedroom through the house scene: a screen tap on the light switch, then time passed
// with runFor. The outcome is read from the colour layer over the room, the switch's selected
// state, the cat's sleeping flag and the picture on the window bone. The fourth value given to
// setNeeds is the sleepiness, and it decides whether the cat accepts the dark. Timed effects are
// checked just before and just after they fall due.
class BedRoomTest : public RoomsTest {
protected:
    BedRoomLayer* bedroom() {
        BedRoomLayer* room = enter<BedRoomLayer>(SceneType::SceneType_BedRoom);
        EXPECT_TRUE(room);
        return room;
    }
    // Taps the point where the switch stands on screen. The same call turns the light off and on
    // again, so what it does depends on the state before it.
    void pressLight(BedRoomLayer* room) {
        tapAt(onScreen(room->findByName(BedRoomLayer::kLightSwitch)));
    }
    // The box reads the other way round from what one might expect: selected means dark.
    static bool lightOff(BedRoomLayer* room) {
        return room->findByName<eng::ui::CheckBox*>(BedRoomLayer::kLightSwitch)->isSelected();
    }
    // The bone stays window_1 in light and dark, only its picture changes. The bone must be
    // showing a sprite, because the cast result is used unchecked.
    static std::string window(BedRoomLayer* room) {
        eng::Node* display = testsupport::findOnStage<eng::Armature>(room)->getBone("window_1")->getDisplayRenderNode();
        return dynamic_cast<eng::Sprite*>(display)->getResourceName();
    }
    // Looks at the room's direct children only, so a tip hung deeper in the tree would not count.
    static bool tipShown(BedRoomLayer* room) {
        for (eng::Node* child : room->getChildren())
            if (dynamic_cast<GameTipLayer*>(child)) return true;
        return false;
    }
};

TEST_F(BedRoomTest, TheLightOffDarkensTheRoomPutsTheCatToSleepAndOffersAGameASecondLater) {
    setNeeds(60, 60, 60, 40);
    BedRoomLayer* room = bedroom();
    int reported = 0;
    // Set after entry, so the count covers only what the switch reports from here on.
    room->setBaseOperationCallback([&] { ++reported; });
    EXPECT_EQ(window(room), "content/bedroom/window_1.png");

    pressLight(room);
    ASSERT_TRUE(testsupport::findOnStage<eng::LayerColor>(room));
    EXPECT_EQ(testsupport::findOnStage<eng::LayerColor>(room)->getOpacity(), 85);
    EXPECT_EQ(testsupport::findOnStage<eng::LayerColor>(room)->getLocalZOrder(), 99) << "below the room's layout at 100";
    EXPECT_TRUE(lightOff(room));
    EXPECT_EQ(window(room), "content/bedroom/window_2.png");
    EXPECT_TRUE(cat()->getIsRoleSleeping());
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(playing(), "40001 1cat_sleep_4");
    EXPECT_EQ(effectCount("sounds/ui/light_use_2.mp3"), 1);

    // 0.9 s and then 0.2 s more put the two checks at 0.9 s and 1.1 s, one on each side of the
    // one-second wait.
    runFor(0.9);
    EXPECT_FALSE(tipShown(room));
    runFor(0.2);
    EXPECT_TRUE(tipShown(room));
    // Fallen asleep, the cat loops its sleep on track 0.
    runFor(3);
    EXPECT_EQ(playing(), "0 1cat_sleep_5");
}

TEST_F(BedRoomTest, TheLightOnWithinASecondWakesTheCatAndShowsNoTip) {
    setNeeds(60, 60, 60, 40);
    BedRoomLayer* room = bedroom();
    pressLight(room);
    // Half a second is inside the wait for the tip, so the second press has to cancel a tip that
    // is still pending.
    runFor(0.5);
    pressLight(room);
    EXPECT_FALSE(testsupport::findOnStage<eng::LayerColor>(room));
    EXPECT_FALSE(lightOff(room));
    EXPECT_FALSE(cat()->getIsRoleSleeping());
    EXPECT_EQ(window(room), "content/bedroom/window_1.png");
    EXPECT_EQ(playing(), "40002 1cat_sleep_1");
    // Ends 2.5 s after the first press, well past the moment the cancelled tip would have come.
    runFor(2);
    EXPECT_FALSE(tipShown(room));
}

TEST_F(BedRoomTest, ARestedCatKeepsTheLightOnAndTheSwitchSpringsBack) {
    setNeeds(60, 60, 60, 100);
    BedRoomLayer* room = bedroom();
    pressLight(room);
    EXPECT_FALSE(lightOff(room));
    EXPECT_FALSE(testsupport::findOnStage<eng::LayerColor>(room));
    EXPECT_FALSE(cat()->getIsRoleSleeping());
    // The click is heard once even though the light stays on: the refusal does not silence the
    // switch, and its springing back adds no second sound.
    EXPECT_EQ(effectCount("sounds/ui/light_use_2.mp3"), 1);
}

TEST_F(BedRoomTest, FullSleepinessTurnsTheLightOnAndTheCatBackToItsNest) {
    setNeeds(60, 60, 60, 90);
    BedRoomLayer* room = bedroom();
    pressLight(room);
    // 90 + 20 goes past the full 100. No frame runs before the checks, so the light must come on
    // within this call and not on a later tick.
    RoleAttributeManager::getInstance()->changeSleepiness(20);
    EXPECT_FALSE(testsupport::findOnStage<eng::LayerColor>(room));
    EXPECT_FALSE(lightOff(room));
    EXPECT_EQ(playing(), "40002 1cat_sleep_1");
}

TEST_F(BedRoomTest, DuringATutorialTheGuidedSleepEndsThreeSecondsAfterTheLightGoesOut) {
    setNeeds(60, 60, 60, 40);
    BedRoomLayer* room = bedroom();
    GuidanceController::getInstance()->setProgramGuiding(true);
    pressLight(room);
    // The checks fall at 2.9 s and 3.1 s. Sleepiness is still 40 at the first and 100 at the
    // second, so it jumps at the end of the guided sleep and does not climb during it.
    runFor(2.9);
    EXPECT_EQ(RoleAttributeManager::getInstance()->getSleepiness(), 40);
    runFor(0.2);
    EXPECT_EQ(RoleAttributeManager::getInstance()->getSleepiness(), 100);
    EXPECT_FALSE(testsupport::findOnStage<eng::LayerColor>(room));
    // The flag sits on a singleton, not on the room, so it is switched back by hand once the
    // checks are done.
    GuidanceController::getInstance()->setProgramGuiding(false);
}

TEST_F(BedRoomTest, EnteringWithTheCatAsleepTurnsTheLightOffAndReportsIt) {
    setNeeds(60, 60, 60, 40);
    // The cat must be asleep before the room is entered; no switch is pressed here, so the
    // darkness can only come from the entry.
    RoleAttributeManager::getInstance()->setIsRoleSleeping(true);
    openHouse();
    house->removeRequirementDialog();
    house->changePlace(SceneType::SceneType_BedRoom);
    auto* room = testsupport::findOnStage<BedRoomLayer>(house.get());
    ASSERT_TRUE(room);
    EXPECT_TRUE(testsupport::findOnStage<eng::LayerColor>(room));
    EXPECT_TRUE(lightOff(room));
    // The tip comes with the room itself.
    EXPECT_TRUE(tipShown(room));
}

// r is a draw from 1 to 10, and the cases sit on the edges of its bands: up to 4 gives
// cat_sleep_2, 5 to 8 gives cat_sleep_1, 9 and 10 give cat_sleep_3. That last band needs a
// sleepiness below 20: with r at 10, 19 gets cat_sleep_3 and 20 falls back to cat_sleep_1.
TEST_F(BedRoomTest, NestAnimationsFollowTheDrawAndCatSleep3OnlyForATiredCat) {
    struct Case {
        int r, sleepiness;
        const char* next;
    };
    const Case kCases[] = {{1, 60, "1cat_sleep_2"},  {4, 60, "1cat_sleep_2"}, {5, 60, "1cat_sleep_1"},
                           {8, 19, "1cat_sleep_1"},  {9, 19, "1cat_sleep_3"}, {10, 19, "1cat_sleep_3"},
                           {10, 20, "1cat_sleep_1"}};
    BedRoomLayer* room = bedroom();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.r);
        RoleAttributeManager::getInstance()->setSleepiness(c.sleepiness);
        // The scripted value is one less than the draw, so r = 9 is scripted as 8.
        plat::Rng::script({c.r - 1L});
        // Calling the end handler directly picks the next animation at once, without waiting for
        // one to play out.
        room->onSpineAnimationEnd(BedRoomLayer::kNestAnimation, 1);
        EXPECT_EQ(playing(), std::string("40002 ") + c.next);
    }
}

TEST_F(BedRoomTest, LeavingHidesTheNestAndTakesTheTipAway) {
    setNeeds(60, 60, 60, 40);
    BedRoomLayer* room = bedroom();
    eng::SkeletonAnimation* spine = cat()->getRoleSpine();
    EXPECT_EQ(spine->findSlot("nest_1")->color.a, 1);
    pressLight(room);
    runFor(1.1);
    ASSERT_TRUE(testsupport::findOnStage<GameTipLayer>(scene()));
    // This reference keeps the tip alive after the room lets it go, so its parent can still be
    // asked for below.
    eng::RefPtr<GameTipLayer> tip(testsupport::findOnStage<GameTipLayer>(scene()));
    house->changePlace(SceneType::SceneType_LivingRoom);
    EXPECT_FALSE(tip->getParent());
    // The nest is drawn by slots of the cat's own skeleton, which outlives the room. Left visible,
    // they would follow the cat into the living room.
    EXPECT_EQ(spine->findSlot("nest_1")->color.a, 0);
    EXPECT_EQ(spine->findSlot("nest_2")->color.a, 0);
}

}  // namespace
}  // namespace housetest
