// The daily task popup: rows by progress, where each unfinished task leads, coins and the all-done
// diamond paid once even with two lists open, and the collected-count events.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameData/TaskInfo.h"
#include "House/GameViewController.h"
#include "PopupFixture.h"
#include "Progression/DailyTaskLayer.h"
#include "Progression/GetTipNode.h"
#include "Progression/TaskManager.h"
#include "eng/Rng.h"
#include "eng/ui/Button.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Text.h"

namespace {

using progressiontest::PopupTest;

// Replaces the routes out of the popup with recorders, so a tap on an unfinished task leaves a
// short text in went, such as "room:3", instead of opening a screen. The lambdas capture the
// fixture, so they may run only while its test is alive.
class DailyTaskTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        auto& r = progression::routes();
        r.showRoom = [this](broloFramework::SceneType room) { went.push_back("room:" + std::to_string(room)); };
        // Returning false reports that the courtyard was not shown. The list then stays open,
        // which is why the courtyard cases below expect it to stay.
        r.showCourtyard = [this] {
            went.push_back("courtyard");
            return false;
        };
        r.openDressUp = [this] { went.push_back("dress"); };
        r.openFoodShop = [this](int page) { went.push_back("food:" + std::to_string(page)); };
        r.openDecoration = [this](broloFramework::SceneType room) { went.push_back("decorate:" + std::to_string(room)); };
        r.openGameChooser = [this] { went.push_back("games"); };
        r.openFortuneWheel = [this] { went.push_back("wheel"); };
    }
    static TaskManager* tasks() { return TaskManager::getInstance(); }
    // DailyTaskLayer::show returns nothing and allows several lists at once, so the newest one is
    // taken from the end of the stage's lists.
    DailyTaskLayer* open() {
        DailyTaskLayer::show();
        tick();
        return onStage<DailyTaskLayer>().back();
    }
    static eng::Node* row(DailyTaskLayer* list, int i) { return list->getRootNode()->findByName("take_" + std::to_string(i)); }
    // Rows share the child name btn_get, so the search starts at the row, not at the root of the
    // list.
    static eng::ui::Button* getButton(DailyTaskLayer* list, int i) {
        return dynamic_cast<eng::ui::Button*>(row(list, i)->findByName("btn_get"));
    }
    static bool tapRow(DailyTaskLayer* list, int i) { return eng::test::tapNode(getButton(list, i)); }
    // A node that does not exist counts as not shown, so expecting true also proves that it is
    // there.
    static bool shown(eng::Node* root, const std::string& name) {
        eng::Node* node = root->findByName(name);
        return node && node->isVisible();
    }
    // Adds the full required count in one go, which completes a task that starts from zero. Its
    // reward stays uncollected.
    static void finish(int id) {
        TaskInfo* task = tasks()->getTaskByTaskID(id);
        tasks()->increaseTaskOperationCount(id, task->get_operatecount());
    }
    // Sets the collected mark directly and goes around the popup, so no coins are paid. Tests that
    // count the purse depend on this.
    static void collected(int id) {
        finish(id);
        tasks()->setIsTaskRewardGotten(id, true);
    }
    std::vector<std::string> went;
};

TEST_F(DailyTaskTest, RowsShowProgressAndTheMarksCountTheCollected) {
    // Group 901 gets one task per state: 90101 is under way, 90102 is finished, 90103 and 90104
    // are collected, and 90105 is untouched.
    startTasks(901);
    tasks()->increaseTaskOperationCount(90101, 3);
    finish(90102);
    collected(90103);
    collected(90104);
    DailyTaskLayer* list = open();
    auto* bar = dynamic_cast<eng::ui::LoadingBar*>(row(list, 1)->findByName("plan"));
    // Three of five operations is 60 percent, and the label carries the same 3/5.
    EXPECT_FLOAT_EQ(bar->getPercent(), 60);
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(row(list, 1)->findByName("plan_number"))->getString(), "3/5");
    // The button's tag carries the task id, not the row number.
    EXPECT_EQ(getButton(list, 1)->getTag(), 90101);
    // The go-now picture marks a task that leads somewhere. A finished task keeps the same button
    // with a different picture, to collect its reward.
    EXPECT_EQ(getButton(list, 1)->getNormalFile(), "ui/task/btn_gonow.png");
    EXPECT_NE(getButton(list, 2)->getNormalFile(), "ui/task/btn_gonow.png");
    EXPECT_TRUE(shown(row(list, 2), "btn_get"));
    EXPECT_FALSE(shown(row(list, 2), "done"));
    EXPECT_FALSE(shown(row(list, 3), "btn_get"));
    EXPECT_TRUE(shown(row(list, 3), "done"));
    // The marks count collected tasks, not finished ones: with two collected, main_plan1 and
    // main_plan2 show although a third task is finished.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(shown(list->getRootNode(), "main_plan" + std::to_string(k)), k <= 2) << k;
    EXPECT_FALSE(dynamic_cast<eng::ui::Widget*>(list->getRootNode()->findByName("btn_big_award"))->isTouchEnabled());
    EXPECT_FALSE(shown(list->getRootNode(), "big_big_award2"));
}

