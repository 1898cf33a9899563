// The cat's requests: the draw, the one bubble with its 20 s removals, where it stands, its tap and
// the care that meets it.
#include "HouseFixture.h"
#include "House/GameBaseLayer.h"
#include "Role/SicknessManager.h"
#include "eng/Rng.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/Widget.h"
#include "support/StageQueries.h"

namespace housetest {
namespace {

using broloFramework::SceneType;
using Type = GameViewController::RequirementType;

// Follows a request from the draw to its end: by timeout, by a tap or by care in the right room.
// The house draws once when it opens and again by a 60 s timer, so needs and scripted draws that
// should shape the first bubble are set before openHouse. Tests that want their own draw open the
// quiet house and call the house directly. The bubble is found by its node name and its type is
// read from the house's reported state, which remains after the bubble has gone.
class CatRequestTest : public HouseTest {
protected:
    // The house with no bubble yet: the draw at creation is dropped.
    void openQuietHouse() {
        openHouse();
        house->removeRequirementDialog();
    }
    // Hands a finished touch to the house's handler, so the bubble need not be visible or under a
    // finger. A failed ASSERT ends this helper but not the test.
    void tapBubble() {
        ASSERT_TRUE(find("requirement_root"));
        auto* button = dynamic_cast<eng::ui::Widget*>(find("requirement_root")->findByName("btn_requirement"));
        ASSERT_TRUE(button);
        house->onDialogClick(button, eng::ui::Widget::TouchEventType::ENDED);
    }
};

TEST_F(CatRequestTest, TheDrawFollowsSicknessThenHungerSleepAndCleanlinessThenChance) {
    struct Case {
        int hunger, cleaness, sleepiness;
        bool sick;
        int r;  // the 1..100 draw, used only by a contented cat
        Type type;
    };
    // A need is low below 30, and the fixed order wins over the lowest value: hunger 29 beats
    // sleepiness 10, and sleepiness 29 beats cleanliness 10. With every need at 30 or more the
    // draw decides. 35 is the last for cooking, 55 for clothes and 65 for decoration, and from 66
    // up it is a mini game.
    const Case kCases[] = {
        {100, 100, 100, true, 1, GameViewController::kRequirementCure},
        {29, 60, 10, false, 1, GameViewController::kRequirementFood},
        {60, 10, 29, false, 1, GameViewController::kRequirementSleep},
        {60, 29, 30, false, 1, GameViewController::kRequirementBath},
        {30, 30, 30, false, 35, GameViewController::kRequirementCooking},
        {30, 30, 30, false, 36, GameViewController::kRequirementCourtyard},
        {60, 60, 60, false, 55, GameViewController::kRequirementClothes},
        {60, 60, 60, false, 65, GameViewController::kRequirementDecoration},
        {60, 60, 60, false, 66, GameViewController::kRequirementMiniGame},
        {60, 60, 60, false, 100, GameViewController::kRequirementMiniGame},
    };
    openQuietHouse();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.r);
        setNeeds(60, c.hunger, c.cleaness, c.sleepiness);
        SicknessManager* sickness = SicknessManager::getInstance();
        // The first case leaves the cat ill, and illness outranks every need, so without this
        // reset each later case would ask for a cure.
        sickness->resetSicknessStatus();
        if (c.sick) {
            plat::Rng::script({0});  // a cold
            sickness->randomSick();
        }
        ASSERT_EQ(sickness->isInIllStatus(), c.sick);
        // Scripted after the sickness, which takes a draw of its own. The value is one less than
        // r: 35 is scripted as 34.
        plat::Rng::script({c.r - 1L});
        house->randomCatRequirement(0);
        ASSERT_TRUE(find("requirement_root"));
        EXPECT_EQ(testsupport::reportedState(*house, "request"), std::to_string(c.type));
        // A standing bubble keeps its type, so the next case gets a fresh draw only once this one
        // is gone.
        house->removeRequirementDialog();
    }
}

TEST_F(CatRequestTest, NoBubbleBeforeTheTutorialEnds) {
    setTutorialOver(false);
    openHouse();
    // Long enough to cover both the draw at creation and the first one by the minute's timer.
    runFor(61);
    EXPECT_EQ(find("requirement_root"), nullptr);
    EXPECT_EQ(testsupport::reportedState(*house, "request"), std::to_string(GameViewController::kRequirementNone));
}

TEST_F(CatRequestTest, ABubbleKeepsItsTypeAndGoesWithTheEarliestOfItsRemovals) {
    plat::Rng::script({0});  // cooking
    openHouse();
    ASSERT_TRUE(find("requirement_root"));
    EXPECT_EQ(find("requirement_root")->getCameraMask(), static_cast<unsigned short>(eng::CameraFlag::USER2));
    runFor(10);
    // Hunger at 10 would make a fresh draw ask for food, so a request that still says cooking
    // shows that nothing was drawn again.
    setNeeds(60, 10, 60, 60);
    house->randomCatRequirement(0);  // queues a second removal only
    EXPECT_EQ(testsupport::reportedState(*house, "request"), std::to_string(GameViewController::kRequirementCooking));
    // The bubble stands at 19.9 s and is gone at 20.1 s. The second removal, queued at 10 s, would
    // fall due only at 30 s, so it does not extend the bubble's life.
    runFor(9.9);
    ASSERT_TRUE(find("requirement_root"));
    runFor(0.2);
    EXPECT_EQ(find("requirement_root"), nullptr);
    EXPECT_EQ(testsupport::reportedState(*house, "request"), std::to_string(GameViewController::kRequirementCooking)) << "the type outlives the bubble";
}

