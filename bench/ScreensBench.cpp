// Each screen the house opens, opened as the house opens it: the idle frame half a second after opening,
// with the runner's stand-in pictures and with pictures the assets lack searched for each time they are
// asked; and the opening itself, the call and the frame that first shows the screen. Screens whose busy
// frame has a benchmark of its own (the food store, courtyard, decoration, achievements, wheel, collection
// book and three of the games) are only opened here.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Care/CatInfoLayer.h"
#include "Care/CureLayer.h"
#include "Care/DressUpScene.h"
#include "Care/FoodMakeScene.h"
#include "Care/FoodShop.h"
#include "Care/SkinChooseScene.h"
#include "Courtyard/CourtyardScene.h"
#include "Courtyard/DecorateScene.h"
#include "House/GameViewController.h"
#include "Journal/CollectionPage.h"
#include "Journal/DiaryLayer.h"
#include "Journal/SettingLayer.h"
#include "Progression/AchievementLayer.h"
#include "Role/Role.h"
#include "Progression/AdsRewardLayer.h"
#include "Progression/DailyBoundsLayer.h"
#include "Progression/DailyTaskLayer.h"
#include "Progression/FortuneWheel.h"
#include "Scene/miniGame/CakeTower/CakeTowerGameScene.h"
#include "Scene/miniGame/Candy/CandyGameScene.h"
#include "Scene/miniGame/FruitGame/FruitGameScene.h"
#include "Scene/miniGame/GameChooseLayer.h"
#include "Scene/miniGame/MemoryCard/MemoryCardScene.h"
#include "Scene/miniGame/MemoryCard/ScoreStrategy.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"
#include "support/StageQueries.h"
#include "support/TestProcess.h"