TEST_F(DailyTaskTest, AnUnfinishedTaskLeadsToItsPlace) {
    // An empty place means that the tap must call no route at all; stays tells whether the list is
    // still open afterwards.
    struct Case { int group, row; const char* place; bool stays; };
    const Case kCases[] = {
        {901, 1, "room:3", false},   {901, 2, "room:4", false}, {901, 3, "courtyard", true},
        {901, 4, "games", false},    {901, 5, "dress", false},  {902, 1, "decorate:3", false},
        {902, 2, "food:1", false},   {902, 3, "wheel", false},  {902, 4, "room:1", false},
        {902, 5, "courtyard", true}, {903, 1, "courtyard", true}, {903, 2, "", true},
    };
    for (const auto& c : kCases) {
        // The task manager is one shared instance, so after the store is emptied the tasks are
        // parsed again. Otherwise progress of the last case could remain in memory.
        testsupport::freshStore();
        startTasks(c.group);
        tasks()->parseTaskList();
        went.clear();
        DailyTaskLayer* list = open();
        // The decoration route's room: randomI(1, 4) = 1 + raw % 4.
        plat::Rng::script({2});
        // The scripted 2 gives 1 + 2 % 4 = 3, hence "decorate:3" in the table.
        ASSERT_TRUE(tapRow(list, c.row));
        // Most routes draw no number, so the scripted one is taken away before it can reach a
        // later draw.
        plat::Rng::clearScript();
        EXPECT_EQ(went, c.place[0] ? std::vector<std::string>{c.place} : std::vector<std::string>{}) << c.row;
        runFor(1.0);
        EXPECT_EQ(onStage<DailyTaskLayer>().size(), c.stays ? 1u : 0u) << c.place;
        // A list that stayed open would be counted in the next case, so it is removed here.
        for (DailyTaskLayer* left : onStage<DailyTaskLayer>()) left->removeFromParent();
    }
}

TEST_F(DailyTaskTest, TheRoomRouteSwitchesTheShownHouseOrOpensOneInThatRoom) {
    // SetUp put recorders in place of the routes; this test needs the real ones back to see a
    // house on the stage.
    progression::resetRoutes();
    startTasks(901);
    eng::UserDefault::getInstance()->setBoolForKey("KEY_GAME_GUIDENCE", true);
    // With a house on the stage, the route switches its room and keeps the scene. Without one, it
    // replaces the scene by one that holds a house in the right room.
    for (bool inHouse : {true, false}) {
        eng::Scene* start = eng::Scene::create();
        if (inHouse) start->addChild(GameViewController::create(broloFramework::SceneType_LivingRoom));
        eng::Director::getInstance()->replaceScene(start);
        tick(2);
        DailyTaskLayer* list = open();
        // The feeding task, not done yet, leads to the dining room.
        ASSERT_TRUE(tapRow(list, 1));
        tick(2);
        // The scene is fetched again after the ticks, because the tap may have replaced the one
        // the list was opened in.
        eng::Scene* now = scene();
        GameViewController* house = nullptr;
        for (eng::Node* child : now->getChildren())
            if (auto* found = dynamic_cast<GameViewController*>(child)) house = found;
        ASSERT_NE(house, nullptr) << inHouse;
        // One comparison covers both ways: the scene must be the same when a house was there, and
        // another one when it was not.
        EXPECT_EQ(now == start, inHouse);
        EXPECT_EQ(house->getCurrentSceneType(), broloFramework::SceneType_DiningRoom);
        EXPECT_TRUE(onStage<DailyTaskLayer>().empty());
    }
}

TEST_F(DailyTaskTest, CoinsArePaidOnceEvenFromASecondList) {
    startTasks(901);
    setPurse(0, 0);
    finish(90102);
    DailyTaskLayer* first = open();
    // Both lists are built while the reward is still open, so the first keeps a collect button
    // that goes out of date when the second one collects.
    DailyTaskLayer* second = open();
    ASSERT_TRUE(tapRow(second, 2));
    EXPECT_EQ(purse()->getGoldValue(), 20);
    EXPECT_TRUE(tasks()->isTaskRewardGotten(90102));
    EXPECT_TRUE(shown(row(second, 2), "done"));
    EXPECT_TRUE(shown(second->getRootNode(), "main_plan1"));
    second->removeFromParent();
    // The first list still offers it; collecting there pays nothing more.
    ASSERT_TRUE(tapRow(first, 2));
    // What stops a second payment is the collected mark in the shared task manager, not the state
    // of the button that was tapped.
    EXPECT_EQ(purse()->getGoldValue(), 20);
}

