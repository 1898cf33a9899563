// The house's rooms, need bars, buttons, first start and reactions.
#include "HouseFixture.h"
#include "BroloFramework/LayerBase/View/MXAlertView.h"
#include "GameData/FoodInfoManager.h"
#include "House/CatGameUILayer.h"
#include "House/GameBaseLayer.h"
#include "House/LivingRoomLayer.h"
#include "android/log.h"
#include "eng/EventListenerTouch.h"
#include "eng/Image.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/Text.h"
#include "eng/ui/Widget.h"
#include "support/StageQueries.h"

namespace housetest {
namespace {

using broloFramework::SceneType;

// Opens the house and checks its rooms, need bars, buttons and first start by what is visible on
// stage and where the cat and camera stand. Tests act through changePlace(), through press(),
// which taps a named widget and runs one frame, or through the cat's attribute manager, whose
// changes the house has to follow. State that is read on opening, such as the tutorial flag or a
// sleeping cat, is set before openHouse(). Animated changes need runFor() before their result can
// be seen.
bool shown(eng::Node* node) { return node && node->isVisible(); }

// The middle of a widget on screen (the UI keeps the default camera).
eng::Vec2 middleOf(eng::Node* node) {
    // Taken in the node's own space and then converted, so the position and scale of its parents
    // are accounted for.
    const eng::Size& s = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
}

class GameViewControllerTest : public HouseTest {
protected:
    // The named need bar must exist in the house, as its child is asked for without a check.
    eng::Node* light(const char* need) const { return find(need)->getChildByName("light"); }
    void press(const char* button) {
        eng::Node* node = find(button);
        // A failed ASSERT leaves press() but not the test that called it, so the button's name is
        // printed to tell which one was missing.
        ASSERT_TRUE(node) << button;
        eng::input::tap(middleOf(node));
        tick();
    }
};

TEST_F(GameViewControllerTest, EveryRoomPlacesTheCatAndSetsItsFlagsListenersAndHighlight) {
    struct Case {
        SceneType room;
        eng::Vec2 cat;
        bool houseTouches, catTouches, scrolls;
        const char* need;
        // Points to the cat's flag for the room; null for the living room, where none of the three
        // flags may be set.
        bool (Role::*flag)() const;
    };
    const Case kCases[] = {
        {SceneType::SceneType_BedRoom, {270, 600}, true, false, false, "sleepiness", &Role::getIsInBedRoom},
        {SceneType::SceneType_DiningRoom, {320, 330}, true, true, false, "hunger", &Role::getIsInDiningRoom},
        {SceneType::SceneType_BathRoom, {320, 330}, false, true, false, "cleaness", &Role::getIsInBathRoom},
        {SceneType::SceneType_LivingRoom, {320, 330}, true, false, true, "mood", nullptr},
    };
    // Begins in another room so that the living room is entered by a switch. The loop then starts
    // from the living room and ends with it, which makes each changePlace() a real change; a call
    // for the room already shown would do nothing.
    openHouse(SceneType::SceneType_DiningRoom);
    house->changePlace(SceneType::SceneType_LivingRoom);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.need);
        house->changePlace(c.room);
        tick();
        EXPECT_EQ(house->getCurrentSceneType(), c.room);
        EXPECT_TRUE(cat()->getPosition().equals(c.cat)) << cat()->getPositionX() << "," << cat()->getPositionY();
        EXPECT_EQ(houseTakesTouches(), c.houseTouches);
        EXPECT_EQ(testsupport::takesTouches(cat()), c.catTouches);
        EXPECT_EQ(scrolls(), c.scrolls);
        EXPECT_EQ(eng::findCameraForNode(cat())->getPositionX(), 0);
        // Walks all four bars, so that the light of the room left behind must be out as well as
        // the new one on.
        for (const char* need : {"mood", "hunger", "cleaness", "sleepiness"})
            EXPECT_EQ(shown(light(need)), std::string(need) == c.need) << need;
        // Compares the case's pointer with each getter: one of the three is expected true in the
        // bedroom, dining room and bathroom. Null equals none of them, so the living room expects
        // three times false.
        EXPECT_EQ(cat()->getIsInBedRoom(), c.flag == &Role::getIsInBedRoom);
        EXPECT_EQ(cat()->getIsInDiningRoom(), c.flag == &Role::getIsInDiningRoom);
        EXPECT_EQ(cat()->getIsInBathRoom(), c.flag == &Role::getIsInBathRoom);
        ASSERT_TRUE(testsupport::findOnStage<GameBaseLayer>(house.get()));
        EXPECT_EQ(testsupport::findOnStage<GameBaseLayer>(house.get())->getRole(), cat());
        EXPECT_EQ(testsupport::findOnStage<GameBaseLayer>(house.get())->getCameraMask(), static_cast<unsigned short>(eng::CameraFlag::USER2));
        EXPECT_EQ(find("game_root") != nullptr, c.room == SceneType::SceneType_LivingRoom);
    }
}

