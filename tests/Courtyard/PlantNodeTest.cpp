// Courtyard plants: readiness, the count-down, locked taps, the tree test and paying once.
#include "CourtyardFixture.h"

#include <memory>

#include "Courtyard/PlantNode.h"
#include "GameData/CourtyardInfo.h"
#include "GameData/FoodInfoManager.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Progression/TaskManager.h"
#include "eng/Camera.h"
#include "eng/EventListenerTouch.h"
#include "eng/armature/Armature.h"
#include "eng/ui/Text.h"
#include "support/StageQueries.h"

namespace courtyardtest {
namespace {

// Puts single plants on the running scene from records built in code, so no courtyard table is
// needed. Harvest times go through the store, under a key made of a prefix and the plant's id.
class PlantNodeTest : public CourtyardTest {
protected:
    // The armature name also decides the reward movement: "apple_tree" contains "tree" and gets
    // "drop", while the default "sunflower" gets "bloom". The caller owns the record and keeps it
    // for as long as the test uses it.
    static std::unique_ptr<CourtyardInfo> record(int id, int coins, int interval,
                                                 const std::string& armature = "sunflower") {
        auto made = std::make_unique<CourtyardInfo>();
        CourtyardInfo& info = *made;
        info.set_id(id);
        info.set_get_coin(coins);
        info.set_interval_time(interval);
        info.set_armature_file(armature);
        info.set_animation_name(armature);
        info.set_click_animation("shake");
        info.set_reward_animation(armature.find("tree") != std::string::npos ? "drop" : "bloom");
        return made;
    }
    // The plant on the default camera at the screen's lower left, so a screen point is a world point.
    PlantNode* plant(CourtyardInfo& info) {
        PlantNode* node = PlantNode::create(&info);
        EXPECT_TRUE(node);
        node->setPosition(200, 200);
        node->setCamera(eng::Camera::getDefaultCamera());
        eng::Director::getInstance()->getRunningScene()->addChild(node);
        tick();
        return node;
    }
    // The frame after the tap matters: it delivers the movement's first event, on which a harvest
    // pays.
    static void tapAt(const eng::Vec2& point) {
        eng::input::tap(point);
        tick();
    }
    static std::string countDown(PlantNode* node) {
        auto* down = node->findByName<eng::ui::Text*>("down");
        return down ? down->getString() : "";
    }
    static int coins() { return VirtualCurrencyManager::getInstance()->getGoldValue(); }
};

// canGetReward() and remainingSeconds() are checked together because they part at one point:
// exactly at the interval nothing is left to wait, yet the plant is not ready.
TEST_F(PlantNodeTest, ReadinessAndTheTimeLeftFollowTheStoredHarvest) {
    struct Case {
        const char* what;
        bool stored;
        long long ago;
        bool ready;
        long long left;
    };
    // With an interval of 600, an age of 600 is not ready and 601 is. A time ahead of the clock is
    // held to one full interval: 5000 seconds ahead leaves 600, not 5600, so a changed clock
    // cannot lock a plant for longer. The far-off value still fits a long long.
    const Case kCases[] = {
        {"never harvested", false, 0, true, 0},
        {"exactly the interval", true, 600, false, 0},
        {"a second more", true, 601, true, 0},
        {"just harvested", true, 0, false, 600},
        {"stored ahead of the clock", true, -5000, false, 600},
        {"a damaged far-off time", true, -4000000000000000000LL, false, 600},
    };
    auto made = record(80101, 10, 600);
    CourtyardInfo& info = *made;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Clears the time left by the row before, so a row without a stored time is truly never
        // harvested wherever it stands in the table.
        store()->deleteValueForKey("PLANT_NODE_PREFIX_80101");
        if (c.stored) harvestedAt(80101, kNow - c.ago);
        EXPECT_EQ(PlantNode::canGetReward(&info), c.ready);
        EXPECT_EQ(PlantNode::remainingSeconds(&info), c.left);
    }
}

// 3725 seconds are 62 minutes and 5 seconds. The label has no hours, so it reads "62:05" and not
// "1:02:05".
TEST_F(PlantNodeTest, TheCountDownShowsMinutesPastAnHourAndStopsWhenReady) {
    auto made = record(80102, 10, 3725);
    CourtyardInfo& info = *made;
    harvestedAt(80102, kNow);
    PlantNode* node = plant(info);
    EXPECT_EQ(countDown(node), "62:05");
    runFor(5);
    EXPECT_EQ(countDown(node), "62:00");
    // With the five seconds already run this makes 3726, one past the interval, as readiness needs
    // strictly more than 3725. The run that follows gives the label time to notice.
    plat::Clock::advance(3721);
    runFor(1.1);
    EXPECT_TRUE(PlantNode::canGetReward(&info));
    // The final text itself is not fixed here, only that it no longer changes once the plant is
    // ready.
    const std::string last = countDown(node);
    runFor(2);
    EXPECT_EQ(countDown(node), last);
}

TEST_F(PlantNodeTest, AHarvestPaysOnceStoresTheTimeAndLocksTheTapsForFiveSeconds) {
    useTaskGroup(903);
    VirtualCurrencyManager::getInstance()->setGoldValue(100);
    auto made = record(80104, 20, 2700);
    CourtyardInfo& info = *made;
    PlantNode* node = plant(info);
    // A point at half the plant's width and 40 above its origin, turned into world space. It
    // serves as a screen point because the plant is on the default camera.
    const eng::Vec2 middle = node->convertToWorldSpace(eng::Vec2(node->getContentSize().width / 2, 40));
    tapAt(middle);
    EXPECT_EQ(testsupport::findOnStage<eng::Armature>(node)->getAnimation()->getCurrentMovementID(), "bloom");
    // Paid on the movement's first event, which the frame after the tap delivers.
    EXPECT_EQ(coins(), 120);
    EXPECT_EQ(taskCount(90305), 1);
    EXPECT_EQ(store()->getStringForKey("PLANT_NODE_PREFIX_80104"), std::to_string(kNow));
    // Three seconds are still inside the five-second lock, while the reward movement has had time
    // to send more events.
    runFor(3);
    EXPECT_EQ(coins(), 120) << "later events of the movement pay nothing";
    EXPECT_FALSE(testsupport::takesTouches(node));

    // A tap within the lock is not seen; after it the plant is waiting and shows its time.
    tapAt(middle);
    EXPECT_EQ(testsupport::findOnStage<eng::Armature>(node)->getAnimation()->getCurrentMovementID(), "bloom");
    // Together with the three seconds before, this passes the five-second lock, so the plant takes
    // touches again although its interval is far from over.
    runFor(2.1);
    EXPECT_TRUE(testsupport::takesTouches(node));
    tapAt(middle);
    EXPECT_EQ(testsupport::findOnStage<eng::Armature>(node)->getAnimation()->getCurrentMovementID(), "shake");
    EXPECT_EQ(coins(), 120);
    // 2700 less the five whole seconds since the harvest is 2695, which is 44 minutes and 55
    // seconds.
    EXPECT_EQ(countDown(node), "44:55");
}

// A harvest needs a touch that begins and ends on the plant without moving. The plant must also
// still take touches afterwards, since a dropped tap must not start the lock.
TEST_F(PlantNodeTest, ATapThatMovesOrEndsOutsideDoesNothing) {
    VirtualCurrencyManager::getInstance()->setGoldValue(0);
    auto made = record(80105, 20, 2700);
    CourtyardInfo& info = *made;
    PlantNode* node = plant(info);
    const eng::Vec2 middle = node->convertToWorldSpace(eng::Vec2(node->getContentSize().width / 2, 40));
    eng::input::touchBegin(0, middle.x, middle.y);
    tick();
    // A shift of 10 is enough to turn the tap into a drag, as happens when the courtyard is
    // scrolled from on top of a plant.
    eng::input::touchMove(0, middle.x + 10, middle.y);
    eng::input::touchEnd(0, middle.x + 10, middle.y);
    tick(3);
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(testsupport::takesTouches(node));
    tapAt(eng::Vec2(5, 5));
    tick(3);
    EXPECT_EQ(coins(), 0);
}

TEST_F(PlantNodeTest, TreesAreNamedSoCaseSensitivelyAndPayOneFruitOfTheVisit) {
    useTaskGroup(903);
    struct Case {
        const char* file;
        bool tree;
    };
    // The name may hold "tree" anywhere, as in "bigtree2", but "Tree" with a capital does not
    // count.
    for (const Case& c : {Case{"bigtree2", true}, Case{"Tree", false}, Case{"apple_tree", true}, Case{"rose", false}}) {
        auto made = record(1, 0, 60, c.file);
    CourtyardInfo& info = *made;
        EXPECT_EQ(PlantNode::isTree(&info), c.tree) << c.file;
    }
    // The record pays no coins, so fruit is what the harvests are checked by.
    auto made = record(80101, 0, 60, "apple_tree");
    CourtyardInfo& info = *made;
    PlantNode* node = plant(info);
    const eng::Vec2 middle = node->convertToWorldSpace(eng::Vec2(node->getContentSize().width / 2, 40));
    // One of the tree's fruits, the same at every harvest.
    int fruit = 0;
    // The first harvest finds out which fruit this plant gives and that it is a single kind. The
    // second must raise the same count to 2, so the fruit may not be drawn anew for each harvest.
    for (int harvest = 1; harvest <= 2; ++harvest) {
        tapAt(middle);
        tick(3);
        if (harvest == 1)
            for (int id = 20301; id <= 20309; ++id)
                if (FoodInfoManager::getInstance()->getOwnedFoodCount(id) > 0) {
                    EXPECT_EQ(fruit, 0) << "a second fruit " << id;
                    fruit = id;
                }
        EXPECT_EQ(FoodInfoManager::getInstance()->getOwnedFoodCount(fruit), harvest);
        // Both waits are needed before the next tap can harvest: 61 seconds pass the interval of
        // 60, and 5.1 pass the lock on touches.
        plat::Clock::advance(61);
        runFor(5.1);
    }
    // The task stands at 1 although two harvests were made.
    EXPECT_EQ(taskCount(90304), 1);
}

}  // namespace
}  // namespace courtyardtest