TEST_F(DailyTaskTest, TheAllDoneDiamondIsOfferedOnceEveryTaskIsCollectedAndPaidOnce) {
    for (bool doubled : {false, true}) {
        testsupport::freshStore();
        startTasks(901);
        tasks()->parseTaskList();
        setPurse(0, 0);
        // These four are marked without payment, so the 50 coins checked at the end come from
        // collecting 90105 alone.
        for (int id : {90101, 90102, 90103, 90104}) collected(id);
        finish(90105);
        DailyTaskLayer* list = open();
        auto* big = dynamic_cast<eng::ui::Widget*>(list->getRootNode()->findByName("btn_big_award"));
        EXPECT_FALSE(big->isTouchEnabled());
        // Collecting the last open reward enables the big award at once, in the list that is
        // already open.
        ASSERT_TRUE(tapRow(list, 5));
        EXPECT_TRUE(big->isTouchEnabled());
        EXPECT_TRUE(big->isVisible());
        // A second list on top offers it too.
        DailyTaskLayer* other = open();
        ASSERT_TRUE(tap("btn_big_award"));
        // The second list lies on top, so the first one's handler is called directly. That leaves
        // two offers for the same diamond on the stage.
        list->onButtonClick(big, eng::ui::Widget::TouchEventType::ENDED);
        ASSERT_EQ(onStage<GetTipNode>().size(), 2u);
        // A rewarded video answers the offer with two diamonds; a tap on the panel takes the
        // single one.
        if (doubled) reward(false);
        else ASSERT_TRUE(tap("Panel"));
        runFor(2.0);
        // The older offer answers too, and pays nothing more.
        tap("Panel");
        runFor(2.0);
        EXPECT_EQ(purse()->getDiamondValue(), doubled ? 2 : 1);
        EXPECT_EQ(purse()->getGoldValue(), 50);
        EXPECT_TRUE(tasks()->isTaskCompleteRewardGotten());
        // The first list updates its big award to the taken picture although another list was
        // opened over it.
        EXPECT_FALSE(big->isVisible());
        EXPECT_TRUE(shown(list->getRootNode(), "big_big_award2"));
        other->removeFromParent();
        list->removeFromParent();
        // Overlays are shared between the two rounds, so they are cleared before the next one
        // opens its own.
        GameUtils::resetOverlays();
    }
}

TEST_F(DailyTaskTest, TheAllDoneDiamondIsPaidEvenWhenTheListWentFirst) {
    startTasks(901);
    setPurse(0, 0);
    for (int id : {90101, 90102, 90103, 90104, 90105}) collected(id);
    DailyTaskLayer* list = open();
    ASSERT_TRUE(tap("btn_big_award"));
    // The list goes while the diamond's popup is open. The payment and the collected mark must
    // both be made without it.
    list->removeFromParent();
    ASSERT_TRUE(tap("Panel"));
    EXPECT_EQ(purse()->getDiamondValue(), 1);
    EXPECT_TRUE(tasks()->isTaskCompleteRewardGotten());
}

TEST_F(DailyTaskTest, EachCollectedCountIsReportedOnceAndTheCounterStartsAgain) {
    struct Case { int counter, collectedTasks, after; };
    // The counter holds the next count to report. At 3 with three collected, opening the list
    // reports it and moves on to 4; with two collected it stays at 3. After 5 it starts again at
    // 1, and with nothing collected 1 stays.
    const Case kCases[] = {{3, 3, 4}, {3, 2, 3}, {5, 5, 1}, {1, 0, 1}};
    for (const auto& c : kCases) {
        testsupport::freshStore();
        startTasks(901);
        tasks()->parseTaskList();
        eng::UserDefault::getInstance()->setIntegerForKey("DailyTask_Reward", c.counter);
        for (int i = 0; i < c.collectedTasks; ++i) collected(90101 + i);
        DailyTaskLayer* list = open();
        EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("DailyTask_Reward", 0), c.after) << c.counter;
        list->removeFromParent();
    }
}

TEST_F(DailyTaskTest, EveryShippedTaskHasARoute) {
    // Reads the task table the game ships, not a table made for the test, so a new task whose name
    // has no route fails here.
    std::ifstream file(std::string(CATGAME_ASSETS_DIR) + "/configs/taskConfig.csv");
    ASSERT_TRUE(file.good());
    startTasks(901);
    DailyTaskLayer* list = open();
    std::string line;
    // The first line holds the column names and is dropped.
    std::getline(file, line);
    int rows = 0;
    while (std::getline(file, line)) {
        std::stringstream cells(line);
        std::string id, description, name;
        // The cells are split at plain commas, so the name is found in the third place only while
        // the id and description contain no comma.
        std::getline(cells, id, ',');
        std::getline(cells, description, ',');
        std::getline(cells, name, ',');
        if (name.empty()) continue;
        ++rows;
        EXPECT_TRUE(list->hasRoute(name)) << id << " " << name;
    }
    // Without a counted row the loop would pass having checked nothing.
    EXPECT_GT(rows, 0);
}

}  // namespace