TEST_F(GameViewControllerTest, TheRoomShownAlreadyIsLeftAlone) {
    openHouse();
    // Moved away from 320, where entering the living room would put the cat. Still finding it at
    // 500 shows that the room was not set up a second time.
    cat()->setPosition(500, 330);
    GameBaseLayer* room = testsupport::findOnStage<GameBaseLayer>(house.get());
    house->changePlace(SceneType::SceneType_LivingRoom);
    EXPECT_EQ(testsupport::findOnStage<GameBaseLayer>(house.get()), room);
    EXPECT_FLOAT_EQ(cat()->getPositionX(), 500);
}

TEST_F(GameViewControllerTest, RoomSwitchEndsALiftOrAWalkCutShort) {
    openHouse();
    house->removeRequirementDialog();
    swipe({{500, 700}, {400, 700}, {300, 700}});
    const float released = cameraX();
    tick();
    // The finger is already up, so a camera that moves in this frame is moved by the fling.
    // Without this check the test could pass with nothing to interrupt.
    ASSERT_NE(cameraX(), released) << "a fling under way";
    // Both flags are set by hand, as they would stand if the switch came in the middle of a lift
    // or a walk.
    cat()->setIsInPickupStatus(true);
    cat()->setIsWalking(true);
    house->changePlace(SceneType::SceneType_DiningRoom);
    EXPECT_FALSE(cat()->getIsInPickupStatus());
    EXPECT_FALSE(cat()->getIsWalking());
    // A fling of the living room does not go on scrolling the next room.
    runFor(1);
    EXPECT_EQ(eng::findCameraForNode(cat())->getPositionX(), 0);
    // In the living room the cat walks after the camera once a glide ends; that walk must not
    // start in the dining room.
    EXPECT_FALSE(cat()->getIsWalking());
    // The house takes touches again.
    eng::Touch touch(0, eng::Vec2(100, 100));
    EXPECT_TRUE(house->touchBegan(&touch, nullptr));
    house->touchEnded(&touch, nullptr);
}

TEST_F(GameViewControllerTest, LivingRoomScalesAndIdlesTheCatOnEveryEntry) {
    openHouse();
    EXPECT_FLOAT_EQ(cat()->getScale(), 0.55f);
    house->changePlace(SceneType::SceneType_BedRoom);
    // Changed in between, so that 0.55 at the end can only come from entering the living room
    // again.
    cat()->setScale(1);
    house->changePlace(SceneType::SceneType_LivingRoom);
    tick();
    EXPECT_NE(testsupport::findOnStage<LivingRoomLayer>(house.get()), nullptr);
    EXPECT_FLOAT_EQ(cat()->getScale(), 0.55f);
    EXPECT_TRUE(cat()->getRoleSpine()->getCurrent(Role::kTrackIdle));
    EXPECT_EQ(cat()->getDirection(), Role::kFacingRight);
}

