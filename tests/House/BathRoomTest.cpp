// The bathroom: droppings from the counts, the sponge's gains and bubbles, the shower's washing and
// cleaning, the coin rewards, and the droppings' own taps.
#include "RoomsFixture.h"
#include "eng/Rng.h"
#include "Component/helper/DragSprite.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "eng/DurableSteps.h"
#include "support/StoppedProcess.h"
#include "GameData/VirtualCurrencyManager.h"
#include "House/BathRoomLayer.h"
#include "House/ShitNode.h"
#include "eng/Camera.h"
#include "Progression/TaskManager.h"
#include "eng/Image.h"
#include "eng/ParticleSystem.h"
#include "eng/Sprite.h"

namespace housetest {
namespace {

using broloFramework::SceneType;

// Gives the bathroom tests their room, its droppings, the places to touch, and short ways to the
// coins and the cleanness that they compare.
class BathRoomTest : public RoomsTest {
protected:
    BathRoomLayer* bathroom() {
        BathRoomLayer* room = enter<BathRoomLayer>(SceneType::SceneType_BathRoom);
        EXPECT_TRUE(room);
        return room;
    }
    // Looks only at direct children of the content layer and keeps their order, which the tests
    // rely on when they pick a dropping by its position in the list.
    static std::vector<ShitNode*> droppings(BathRoomLayer* room) {
        std::vector<ShitNode*> found;
        for (eng::Node* child : room->getContentLayer()->getChildren())
            if (auto* dropping = dynamic_cast<ShitNode*>(child)) found.push_back(dropping);
        return found;
    }
    // A golden dropping shows its gold picture instead of the plain one.
    static bool showsGold(ShitNode* dropping) {
        // Both pictures are looked up by name. Without a gold one the answer is no, while a
        // missing plain one counts as hidden.
        eng::Node* gold = dropping->findByName("shit_2");
        eng::Node* plain = dropping->findByName("shit_1");
        return gold && gold->isVisible() && !(plain && plain->isVisible());
    }
    // A point on the cat's body, where the sponge's middle makes bubbles.
    eng::Vec2 onBody() const {
        const eng::Rect box = cat()->getRoleSpine()->getSlotBoundingBox("body_1");
        return eng::Vec2(box.getMidX(), box.getMidY());
    }
    // The sponge's lower-left corner: the courtyard button covers its middle.
    static eng::Vec2 grip(DragSprite* sponge) {
        return sponge->convertToWorldSpace(eng::Vec2(4, 4));
    }
    static int coins() { return VirtualCurrencyManager::getInstance()->getGoldValue(); }
    static int cleaness() { return RoleAttributeManager::getInstance()->getCleaness(); }
};

TEST_F(BathRoomTest, DroppingsComeFromTheCountsTheFirstOnesGoldenAtRandomPlaces) {
    BathRoomLayer* room = bathroom();
    RoleAttributeManager::getInstance()->setShitCount(3);
    RoleAttributeManager::getInstance()->setGoldenShitCount(1);
    // x then y for each dropping: randomI(120, 470) and randomI(150, 270).
    plat::Rng::script({0, 0, 350, 120, 100, 50});
    // The scripted numbers are offsets from the lower bounds. The second dropping takes 350 and
    // 120, which gives 120 + 350 = 470 and 150 + 120 = 270, the upper ends of both ranges. The
    // third lands at 120 + 100 = 220 and 150 + 50 = 200.
    room->createAllShitNodes();
    std::vector<ShitNode*> found = droppings(room);
    ASSERT_EQ(found.size(), 3u);
    // With three droppings of which one is golden, the golden one is made first.
    EXPECT_TRUE(showsGold(found[0]));
    EXPECT_FALSE(showsGold(found[1]));
    EXPECT_FALSE(showsGold(found[2]));
    EXPECT_EQ(found[0]->getPosition(), eng::Vec2(120, 150));
    EXPECT_EQ(found[1]->getPosition(), eng::Vec2(470, 270));
    EXPECT_EQ(found[2]->getPosition(), eng::Vec2(220, 200));

    // New droppings while the player is here.
    room->onRoleAttributeChanged(kAttributeGoldenShitAdded);
    room->onRoleAttributeChanged(kAttributeShitAdded);
    room->onRoleAttributeChanged(kAttributeMood);
    found = droppings(room);
    // Three from before and one for each of the two added events; the mood change adds none. New
    // droppings go to the end of the list.
    ASSERT_EQ(found.size(), 5u);
    EXPECT_TRUE(showsGold(found[3]));
    EXPECT_FALSE(showsGold(found[4]));
}

TEST_F(BathRoomTest, ATapClearsANormalDroppingOnceAfterItsOutAnimation) {
    // Set before the room is entered, so the droppings are there on arrival.
    RoleAttributeManager::getInstance()->setShitCount(2);
    BathRoomLayer* room = bathroom();
    ShitNode* dropping = droppings(room).front();
    // Holds the dropping past its removal, because its parent is asked for after it has left the
    // stage.
    eng::RefPtr<ShitNode> keep(dropping);
    const eng::Vec2 middle = onScreen(dropping);
    struct Case {
        const char* what;
        eng::Vec2 end;
        bool clears;
    };
    // The touch area is 80 x 80 from the dropping's lower-left corner.
    const Case kCases[] = {{"moved 10", middle + eng::Vec2(10, 0), false},
                           {"ended outside", middle + eng::Vec2(0, 0) + eng::Vec2(45, 45), false},
                           {"moved 9.9", middle + eng::Vec2(0, 9.9f), true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        eng::input::touchBegin(0, middle.x, middle.y);
        eng::input::touchMove(0, c.end.x, c.end.y);
        eng::input::touchEnd(0, c.end.x, c.end.y);
        tick();
        EXPECT_EQ(RoleAttributeManager::getInstance()->getShitCount(), c.clears ? 1 : 2);
    }
    // A second tap while "out" plays counts for nothing.
    tapAt(middle);
    EXPECT_EQ(RoleAttributeManager::getInstance()->getShitCount(), 1);
    EXPECT_EQ(effectCount("sounds/ui/stool_click.mp3"), 1);
    // The count drops with the tap, yet the node stays on stage until its animation is over.
    EXPECT_TRUE(dropping->getParent());
    runFor(0.5);
    EXPECT_FALSE(dropping->getParent());
    // A plain dropping pays nothing; only a golden one gives a coin.
    EXPECT_EQ(coins(), 0);
}

TEST_F(BathRoomTest, ADroppingIsHitWhereItIsSeenThroughTheRoomsCamera) {
    RoleAttributeManager::getInstance()->setShitCount(1);
    ShitNode* dropping = droppings(bathroom()).front();
    const eng::Camera* camera = eng::findCameraForNode(dropping);
    // Found from the node itself, as the hit test needs the camera that draws it.
    ASSERT_TRUE(camera);
    const eng::Size size = dropping->getContentSize();
    ASSERT_GT(size.width, 0);
    eng::Vec3 point;
    // The middle of the dropping on screen must come back as half its width and half its height in
    // its own coordinates.
    EXPECT_TRUE(dropping->hitTest(onScreen(dropping), camera, &point));
    EXPECT_NEAR(point.x, size.width / 2, 0.01);
    EXPECT_NEAR(point.y, size.height / 2, 0.01);
    // One unit beyond the right edge is already a miss.
    EXPECT_FALSE(dropping->hitTest(onScreen(dropping) + eng::Vec2(size.width / 2 + 1, 0), camera));
    // Without a camera there is no hit, even at the dropping's middle.
    EXPECT_FALSE(dropping->hitTest(onScreen(dropping), nullptr));
}

TEST_F(BathRoomTest, AGoldenDroppingPaysOneCoinAndGoesAtOnce) {
    RoleAttributeManager::getInstance()->setShitCount(2);
    RoleAttributeManager::getInstance()->setGoldenShitCount(1);
    BathRoomLayer* room = bathroom();
    ShitNode* golden = droppings(room).front();
    ASSERT_TRUE(showsGold(golden));
    // The dropping leaves the stage at once when it pays, and its parent is still asked for
    // afterwards.
    eng::RefPtr<ShitNode> keep(golden);
    const eng::Vec2 where = onScreen(golden);
    // The tip node is static and could be left over from elsewhere; cleared, it tells whether this
    // tap showed a coin.
    GameUtils::resetOverlays();
    eng::Node* scene = eng::Director::getInstance()->getRunningScene();
    const size_t sceneChildren = scene->getChildren().size();

    // Not stored, not received: no coin shown, the dropping stays to be tapped again.
    eng::durableSteps::refuseFromForTests(1);
    // With the durable steps refused, the tap must change nothing: count, golden count, coins,
    // sound and pictures all stay as they were. The coin and the removal of the dropping belong
    // together, or a refused write would lose one of them.
    tapAt(where);
    eng::durableSteps::refuseFromForTests(0);
    EXPECT_TRUE(golden->getParent());
    EXPECT_EQ(RoleAttributeManager::getInstance()->getShitCount(), 2);
    EXPECT_EQ(RoleAttributeManager::getInstance()->getGoldenShitCount(), 1);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(GameUtils::_tipNode, nullptr) << "no fly-in";
    EXPECT_EQ(scene->getChildren().size(), sceneChildren) << "no rising coin";
    EXPECT_EQ(effectCount("sounds/ui/stool_click.mp3"), 0);

    // The refusal is lifted, so the same tap now does all of it: 2 droppings become 1, the golden
    // one is gone and one coin is paid.
    tapAt(where);
    EXPECT_FALSE(golden->getParent());
    EXPECT_EQ(RoleAttributeManager::getInstance()->getShitCount(), 1);
    EXPECT_EQ(RoleAttributeManager::getInstance()->getGoldenShitCount(), 0);
    EXPECT_EQ(coins(), 1);
    EXPECT_NE(GameUtils::_tipNode, nullptr);
    // Read back from disk, the coin is there exactly once.
    testsupport::restartFromDisk();
    EXPECT_EQ(coins(), 1);
}

TEST_F(BathRoomTest, TheSpongeGainsAPointPerTenMovesWhileTheCatIsDirty) {
    struct Case {
        int cleaness, moves, after;
    };
    // At 29 one point makes 30; from then the counter runs past 10 and the sponge cleans no more.
    const Case kCases[] = {{20, 30, 23}, {20, 9, 20}, {30, 30, 30}, {29, 30, 30}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.cleaness * 1000 + c.moves);
        // Lets go of the house of the previous row, so that the room is entered anew and moves
        // left over, such as the 9 of the second row, do not count here.
        house = nullptr;
        setNeeds(60, 60, c.cleaness, 60);
        BathRoomLayer* room = bathroom();
        stroke(grip(room->findByName<DragSprite*>("sponge")), eng::Vec2(-1, 0), c.moves);
        EXPECT_EQ(cleaness(), c.after);
    }
}

TEST_F(BathRoomTest, ThirtySpongePointsPayACoinAndTheSpongeStopsThere) {
    setNeeds(60, 60, 0, 60);
    BathRoomLayer* room = bathroom();
    // At one point per ten moves, 320 moves would make 32 points. Gains and cleanness both end at
    // 30 and the coin is paid once.
    stroke(grip(room->findByName<DragSprite*>("sponge")), eng::Vec2(-1, 0), 320);
    EXPECT_EQ(room->getSpongeGains(), 30);
    EXPECT_EQ(cleaness(), 30);
    EXPECT_EQ(coins(), 1);
}

TEST_F(BathRoomTest, TheSpongeMakesBubblesOnTheBodyOnlyOnePer20Milliseconds) {
    BathRoomLayer* room = bathroom();
    // Beside the cat: nothing.
    room->onDragSpriteMoved(room->findByName<DragSprite*>("sponge"), eng::Vec2(20, 20));
    EXPECT_TRUE(room->getBubbles().empty());
    // The sponge only makes bubbles where the cat's picture has pixels, so the picture must have
    // been read before the body is tried.
    ASSERT_TRUE(room->getCatPixels());
    // Two moves with no time between them give one bubble, as the second falls within the 20
    // milliseconds.
    room->onDragSpriteMoved(room->findByName<DragSprite*>("sponge"), onBody());
    room->onDragSpriteMoved(room->findByName<DragSprite*>("sponge"), onBody());
    EXPECT_EQ(room->getBubbles().size(), 1u);
    // 30 milliseconds are enough for the next bubble.
    runFor(0.03);
    room->onDragSpriteMoved(room->findByName<DragSprite*>("sponge"), onBody());
    ASSERT_EQ(room->getBubbles().size(), 2u);
    eng::Sprite* bubble = room->getBubbles().front().get();
    // A bubble hangs on the cat and not on the room, so it goes where the cat goes.
    EXPECT_EQ(bubble->getParent(), cat());
    // By then the bubble has reached its full size.
    runFor(0.3);
    EXPECT_FLOAT_EQ(bubble->getScale(), 1.0f);
}

TEST_F(BathRoomTest, ACatPictureWithoutPixelsThereMakesNoBubbles) {
    BathRoomLayer* room = bathroom();
    // Reads the picture first, so that there is a buffer to clear. The move below must use that
    // cleared buffer instead of reading the cat again.
    room->readSpritePixels(cat());
    ASSERT_TRUE(room->getCatPixels());
    // Clear the picture: the body is hit, yet transparent there.
    eng::Image* pixels = room->getCatPixels();
    std::fill(pixels->getData(), pixels->getData() + pixels->getDataLen(), 0);
    room->onDragSpriteMoved(room->findByName<DragSprite*>("sponge"), onBody());
    EXPECT_TRUE(room->getBubbles().empty());
}

TEST_F(BathRoomTest, TheShowerWashesAtMostFourBubblesATickAndCleansUpTo100) {
    // Starts 3 below the top, so that the shower reaches 100 and runs on beyond it.
    setNeeds(60, 60, 97, 60);
    BathRoomLayer* room = bathroom();
    DragSprite* shower = room->getShower();
    // The middle of the shower's width in world coordinates; bubbles below it are within reach of
    // the water.
    const float x = shower->convertToWorldSpace(eng::Vec2(shower->getContentSize().width / 2, 0)).x;
    // Six bubbles at heights 400 to 405. The call after each one lifts the pause between bubbles,
    // since no time passes in this loop.
    for (int i = 0; i < 6; ++i) {
        room->createBubbles(eng::Vec2(x, 400 + i));
        room->canCreateBubbles(0);
    }
    // One beside the shower's width stays.
    room->createBubbles(eng::Vec2(x + shower->getContentSize().width, 400));
    ASSERT_EQ(room->getBubbles().size(), 7u);

    eng::input::touchBegin(0, onScreen(shower).x, onScreen(shower).y);
    // One tick of the shower washes four bubbles, 7 - 4 = 3. The next takes the two still under it
    // and leaves 1, the one beside it, which stays however long the water runs.
    runFor(0.1);
    EXPECT_EQ(room->getBubbles().size(), 3u);
    runFor(0.1);
    EXPECT_EQ(room->getBubbles().size(), 1u);
    runFor(1);
    EXPECT_EQ(cleaness(), 100);
    eng::input::touchEnd(0, onScreen(shower).x, onScreen(shower).y);
    tick();
    // Only points the cat really gained are counted: 100 - 97 = 3, although the shower ran for
    // many more ticks.
    EXPECT_EQ(room->getShowerGains(), 3);
}

TEST_F(BathRoomTest, MovingTheShowerSpraysWaterCountsTheTaskAndKeepsItsHeight) {
    const eng::Size& screen = broloFramework::SCREEN_SIZE;
    BathRoomLayer* room = bathroom();
    DragSprite* shower = room->getShower();
    // Two short moves and a release: the water must be gone once the finger is up.
    stroke(onScreen(shower), eng::Vec2(0, -40), 2);
    EXPECT_FALSE(testsupport::findOnStage<eng::ParticleSystem>(room));  // gone with the finger
    runFor(1);
    eng::Vec2 finger = onScreen(shower);
    eng::input::touchBegin(0, finger.x, finger.y);
    // The finger goes down by 12 * 40 = 480 in all. The shower does not follow it below the middle
    // of the screen.
    for (int i = 0; i < 12; ++i) {
        tick();
        finger.y -= 40;
        eng::input::touchMove(0, finger.x, finger.y);
    }
    ASSERT_TRUE(testsupport::findOnStage<eng::ParticleSystem>(room));
    EXPECT_FLOAT_EQ(shower->getPositionY(), screen.height / 2);
    // The life is taken from the height before the clamp: 40 below the middle.
    EXPECT_NEAR(testsupport::findOnStage<eng::ParticleSystem>(room)->getLife(), 0.6f + 0.5f * -40 / (screen.height / 2 - 200), 0.001f);
    // The water starts 40 above the shower's own position and has to move along with it.
    EXPECT_EQ(testsupport::findOnStage<eng::ParticleSystem>(room)->getPosition(), shower->getPosition() + eng::Vec2(0, 40));
    eng::input::touchEnd(0, 0, 0);
    tick();
    EXPECT_FALSE(testsupport::findOnStage<eng::ParticleSystem>(room));
    // One sound for each of the two presses, not one for each move.
    EXPECT_EQ(effectCount("sounds/ui/showerhead_use.mp3"), 2);
}

TEST_F(BathRoomTest, WhileTheCatSleepsTheToolsNeitherCleanNorSoundNorReport) {
    // At 20 the cat is dirty enough for both tools, so an unchanged value really comes from its
    // sleep.
    setNeeds(60, 60, 20, 40);
    BathRoomLayer* room = bathroom();
    RoleAttributeManager::getInstance()->setIsRoleSleeping(true);
    int reported = 0;
    room->setBaseOperationCallback([&] { ++reported; });
    // Awake, these 20 moves would give two points and lift 20 to 22.
    stroke(grip(room->findByName<DragSprite*>("sponge")), eng::Vec2(-1, 0), 20);
    eng::input::touchBegin(0, onScreen(room->getShower()).x, onScreen(room->getShower()).y);
    runFor(0.5);
    eng::input::touchEnd(0, 0, 0);
    tick();
    // Using a tool on a sleeping cat must not reach the callback either, as it does in the next
    // test when the cat is awake.
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(cleaness(), 20);
    EXPECT_EQ(effectCount("sounds/ui/bathflower_use.mp3") + effectCount("sounds/ui/showerhead_use.mp3"), 0);
    EXPECT_TRUE(room->getBubbles().empty());
}

TEST_F(BathRoomTest, MoreThanFiftyPointsWithNoBubbleLeftPayACoinWhenTheShowerIsPutDown) {
    // Far from the next level, so no level-up popup takes the finger.
    eng::UserDefault::getInstance()->setIntegerForKey("KEY_CURRENT_LEVEL", 10);
    setNeeds(60, 60, 0, 60);
    BathRoomLayer* room = bathroom();
    // 300 moves make the sponge's full 30 points and its own coin. They stay counted towards the
    // shower's reward.
    stroke(grip(room->findByName<DragSprite*>("sponge")), eng::Vec2(-1, 0), 300);
    EXPECT_EQ(coins(), 1);  // the sponge's thirty
    room->clearResults();
    // The reward popup holds the screen for a while.
    runFor(6);
    // Counting starts after the sponge is done, so the one report expected below belongs to the
    // shower.
    int reported = 0;
    room->setBaseOperationCallback([&] { ++reported; });
    eng::input::touchBegin(0, onScreen(room->getShower()).x, onScreen(room->getShower()).y);
    runFor(2.15);  // 21 ticks: 30 + 21 > 50
    eng::input::touchEnd(0, 0, 0);
    tick();
    // One report for the whole press, not one for each tick.
    EXPECT_EQ(reported, 1);
    // The second coin is the shower's: the points of both tools are added, and 30 + 21 = 51 is
    // just over 50.
    EXPECT_EQ(coins(), 2);
    // Paying sets both counters back to 0, so the next coin has to be earned from the start.
    EXPECT_EQ(room->getSpongeGains() + room->getShowerGains(), 0);
}

TEST_F(BathRoomTest, BathCoinsTheDiskRefusesAreNotShownAndTheShowersStaysOwed) {
    eng::UserDefault::getInstance()->setIntegerForKey("KEY_CURRENT_LEVEL", 10);
    setNeeds(60, 60, 0, 60);
    BathRoomLayer* room = bathroom();
    // Clears the static tip node, so that the null checks below speak for this test alone.
    GameUtils::resetOverlays();
    eng::durableSteps::refuseFromForTests(1);
    stroke(grip(room->findByName<DragSprite*>("sponge")), eng::Vec2(-1, 0), 300);
    // The points stay counted although the coin for them was refused.
    EXPECT_EQ(room->getSpongeGains(), 30);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(GameUtils::_tipNode, nullptr) << "no fly-in for the sponge's thirty";
    room->clearResults();
    const eng::Vec2 shower = onScreen(room->getShower());
    eng::input::touchBegin(0, shower.x, shower.y);
    runFor(2.15);
    eng::input::touchEnd(0, 0, 0);
    tick();
    eng::durableSteps::refuseFromForTests(0);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(GameUtils::_tipNode, nullptr) << "no fly-in for the shower";
    // 30 + 21 = 51 is kept, because the counters are set back only when the coin has been stored.
    // Clearing them on a refusal would lose the reward.
    EXPECT_GT(room->getSpongeGains() + room->getShowerGains(), 50);

    // The next time the shower is put down pays the coin still owed.
    eng::input::touchBegin(0, shower.x, shower.y);
    // A single tick is enough, as the points from before are already over the limit.
    tick();
    eng::input::touchEnd(0, 0, 0);
    tick();
    // Only the shower's coin is made good. The one refused for the sponge's thirty is not paid
    // later, so the total is 1 and not 2.
    EXPECT_EQ(coins(), 1);
    EXPECT_NE(GameUtils::_tipNode, nullptr);
    EXPECT_EQ(room->getSpongeGains() + room->getShowerGains(), 0);
    // The late coin has to be on disk and not just in memory.
    testsupport::restartFromDisk();
    EXPECT_EQ(coins(), 1);
}

TEST_F(BathRoomTest, LeavingFadesTheBubblesAway) {
    BathRoomLayer* room = bathroom();
    room->onDragSpriteMoved(room->findByName<DragSprite*>("sponge"), onBody());
    ASSERT_EQ(room->getBubbles().size(), 1u);
    // Keeps the bubble alive after it is taken off the cat, so that its parent can still be asked
    // for.
    eng::RefPtr<eng::Sprite> bubble(room->getBubbles().front());
    house->changePlace(SceneType::SceneType_LivingRoom);
    // Long enough for the fade to end; after it the bubble must be removed, not merely invisible.
    runFor(0.2);
    EXPECT_FALSE(bubble->getParent());
}

}  // namespace
}  // namespace housetest
