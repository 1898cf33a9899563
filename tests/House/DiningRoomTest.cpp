// The dining room: the shelf's order and paging, taps and drags on the slot, drops on the bowl, the
// tutorial's tap-first rule, and the shelf hidden while the cat sleeps.
#include "RoomsFixture.h"
#include "Care/FoodShop.h"
#include "Component/helper/DragSprite.h"
#include "GameData/FoodInfoManager.h"
#include "House/DiningRoomLayer.h"
#include "House/FoodItemNode.h"
#include "eng/EventListenerTouch.h"
#include "eng/ui/TextAtlas.h"
#include "support/StageQueries.h"

namespace housetest {
namespace {

using broloFramework::SceneType;

// Enters the dining room with foods already owned, touches the screen or calls the room's handlers
// directly, and reads the outcome from the food counts, the slot's FoodItemNode and the cat's
// eating state. The food manager and the cat's attributes are singletons that the open room also
// follows, so a count changed by a test reaches the slot without a refresh call. Needs and sleep
// are set before dining() so that the room opens in that state. A meal takes many frames, so a
// test that feeds twice must let the first one end in between.
class DiningRoomTest : public RoomsTest {
protected:
    static FoodInfoManager* foods() { return FoodInfoManager::getInstance(); }
    // Each food obtained a second after the one before.
    static void own(std::initializer_list<int> ids) {
        // The order of the ids is the order of age: own({20101, 20109, 20102}) makes 20102 the
        // newest. Naming an id twice adds a second unit of the same food.
        for (int id : ids) {
            plat::Clock::advance(1);
            foods()->updateOwnedFoodCount(id, 1);
        }
    }
    DiningRoomLayer* dining() {
        DiningRoomLayer* room = enter<DiningRoomLayer>(SceneType::SceneType_DiningRoom);
        EXPECT_TRUE(room);
        return room;
    }
    // Needs a FoodItemNode on stage, as the lookup is not checked. An emptied shelf still has one,
    // which answers 0.
    static int shown(DiningRoomLayer* room) { return testsupport::findOnStage<FoodItemNode>(room)->getFoodID(); }
    void page(DiningRoomLayer* room, const char* button) {
        tapAt(onScreen(room->findByName(button)));
    }
    eng::Vec2 slot(DiningRoomLayer* room) const { return onScreen(testsupport::findOnStage<FoodItemNode>(room)); }
    // Returns at once when the cat is not eating. The 600 frames are a ceiling, so a meal that
    // never ends fails a later check instead of hanging the run.
    void waitUntilFed() {
        for (int i = 0; i < 600 && cat()->getIsEating(); ++i) tick();
    }
};

TEST_F(DiningRoomTest, TheShelfShowsTheNewestFoodFirstAndPagesRoundBothWays) {
    own({20101, 20109, 20102});
    DiningRoomLayer* room = dining();
    EXPECT_EQ(shown(room), 20102);
    // The shelf stands as 20102, 20109, 20101. Three steps forward visit the other two and wrap to
    // 20102; the first step back wraps the other way, to 20101, and the next reaches 20109.
    const std::pair<const char*, int> kSteps[] = {
        {"btn_next", 20109}, {"btn_next", 20101}, {"btn_next", 20102}, {"btn_back", 20101}, {"btn_back", 20109}};
    for (const auto& [button, food] : kSteps) {
        page(room, button);
        EXPECT_EQ(shown(room), food) << button;
    }
    // One sound for each of the five steps, the two that wrap round included.
    EXPECT_EQ(effectCount("sounds/ui/page_turning.mp3"), 5);
    // A food bought meanwhile is shown at once.
    own({20201});
    // Paging had stopped at 20109, so the jump to 20201 comes from the purchase alone.
    EXPECT_EQ(shown(room), 20201);
}

TEST_F(DiningRoomTest, WithOneFoodPagingStaysSilentAndWithNoneTheSlotIsTheStoreButton) {
    own({20101});
    DiningRoomLayer* room = dining();
    page(room, "btn_next");
    page(room, "btn_back");
    EXPECT_EQ(shown(room), 20101);
    // With a single food a turned page would show the same food again, so the missing sound is
    // what proves that nothing was turned.
    EXPECT_EQ(effectCount("sounds/ui/page_turning.mp3"), 0);
    auto* number = testsupport::findOnStage<FoodItemNode>(room)->getLayout()->findByName<eng::ui::TextAtlas*>("number");
    // The count is written as a slash followed by the units owned.
    EXPECT_EQ(number->getString(), "/1");

    foods()->updateOwnedFoodCount(20101, -1);
    // Looked up again after the count changed, so the checks hold whether the room keeps its slot
    // node or builds a new one.
    FoodItemNode* item = testsupport::findOnStage<FoodItemNode>(room);
    EXPECT_EQ(item->getFoodID(), 0);
    EXPECT_TRUE(item->getLayout()->findByName("btn_foodstore")->isVisible());
    EXPECT_FALSE(item->getLayout()->findByName("food_icon")->isVisible());
    for (eng::Node* part : item->getChildren()) EXPECT_FALSE(testsupport::takesTouches(part)) << "an empty slot drags";
    // The store button opens the food store.
    tapAt(onScreen(item->getLayout()->findByName("btn_foodstore")));
    bool store = false;
    // Searches the whole running scene, since the store need not be a child of the room.
    eng::Director::getInstance()->getRunningScene()->walkInDrawOrder(
        [&](eng::Node* node) { store = store || dynamic_cast<FoodShop*>(node); });
    EXPECT_TRUE(store);
}

TEST_F(DiningRoomTest, ATapFeedsTheShownFoodAndTenPointsOfMovementStillCountAsATap) {
    setNeeds(60, 40, 60, 60);
    own({20101, 20102});
    DiningRoomLayer* room = dining();
    int reported = 0;
    room->setBaseOperationCallback([&] { ++reported; });
    const eng::Vec2 at = slot(room);
    // Four steps of 2.5 points add up to exactly 10, the longest movement that is still a tap.
    // Below, four of 2.75 make 11 and turn the same gesture into a drag.
    stroke(at, eng::Vec2(0, 2.5f), 4);
    EXPECT_EQ(foods()->getOwnedFoodCount(20102), 0);
    EXPECT_EQ(reported, 1);
    EXPECT_GT(RoleAttributeManager::getInstance()->getHunger(), 40);
    // The last unit gone, the shelf moves to the food that is left.
    EXPECT_EQ(shown(room), 20101);
    // Lets the meal end first, so that the unchanged count after the next stroke cannot be put
    // down to a cat that was still busy eating.
    waitUntilFed();

    // Past ten points it is a drag; let go away from the bowl, nothing is eaten.
    stroke(at, eng::Vec2(0, -2.75f), 4);
    // A drag given up leaves no sprite behind, costs no unit and is not reported: the callback
    // stays at the one call from the tap.
    EXPECT_FALSE(testsupport::findOnStage<DragSprite>(room));
    EXPECT_EQ(foods()->getOwnedFoodCount(20101), 1);
    EXPECT_EQ(reported, 1);
}

TEST_F(DiningRoomTest, AFoodDroppedOnTheBowlIsEatenAndADragShowsTheCountLessOne) {
    setNeeds(60, 40, 60, 60);
    own({20101, 20101});
    DiningRoomLayer* room = dining();
    auto* number = testsupport::findOnStage<FoodItemNode>(room)->getLayout()->findByName<eng::ui::TextAtlas*>("number");
    const eng::Vec2 from = slot(room);
    // Part way: the dragged food hangs on the finger and the slot shows one less.
    eng::input::touchBegin(0, from.x, from.y);
    tick();
    // Thirty points are well past the ten of a tap, so the drag sprite must exist right after this
    // move.
    eng::input::touchMove(0, from.x, from.y - 30);
    ASSERT_TRUE(testsupport::findOnStage<DragSprite>(room));
    EXPECT_EQ(testsupport::findOnStage<DragSprite>(room)->getLocalZOrder(), 101);
    EXPECT_EQ(number->getString(), "/1");
    // On to the visible bowl.
    const eng::Rect drawn = cat()->getRoleSpine()->getSlotBoundingBox("bowl_1");
    // The slot's box is in the room's coordinates while touches are in screen points, so the
    // middle of the bowl goes through the cat's camera first.
    const eng::Vec2 bowl = eng::findCameraForNode(cat())->project(eng::Vec2(drawn.getMidX(), drawn.getMidY()));
    eng::input::touchMove(0, bowl.x, bowl.y);
    // The sprite is gone while the finger is still down: reaching the bowl ends the drag, and
    // lifting the finger afterwards must not feed a second time.
    EXPECT_FALSE(testsupport::findOnStage<DragSprite>(room));
    eng::input::touchEnd(0, bowl.x, bowl.y);
    tick();
    EXPECT_EQ(foods()->getOwnedFoodCount(20101), 1);
    EXPECT_TRUE(cat()->getIsEating());
    // The text is the same as during the drag, but now it is the real count: two owned, one eaten.
    EXPECT_EQ(number->getString(), "/1");
}

TEST_F(DiningRoomTest, DuringTheTutorialTheFirstFeedingIsATapAndTheNextADrop) {
    // The three numbers are the units each feeding takes from the shelf; 0 means that the room
    // refused it.
    struct Case {
        const char* what;
        bool tutorial;
        bool tapFirst;  // else a drop first
        int eatenFirst, eatenSecondTap, eatenSecondDrop;
    };
    // In the tutorial a tap feeds once, the next tap is refused and a drop is taken, giving 1, 0,
    // 1. Starting with a drop gives 0, and the tap after it still counts as the first feeding,
    // hence 0, 1, 1. Outside the tutorial nothing is refused.
    const Case kCases[] = {{"tutorial, tap first", true, true, 1, 0, 1},
                           {"tutorial, drop first", true, false, 0, 1, 1},
                           {"after the tutorial", false, true, 1, 1, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        house = nullptr;
        setTutorialOver(true);
        setNeeds(60, 10, 60, 60);
        // A case eats three units at most, so with four owned a refusal cannot come from an empty
        // shelf.
        own({20101, 20101, 20101, 20101});
        DiningRoomLayer* room = dining();
        // Running from here on, without the first-start flow's own foods and overlay.
        setTutorialOver(!c.tutorial);
        // Gives the handler a sprite that already carries its food, without a finger or the bowl's
        // position, so that the tutorial's rule alone decides.
        auto drop = [&] {
            auto* sprite = DragSprite::create("content/food/20101.png");
            sprite->setItemID(20101);
            room->addChild(sprite);
            room->onDragFoodResponsed(sprite);
        };
        // Waits for the meal to end before counting, which also leaves the cat free for the
        // feeding after it.
        auto eaten = [&](const std::function<void()>& feed) {
            const int before = foods()->getOwnedFoodCount(20101);
            feed();
            waitUntilFed();
            return before - foods()->getOwnedFoodCount(20101);
        };
        auto tap = [&] { room->onItemClicked(testsupport::findOnStage<FoodItemNode>(room)); };
        // The two lambdas have different types, so one is wrapped in std::function to give the
        // conditional a common type.
        EXPECT_EQ(eaten(c.tapFirst ? std::function<void()>(tap) : drop), c.eatenFirst);
        EXPECT_EQ(eaten(tap), c.eatenSecondTap);
        EXPECT_EQ(eaten(drop), c.eatenSecondDrop);
        // One or two of the four units are left here; taking ten makes sure that the next case
        // does not start with leftovers.
        foods()->updateOwnedFoodCount(20101, -10);
    }
}

TEST_F(DiningRoomTest, WhileTheCatSleepsTheShelfIsHiddenAndTakesNoTouch) {
    setNeeds(60, 40, 60, 60);
    own({20101});
    RoleAttributeManager::getInstance()->setIsRoleSleeping(true);
    DiningRoomLayer* room = dining();
    EXPECT_FALSE(room->getRootNode()->isVisible());
    tapAt(slot(room));
    // The tap above may fail merely because the shelf is hidden. Calling the handler directly
    // shows that it refuses a sleeping cat by itself.
    room->onItemClicked(testsupport::findOnStage<FoodItemNode>(room));
    EXPECT_EQ(foods()->getOwnedFoodCount(20101), 1);
    // Rested, the cat wakes and the shelf comes back.
    RoleAttributeManager::getInstance()->changeSleepiness(100);
    // The room was not entered again, so it must notice the waking while it is open.
    EXPECT_TRUE(room->getRootNode()->isVisible());
}

TEST_F(DiningRoomTest, AFoodMissingFromTheCatalogueIsLeftOffTheShelfButKept) {
    // 99999 is obtained last and would be shown first if it were on the shelf, so seeing 20101
    // proves that it was left out.
    own({20101, 99999});
    DiningRoomLayer* room = dining();
    EXPECT_EQ(shown(room), 20101);
    page(room, "btn_next");
    EXPECT_EQ(shown(room), 20101) << "the only food on the shelf";
    EXPECT_EQ(foods()->getOwnedFoodCount(99999), 1);
    EXPECT_TRUE(logged("99999"));
}

}  // namespace
}  // namespace housetest