TEST_F(CatRequestTest, TheBubbleSitsAtTheEarAndHidesWhileTheCatWalksSleepsOrIsInTheBedroom) {
    openHouse();
    ASSERT_TRUE(find("requirement_root"));
    eng::SkeletonAnimation* spine = cat()->getRoleSpine();
    // Before its first frame a bubble already stands by the ear (the cat settles in that frame), so a
    // finger does not find it at the origin.
    eng::Rect ear = spine->getSlotBoundingBox("ear_1");
    eng::Vec2 at = find("requirement_root")->getPosition();
    // Only a rough distance is asked for here, because the ear itself still moves in the first
    // frame. After the tick the match has to be within 0.01.
    EXPECT_LT(at.distance(eng::Vec2(ear.getMinX(), ear.getMaxY())), 50);
    tick();
    ear = spine->getSlotBoundingBox("ear_1");
    at = find("requirement_root")->getPosition();
    EXPECT_NEAR(at.x, ear.getMinX(), 0.01);
    EXPECT_NEAR(at.y, ear.getMaxY(), 0.01);
    // One drawn later by the minute's timer stands exactly at the ear at once.
    house->removeRequirementDialog();
    house->showRequirementDialog(Type::kRequirementFood);
    ASSERT_TRUE(find("requirement_root"));
    at = find("requirement_root")->getPosition();
    EXPECT_NEAR(at.x, ear.getMinX(), 0.01);
    EXPECT_NEAR(at.y, ear.getMaxY(), 0.01);
    // Mirrored, the cat has its other ear on the bubble's side, so the anchor changes from ear_1
    // to ear_2. The corner used stays the left top one.
    spine->setFlippedX(true);
    tick();
    ear = spine->getSlotBoundingBox("ear_2");
    at = find("requirement_root")->getPosition();
    EXPECT_NEAR(at.x, ear.getMinX(), 0.01);
    EXPECT_NEAR(at.y, ear.getMaxY(), 0.01);
    // Checked while the cat is awake and standing still, so that the hiding below can be put down
    // to walking and sleeping.
    EXPECT_TRUE(find("requirement_root")->isVisible());
    cat()->setIsWalking(true);
    tick();
    EXPECT_FALSE(find("requirement_root")->isVisible());
    // Walking is ended first, so the second hiding is due to sleep alone.
    cat()->setIsWalking(false);
    RoleAttributeManager::getInstance()->setIsRoleSleeping(true);
    tick();
    EXPECT_FALSE(find("requirement_root")->isVisible());
}

TEST_F(CatRequestTest, ATappedCareBubbleTakesThePlayerToTheRoomAndStaysUntilTheCareIsDone) {
    setNeeds(60, 10, 60, 60);
    openHouse();
    ASSERT_EQ(testsupport::reportedState(*house, "request"), std::to_string(GameViewController::kRequirementFood));
    tapBubble();
    EXPECT_EQ(house->getCurrentSceneType(), SceneType::SceneType_DiningRoom);
    ASSERT_TRUE(find("requirement_root"));
    // Tapped again in the dining room itself: nothing changes.
    tapBubble();
    ASSERT_TRUE(find("requirement_root"));
    // The room's care action meets it: the bubble goes and the next draw is a full minute away.
    runFor(10);
    ASSERT_TRUE(find("requirement_root"));
    // Fetches the callback the house has given to the room and calls it, as a finished care action
    // would.
    testsupport::findOnStage<GameBaseLayer>(house.get())->getBaseOperationCallback()();
    EXPECT_EQ(find("requirement_root"), nullptr);
    // The wait counts from the care. Had it kept running from the opening, the next draw would
    // have come 50 s after the care, and the check below would find a bubble.
    runFor(59);
    EXPECT_EQ(find("requirement_root"), nullptr);
    runFor(1.1);
    EXPECT_TRUE(find("requirement_root"));
}

TEST_F(CatRequestTest, CareInAnotherRoomDoesNotMeetTheRequest) {
    setNeeds(60, 10, 60, 60);
    // Hunger at 10 asks for food, which belongs to the dining room. Care reported while the house
    // shows the bathroom therefore leaves the bubble alone.
    openHouse(SceneType::SceneType_BathRoom);
    house->catBaseOperationCallback();
    EXPECT_TRUE(find("requirement_root"));
}

TEST_F(CatRequestTest, AMiniGameBubbleTappedGoesAndTheNextComesAMinuteLater) {
    // 99 is the draw 100, the top of the mini game band. It is scripted before the house opens,
    // because the opening itself draws.
    plat::Rng::script({99});
    openHouse();
    ASSERT_EQ(testsupport::reportedState(*house, "request"), std::to_string(GameViewController::kRequirementMiniGame));
    runFor(10);
    tapBubble();
    // Unlike a care bubble, this one goes at the tap itself, with no room to visit first.
    EXPECT_EQ(find("requirement_root"), nullptr);
    // Reaches 69 s after the opening, past the point where a timer that had not been restarted
    // would have drawn.
    runFor(59);
    EXPECT_EQ(find("requirement_root"), nullptr) << "the 60 s wait started again at the tap";
    runFor(1.1);
    EXPECT_TRUE(find("requirement_root"));
}

}  // namespace
}  // namespace housetest