TEST_F(GameViewControllerTest, BaseOperationCallbackIsReturnedAsACopy) {
    eng::RefPtr<GameBaseLayer> room(GameBaseLayer::create());
    int first = 0, second = 0;
    room->setBaseOperationCallback([&] { ++first; });
    // The getter returns the callback by value, so replacing it later does not touch the one
    // already fetched: copy() still raises first, and second stays 0.
    GameBaseLayer::BaseOperationCallback copy = room->getBaseOperationCallback();
    room->setBaseOperationCallback([&] { ++second; });
    copy();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(GameViewControllerTest, ABarAt29ShowsTheWarningBackgroundAnd30TheNormalOne) {
    // The bar pictures are not shipped; stand-ins let the sprite take them.
    eng::Image::setStandInForMissing(true);
    openHouse();
    eng::Node* mood = find("mood");
    // Values on both sides of the limit: 29 is the last one with the warning picture, 30 the first
    // without it. updateProgress() is called on the bar itself, so the cat's mood is not changed.
    for (int value : {29, 30}) {
        house->updateProgress(mood, value);
        auto* background = dynamic_cast<eng::Sprite*>(mood->getChildByName("main_plan_bg_1"));
        EXPECT_EQ(background->getResourceName(), value == 29 ? "ui_public/main/sub/main_plan_bg2.png"
                                                             : "ui_public/main/sub/main_plan_bg.png");
        EXPECT_EQ(dynamic_cast<eng::ui::Text*>(mood->getChildByName("percent"))->getString(),
                  std::to_string(value) + "%");
    }
}

TEST_F(GameViewControllerTest, NeedBarsFollowTheCat) {
    openHouse();
    RoleAttributeManager::getInstance()->changeHunger(-35);
    // Nothing asks the house to redraw. The change of 35 takes hunger from 60 to 25, and the bar
    // has to pick that up itself.
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(find("hunger")->getChildByName("percent"))->getString(), "25%");
}

TEST_F(GameViewControllerTest, NeedButtonsSwitchRooms) {
    openHouse();
    // The living room comes last because the house opens there; pressed first, its button would
    // have nothing to switch.
    const std::pair<const char*, SceneType> kButtons[] = {{"btn_hunger", SceneType::SceneType_DiningRoom},
                                                          {"btn_cleaness", SceneType::SceneType_BathRoom},
                                                          {"btn_sleepiness", SceneType::SceneType_BedRoom},
                                                          {"btn_mood", SceneType::SceneType_LivingRoom}};
    for (const auto& [button, room] : kButtons) {
        press(button);
        EXPECT_EQ(house->getCurrentSceneType(), room) << button;
    }
}

TEST_F(GameViewControllerTest, StoreMenuFoldsOutAndBackOnlyOnceEachAnimationEnds) {
    openHouse();
    eng::Node* items = find("store_items");
    auto* store = dynamic_cast<eng::ui::Widget*>(find("btn_store"));
    EXPECT_FALSE(shown(items));
    press("btn_store");
    // A press during the animation would start the opposite one half way, so the button has to
    // stay untouchable until the menu has come to rest.
    EXPECT_FALSE(store->isTouchEnabled()) << "untouchable while it unfolds";
    runFor(0.5);
    EXPECT_TRUE(store->isTouchEnabled());
    EXPECT_TRUE(shown(items));
    press("btn_store");
    runFor(0.5);
    EXPECT_FALSE(shown(items));
    // A room switch folds an open menu at once.
    press("btn_store");
    runFor(0.5);
    house->changePlace(SceneType::SceneType_BedRoom);
    tick();
    // One frame after the switch, where folding by the button was given half a second: the room
    // change does not wait for the animation.
    EXPECT_FALSE(shown(items));
}

TEST_F(GameViewControllerTest, BackKeyAsksThePhoneAndIsConsumed) {
    openHouse();
    // True tells the caller that the key was dealt with here.
    EXPECT_TRUE(house->onBackKeyDown());
    bool asked = false;
    // The question is asked by the phone and not by a node on stage, so its trace is looked for in
    // the Android log.
    for (const auto& entry : eng::androidLogEntries())
        asked = asked || entry.text.find("popAlertDialog") != std::string::npos;
    EXPECT_TRUE(asked);
}

