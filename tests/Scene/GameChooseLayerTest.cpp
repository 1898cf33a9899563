// The chooser's buttons and the bedroom's game tip.
#include <gtest/gtest.h>

#include "GameData/TaskInfo.h"
#include "Journal/GuidanceController.h"
#include "MiniGameFixture.h"
#include "Progression/TaskManager.h"
#include "Role/RoleStateMachine.h"
#include "Role/RoleStates.h"
#include "Scene/miniGame/CakeTower/CakeTowerGameScene.h"
#include "Scene/miniGame/Candy/CandyGameScene.h"
#include "Scene/miniGame/FruitGame/FruitGameScene.h"
#include "Scene/miniGame/GameChooseLayer.h"
#include "Scene/miniGame/GameTipLayer.h"
#include "Scene/miniGame/MemoryCard/MemoryCardScene.h"
#include "Scene/miniGame/MemoryCard/ScoreStrategy.h"
#include "eng/FileUtils.h"
#include "eng/UserDefault.h"
#include "eng/ui/Button.h"

namespace {

using minigametest::MiniGameTest;

// Each test starts with an idle cat and a game task at zero, so a change in either comes from the
// button or layer under test.
class GameChooseLayerTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        home_ = scene();
        // The candy game opens only with its levels and candies: the app's folder for them, and a
        // sheet picture, which ships as no art.
        auto* files = eng::FileUtils::getInstance();
        files->addSearchPath("res-normal/content/miniGame/CandyGame");
        files->addOverlayFile("res-normal/content/miniGame/CandyGame/candy.pvr.ccz", "stand-in");
        // Today's tasks are group 902, whose "game" task needs two games.
        auto* store = eng::UserDefault::getInstance();
        // The stamp is the start of the test's clock in seconds, so the group set on the next line
        // counts as today's choice. Both must be stored before resetGameTask() parses the list.
        store->setStringForKey("kLatestRandomTaskTime", std::to_string(kStartMillis / 1000));
        store->setIntegerForKey("kCurrentTaskGroup", 902);
        store->flush();
        resetGameTask();
        RoleStateMachine::getInstance()->changeState(new IdleState());
    }
    void TearDown() override {
        // The controller is a singleton and outlives the test. Left on, it would make later tests'
        // tips be refused.
        GuidanceController::getInstance()->setProgramGuiding(false);
        MiniGameTest::TearDown();
    }
    // The stored count is zeroed first and the list parsed afterwards, so that the manager takes
    // up the zero. The key is group 902 followed by task 01.
    static void resetGameTask() {
        eng::UserDefault::getInstance()->setIntegerForKey("kTaskOperatePrefix90201", 0);
        TaskManager::getInstance()->parseTaskList();
    }
    static int gamesCounted() { return TaskManager::getInstance()->getTaskByName("game")->get_currentOperateCount(); }
    static std::string catState() { return RoleStateMachine::getInstance()->getCurrentStateID(); }
    // Looks only at the direct children of the parent, which is where the chooser, the tip and the
    // games' layers are placed.
    template <class T>
    static std::vector<T*> onStage(eng::Node* parent) {
        std::vector<T*> found;
        for (eng::Node* child : parent->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) found.push_back(layer);
        return found;
    }
    // Calls the handler directly with a button that is on no layer, so names the chooser has no
    // button for can be tried too. The reference keeps the parentless button alive, and the tick
    // lets a pushed game become the running scene.
    static void press(GameChooseLayer* chooser, const std::string& name) {
        eng::RefPtr<eng::ui::Button> button(eng::ui::Button::create());
        button->setName(name);
        chooser->onButtonClick(button.get(), StudioLayer::TouchType::ENDED);
        tick();
    }

    // The scene the test starts in. After a press scene() may be the opened game, so the chooser
    // is looked up here instead.
    eng::Scene* home_ = nullptr;
};