namespace {

using benchgame::frame;
using broloFramework::SceneType;

enum class Kind {
    kRoom,      // the house shows another room
    kLayer,     // a popup over the running scene
    kPushed,    // a scene pushed over the house
    kReplaced,  // a scene that replaces the house
};

struct Screen {
    const char* name;
    Kind kind;
    std::function<void(GameViewController*)> open;
    bool frameHere;  // false where another benchmark times its busy frame
};

void push(eng::Scene* scene) {
    if (scene) eng::Director::getInstance()->pushScene(scene);
}

void room(GameViewController* house, SceneType type) { house->changePlace(type); }

const std::vector<Screen>& screens() {
    static const std::vector<Screen> table = {
        {"LivingRoom", Kind::kRoom, [](GameViewController* h) { room(h, broloFramework::SceneType_LivingRoom); }, true},
        {"BedRoom", Kind::kRoom, [](GameViewController* h) { room(h, broloFramework::SceneType_BedRoom); }, true},
        {"DiningRoom", Kind::kRoom, [](GameViewController* h) { room(h, broloFramework::SceneType_DiningRoom); }, true},
        {"BathRoom", Kind::kRoom, [](GameViewController* h) { room(h, broloFramework::SceneType_BathRoom); }, true},
        {"FoodStore", Kind::kLayer, [](GameViewController*) { FoodShop::show(1, 100); }, false},
        {"DressUp", Kind::kPushed, [](GameViewController*) { push(DressUpScene::createScene()); }, true},
        {"SkinChoice", Kind::kPushed, [](GameViewController*) { push(SkinChooseScene::createScene()); }, true},
        {"Cooking", Kind::kPushed, [](GameViewController*) { push(FoodMakeScene::createScene()); }, true},
        {"Cure", Kind::kLayer, [](GameViewController* h) { CureLayer::show(testsupport::findOnStage<Role>(h)); }, true},
        {"Profile", Kind::kLayer, [](GameViewController*) { CatInfoLayer::show(); }, true},
        {"Courtyard", Kind::kReplaced,
         [](GameViewController*) {
             eng::Director::getInstance()->replaceScene(
                 CourtyardScene::createScene(broloFramework::SceneType_LivingRoom));
         },
         false},
        {"Decoration", Kind::kPushed,
         [](GameViewController*) { push(DecorateScene::createScene(broloFramework::SceneType_LivingRoom)); }, false},
        {"GameChooser", Kind::kLayer, [](GameViewController*) { GameChooseLayer::show(); }, true},
        {"CandyGame", Kind::kPushed, [](GameViewController*) { push(CandyGameScene::createScene()); }, false},
        {"FruitGame", Kind::kPushed, [](GameViewController*) { push(FruitGameScene::createScene()); }, false},
        {"CardGame", Kind::kPushed,
         [](GameViewController*) { push(MemoryCardScene::createScene(std::make_shared<ScoreStrategy>())); }, true},
        {"CakeGame", Kind::kPushed, [](GameViewController*) { push(CakeTowerGameScene::createScene()); }, false},
        {"Tasks", Kind::kLayer, [](GameViewController*) { DailyTaskLayer::show(); }, true},
        {"Achievements", Kind::kLayer, [](GameViewController*) { AchievementLayer::show(); }, false},
        {"SignIn", Kind::kLayer,
         [](GameViewController* h) { DailyBoundsLayer::showInNode(h->getUILayer(), kDailyShowAlways, nullptr); }, true},
        {"Wheel", Kind::kLayer, [](GameViewController*) { FortuneWheel::show(nullptr); }, false},
        {"FreeRewardStore", Kind::kLayer,
         [](GameViewController*) { AdsRewardLayer::show(eng::Director::getInstance()->getRunningScene()); }, true},
        {"Diary", Kind::kLayer, [](GameViewController*) { DiaryLayer::show(); }, true},
        {"CollectionBook", Kind::kLayer,
         [](GameViewController*) { CollectionPage::showCollectionPage(kCollectionCat, 100, nullptr); }, false},
        {"Settings", Kind::kLayer, [](GameViewController* h) { SettingLayer::showInNode(h); }, true},
    };
    return table;
}

// The house past the tutorial, its request bubble gone, far from a level-up popup; the cure opens only
// over a sick cat. Today's sign-in is taken, so its popup neither covers the house nor stands in for
// the sign-in opened here. Managers start afresh, so each reads the store this launch wrote.
GameViewController* startHouse(const Screen& screen, bool standIns) {
    testsupport::resetProcess();
    const bool sick = std::string(screen.name) == "Cure";
    GameViewController* house = benchgame::startHouse(
        "bench-screens",
        [sick] {
            eng::UserDefault::getInstance()->setIntegerForKey("KEY_CURRENT_LEVEL", 10);
            if (sick) eng::UserDefault::getInstance()->setIntegerForKey("KEY_ILL_STATUS", 2);
            eng::UserDefault::getInstance()->setIntegerForKey("KEY_LAST_DAY_GET_REWARD",
                                                              static_cast<int>(DailyBoundsLayer::daySince1970()));
        },
        standIns);
    if (house) house->removeRequirementDialog();
    return house;
}

// What was on the screen before `open`, so the screen can be taken away again.
struct Before {
    eng::Scene* scene;
    std::vector<eng::Node*> sceneChildren, uiChildren, houseChildren;
};

std::vector<eng::Node*> childrenOf(eng::Node* node) {
    std::vector<eng::Node*> children;
    if (node)
        for (eng::Node* child : node->getChildren()) children.push_back(child);
    return children;
}

// The courtyard takes the house away: only a popup needs the house's children.
Before snapshot(const Screen& screen, GameViewController* house) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (screen.kind != Kind::kLayer) return {scene, {}, {}, {}};
    return {scene, childrenOf(scene), childrenOf(house->getUILayer()), childrenOf(house)};
}

std::vector<eng::Node*> addedChildren(eng::Node* node, const std::vector<eng::Node*>& before) {
    std::vector<eng::Node*> added;
    if (!node) return added;
    for (eng::Node* child : node->getChildren()) {
        bool old = false;
        for (eng::Node* was : before) old = old || was == child;
        if (!old) added.push_back(child);
    }
    return added;
}