TEST_F(GameViewControllerTest, CourtyardWhileAsleepShowsTheAlertAndStays) {
    openHouse();
    RoleAttributeManager::getInstance()->setIsRoleSleeping(true);
    press("btn_courtyard");
    bool alert = false;
    // The alert is expected directly under the running scene and not inside the house, so find()
    // would miss it.
    for (eng::Node* child : eng::Director::getInstance()->getRunningScene()->getChildren())
        alert = alert || dynamic_cast<MXAlertView*>(child);
    EXPECT_TRUE(alert);
    EXPECT_EQ(house->getCurrentSceneType(), SceneType::SceneType_LivingRoom);
}

TEST_F(GameViewControllerTest, FirstStartPansInThenGrantsTheStarterFoods) {
    setTutorialOver(false);
    FoodInfoManager* foods = FoodInfoManager::getInstance();
    // Kept as a starting point, so the test asks for one more of each food, whatever was owned
    // before.
    const int before[] = {foods->getOwnedFoodCount(20109), foods->getOwnedFoodCount(20208)};
    openHouse();
    EXPECT_FALSE(shown(find("main_root")));
    EXPECT_FALSE(shown(find("button_store_root")));
    EXPECT_FALSE(shown(testsupport::findOnStage<CatGameUILayer>(house.get())));
    EXPECT_FALSE(scrolls());
    // 768 is the far end of the living room's scroll range; the first start pans from there back
    // to 0.
    EXPECT_NEAR(eng::findCameraForNode(cat())->getPositionX(), 768, 1);
    runFor(1.9);
    // The pan takes about two seconds. At 1.9 s no food may have been granted; 0.2 s later the
    // camera is at 0, the interface is back and both foods have arrived.
    EXPECT_EQ(foods->getOwnedFoodCount(20109), before[0]);
    runFor(0.2);
    EXPECT_EQ(eng::findCameraForNode(cat())->getPositionX(), 0);
    EXPECT_TRUE(shown(find("main_root")));
    EXPECT_EQ(foods->getOwnedFoodCount(20109), before[0] + 1);
    EXPECT_EQ(foods->getOwnedFoodCount(20208), before[1] + 1);
    EXPECT_TRUE(GuidanceController::getInstance()->isProgramGuiding());
}

TEST_F(GameViewControllerTest, FullSleepTakesTheSleepingHintAway) {
    RoleAttributeManager::getInstance()->setIsRoleSleeping(true);
    setNeeds(60, 60, 60, 90);
    openHouse();
    ASSERT_TRUE(find("zzz_root"));
    // 90 and 20 go past a full bar, which ends the sleep, and the hint has to go with it.
    RoleAttributeManager::getInstance()->changeSleepiness(20);
    EXPECT_EQ(find("zzz_root"), nullptr);
}

}  // namespace
}  // namespace housetest

namespace housetest {
namespace {

TEST_F(GameViewControllerTest, TwoStoreButtonsTappedWithinTheirPauseBothComeBack) {
    openHouse();
    press("btn_store");
    runFor(0.5);
    auto* ornament = dynamic_cast<eng::ui::Widget*>(find("btn_ornament"));
    auto* closet = dynamic_cast<eng::ui::Widget*>(find("btn_closet"));
    // The handler is called directly, because the first click already puts another scene over the
    // house and a second tap on the screen would not reach the closet button.
    house->onButtonClick(ornament, eng::ui::Widget::TouchEventType::ENDED);
    runFor(0.1);
    house->onButtonClick(closet, eng::ui::Widget::TouchEventType::ENDED);
    // Just 0.1 s after the first click both are disabled, so the two pauses overlap.
    EXPECT_FALSE(ornament->isEnabled());
    EXPECT_FALSE(closet->isEnabled());
    // Each pushed its scene (the decoration, then the dress); back in the house the pause runs out.
    eng::Director::getInstance()->popScene();
    runFor(0.05);
    eng::Director::getInstance()->popScene();
    runFor(0.25);
    // Each button needs its own way back: a pause that remembered the last button alone would
    // leave this one disabled for good.
    EXPECT_TRUE(ornament->isEnabled());
    EXPECT_TRUE(closet->isEnabled());
}

}  // namespace
}  // namespace housetest
