#include "Scene/miniGame/GameChooseLayer.h"

#include <cctype>
#include <memory>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "Progression/TaskManager.h"
#include "Role/RoleStateMachine.h"
#include "Role/RoleStates.h"
#include "Scene/miniGame/Candy/CandyGameScene.h"
#include "Scene/miniGame/CakeTower/CakeTowerGameScene.h"
#include "Scene/miniGame/FruitGame/FruitGameScene.h"
#include "Scene/miniGame/MemoryCard/MemoryCardScene.h"
#include "Scene/miniGame/MemoryCard/ScoreStrategy.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/ui/Button.h"
#include "eng/ui/Timeline.h"

namespace {

constexpr const char* kGameButton = "btn_game";
constexpr size_t kDigitAt = 8;  // "btn_game" is eight characters

struct GameEntry {
    int number;
    const char* event;
    eng::Scene* (*createScene)();
};

eng::Scene* memoryCardScene() { return MemoryCardScene::createScene(std::make_shared<ScoreStrategy>()); }

constexpr GameEntry kGames[] = {
    {1, "Click_Game_Candy", CandyGameScene::createScene},
    {2, "Click_Game_Fruit", FruitGameScene::createScene},
    {3, "Click_Game_Card", memoryCardScene},
    {4, "Click_Game_Cake", CakeTowerGameScene::createScene},
};

}  // namespace

GameChooseLayer* GameChooseLayer::show() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) {
        eng::log("GameChooseLayer: no running scene");
        return nullptr;
    }
    GameChooseLayer* chooser = create();
    if (chooser) chooser->showOnRunningScene();
    return chooser;
}

GameChooseLayer* GameChooseLayer::create() { return eng::createWithInit<GameChooseLayer>(); }

bool GameChooseLayer::init() { return initWithCSBFile(kLayout); }

void GameChooseLayer::onEnter() {
    PopupLayer::onEnter();
    ZBAdsManager::getInstance()->showFullAds("minigame");
    // "in" only: the chooser has no standby to loop.
    if (timeline_) timeline_->play(kInAnimation, false);
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_pop.mp3");
}

void GameChooseLayer::onExit() { PopupLayer::onExit(); }

void GameChooseLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    if (type != TouchType::ENDED || !button) return;
    const std::string& name = button->getName();
    if (name.find(kGameButton) != std::string::npos) {
        const char digit = name.size() > kDigitAt ? name[kDigitAt] : '\0';
        openGame(std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0' : -1);
        // Counted, and the cat asked to play, for every game button whatever its number.
        TaskManager::getInstance()->increaseTaskOperationCount(kGameTask, 1);
        RoleStateMachine::getInstance()->changeState(new PlayGameState());
    } else if (name == "btn_close") {
        playCloseSound();
        close();
    }
}

void GameChooseLayer::openGame(int number) {
    for (const GameEntry& game : kGames) {
        if (game.number != number) continue;
        ZBAnalysis::getInstance()->sendEvent(game.event, "");
        if (!game.createScene) {
            eng::log("GameChooseLayer: game %d is not built yet; nothing opens", number);
            return;
        }
        if (eng::Scene* scene = game.createScene()) eng::Director::getInstance()->pushScene(scene);
        return;
    }
}

void GameChooseLayer::close() {
    // Not the base's close: the chooser leaves at once, without "out", and the cat goes back to idle
    // between the leaving ad and the banner's removal.
    if (!beginClosing()) return;
    // Removing drops the scene's hold on the chooser, and the rest of the work still runs on it.
    eng::RefPtr<GameChooseLayer> hold(this);
    removeFromParent();
    ZBAdsManager::getInstance()->showFullAds("main");
    RoleStateMachine::getInstance()->changeState(new IdleState());
    ZBAdsManager::getInstance()->removeBannerAds();
}