void removeAddedChildren(eng::Node* node, const std::vector<eng::Node*>& before) {
    for (eng::Node* child : addedChildren(node, before)) child->removeFromParent();
}

// Whether the opening showed something: a popup added, a scene or a room changed.
bool opened(const Screen& screen, GameViewController* house, const Before& before) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    switch (screen.kind) {
        case Kind::kRoom: return true;
        case Kind::kLayer:
            return !addedChildren(before.scene, before.sceneChildren).empty() ||
                   !addedChildren(house->getUILayer(), before.uiChildren).empty() ||
                   !addedChildren(house, before.houseChildren).empty();
        case Kind::kPushed:
        case Kind::kReplaced: return scene != before.scene;
    }
    return false;
}

double nodesShown() {
    double nodes = 0;
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
        scene->walkInDrawOrder([&nodes](eng::Node*) { ++nodes; });
    return nodes;
}

// Back to the house as it was, and a frame so what was closed is released.
void close(const Screen& screen, GameViewController* house, const Before& before) {
    eng::Director* director = eng::Director::getInstance();
    switch (screen.kind) {
        case Kind::kRoom:
            room(house, house->getCurrentSceneType() == broloFramework::SceneType_DiningRoom
                            ? broloFramework::SceneType_LivingRoom
                            : broloFramework::SceneType_DiningRoom);
            break;
        case Kind::kLayer:
            removeAddedChildren(before.scene, before.sceneChildren);
            removeAddedChildren(house->getUILayer(), before.uiChildren);
            removeAddedChildren(house, before.houseChildren);
            break;
        case Kind::kPushed:
            if (director->getRunningScene() != before.scene) director->popScene();
            break;
        case Kind::kReplaced: break;  // the next opening replaces it in turn
    }
    frame();
}

void screenFrame(benchmark::State& state, const Screen& screen) {
    GameViewController* house = startHouse(screen, state.range(0) == 1);
    if (!house) {
        state.SkipWithError("the house did not open");
        benchgame::finish();
        return;
    }
    const Before before = snapshot(screen, house);
    screen.open(house);
    frame();
    if (!opened(screen, house, before)) state.SkipWithError("the screen did not open");
    for (int i = 0; i < 30; ++i) frame();
    for (auto _ : state) frame();
    state.counters["nodes"] = nodesShown();
    benchgame::finish();
}

void screenOpen(benchmark::State& state, const Screen& screen) {
    GameViewController* house = startHouse(screen, true);
    if (!house) {
        state.SkipWithError("the house did not open");
        benchgame::finish();
        return;
    }
    // A first visit reads the screen's tables and layouts; the timed openings are the later ones.
    Before before = snapshot(screen, house);
    screen.open(house);
    frame();
    if (!opened(screen, house, before)) state.SkipWithError("the screen did not open");
    state.counters["nodes"] = nodesShown();
    close(screen, house, before);
    for (auto _ : state) {
        state.PauseTiming();
        before = snapshot(screen, house);
        state.ResumeTiming();
        screen.open(house);
        frame();
        state.PauseTiming();
        close(screen, house, before);
        state.ResumeTiming();
    }
    benchgame::finish();
}

// A tenth of a second each: a frame of a few microseconds still runs tens of thousands of times, and the
// whole benchmark program stays within its few minutes.
constexpr double kSeconds = 0.1;

const bool registered = [] {
    for (const Screen& screen : screens()) {
        if (screen.frameHere)
            benchmark::RegisterBenchmark((std::string("BM_ScreenFrame/") + screen.name).c_str(),
                                         [&screen](benchmark::State& state) { screenFrame(state, screen); })
                ->ArgName("standIns")
                ->Arg(0)
                ->Arg(1)
                ->MinTime(kSeconds)
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("BM_ScreenOpen/") + screen.name).c_str(),
                                     [&screen](benchmark::State& state) { screenOpen(state, screen); })
            ->MinTime(kSeconds)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