TEST_F(GameChooseLayerTest, EveryGameButtonCountsTheTaskAndOpensItsGame) {
    enum Opens { Nothing, MemoryCards, Candy, Fruit, CakeTower };
    struct Case {
        const char* button;
        Opens opens;
    };
    // The last three open nothing but still count the task and set the cat playing.
    // "my_btn_game3x" contains a valid name, so it shows that the whole name has to match.
    const Case kCases[] = {
        {"btn_game3", MemoryCards}, {"btn_game1", Candy},  {"btn_game2", Fruit},        {"btn_game4", CakeTower},
        {"btn_game9", Nothing},     {"btn_game", Nothing}, {"my_btn_game3x", Nothing},
    };
    GameChooseLayer* chooser = GameChooseLayer::show();
    ASSERT_NE(chooser, nullptr);
    // The largest 32-bit int, so no sibling can have a higher order.
    EXPECT_EQ(chooser->getLocalZOrder(), 2147483647);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.button);
        // Count and cat are reset for each case, or the state left by the previous button would
        // satisfy the checks below.
        resetGameTask();
        RoleStateMachine::getInstance()->changeState(new IdleState());
        press(chooser, c.button);
        EXPECT_EQ(gamesCounted(), 1);
        EXPECT_EQ(catState(), "PlayGame");
        Opens opened = Nothing;
        if (!onStage<MemoryCardScene>(scene()).empty()) opened = MemoryCards;
        if (!onStage<CandyGameScene>(scene()).empty()) opened = Candy;
        if (!onStage<FruitGameScene>(scene()).empty()) opened = Fruit;
        if (!onStage<CakeTowerGameScene>(scene()).empty()) opened = CakeTower;
        EXPECT_EQ(opened, c.opens);
        // For a name that opens nothing the home scene is still running, and popping it would take
        // away the chooser.
        if (scene() != home_) {
            director()->popScene();
            tick();
        }
        EXPECT_EQ(onStage<GameChooseLayer>(home_).size(), 1u) << "the chooser stays under the game";
    }
    press(chooser, "btn_help");
    EXPECT_EQ(scene(), home_);
}

TEST_F(GameChooseLayerTest, CloseRemovesTheChooserAndIdlesTheCat) {
    GameChooseLayer::show();
    tick();
    effects();
    ASSERT_TRUE(tap("btn_game3"));
    tick();
    director()->popScene();
    tick();
    // The cat has to be playing before the close, or finding it idle afterwards would prove
    // nothing.
    ASSERT_EQ(catState(), "PlayGame");
    ASSERT_TRUE(tap("btn_close"));
    EXPECT_TRUE(onStage<GameChooseLayer>(home_).empty());
    EXPECT_EQ(catState(), "Idle");
    EXPECT_TRUE(played(effects(), "sounds/ui/close.mp3"));
}

TEST_F(GameChooseLayerTest, TheTipIsRefusedWhileATutorialRuns) {
    GuidanceController::getInstance()->setProgramGuiding(true);
    EXPECT_EQ(GameTipLayer::show(home_), nullptr);
    EXPECT_EQ(home_->getChildrenCount(), 0u);
}

TEST_F(GameChooseLayerTest, ConfirmingTheTipOpensOneChooserAndDismissesAfterOut) {
    GameTipLayer* tip = GameTipLayer::show(home_);
    ASSERT_NE(tip, nullptr);
    // The tip is removed when its "out" animation ends. This reference keeps it alive so that its
    // parent can still be read afterwards.
    eng::RefPtr<GameTipLayer> keep(tip);
    int dismissed = 0;
    tip->setDismissCallback([&] {
        ++dismissed;
        EXPECT_EQ(tip->getParent(), home_) << "called back before the tip is removed";
    });
    runFor(0.5);
    EXPECT_FALSE(tip->onBackKeyDown());
    ASSERT_TRUE(tap("btn_confirm"));
    // Pressed again during "out": no second chooser, no second answer.
    ASSERT_TRUE(tap("btn_cancel"));
    // The chooser opens at once on the first press, while the callback and the removal wait for
    // the animation to end.
    EXPECT_EQ(onStage<GameChooseLayer>(home_).size(), 1u);
    EXPECT_EQ(dismissed, 0);
    EXPECT_EQ(tip->getParent(), home_);
    runFor(0.5);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(tip->getParent(), nullptr);
}

TEST_F(GameChooseLayerTest, CancellingTheTipOpensNothing) {
    GameTipLayer* tip = GameTipLayer::show(home_);
    ASSERT_NE(tip, nullptr);
    int dismissed = 0;
    // The callback only counts and the tip is not used after its removal, so no reference is held
    // here.
    tip->setDismissCallback([&] { ++dismissed; });
    runFor(0.5);
    ASSERT_TRUE(tap("btn_cancel"));
    runFor(0.5);
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(onStage<GameChooseLayer>(home_).empty());
    EXPECT_TRUE(onStage<GameTipLayer>(home_).empty());
}

}  // namespace
