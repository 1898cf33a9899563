#include "Scene/miniGame/Candy/GamePausePopup.h"

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Scene/miniGame/Candy/CandyLayout.h"
#include "Scene/miniGame/Candy/MissionCfgManager.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/ui/Button.h"
#include "eng/ui/Timeline.h"

const char* const CSB_FILE_PAUSE = "game_suspend.csb";

namespace {
constexpr int kPopupZ = 10001;
}

GamePausePopup* GamePausePopup::show(const std::function<void()>& replay) {
    auto* popup = new GamePausePopup();
    if (!popup->init(replay)) {
        delete popup;
        return nullptr;
    }
    ZBAdsManager::getInstance()->showFullAds("pause");
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) scene->addChild(popup, kPopupZ);
    popup->autorelease();
    return popup;
}

GamePausePopup::~GamePausePopup() = default;

bool GamePausePopup::init(const std::function<void()>& replay) {
    if (!eng::Layer::init()) return false;
    replay_ = replay;
    candy::playSound("audio/menu_come_in.mp3");
    root_ = candy::loadSized(CSB_FILE_PAUSE, broloFramework::SCREEN_SIZE);
    if (!root_) return true;
    addChild(root_);
    candy::playOnce(candy::attachTimeline(root_, CSB_FILE_PAUSE), "in", nullptr);
    for (const char* name : {"btn_back", "btn_play", "btn_replay"}) {
        auto* button = root_->findByName<eng::ui::Button*>(name);
        if (!button) continue;
        const std::string buttonName = name;
        button->addTouchEventListener([this, buttonName](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type == eng::ui::Widget::TouchEventType::ENDED) onButton(buttonName);
        });
    }
    return true;
}

void GamePausePopup::onButton(const std::string& name) {
    if (closing_) return;
    eng::RefPtr<GamePausePopup> hold(this);
    if (name == "btn_back") {
        closing_ = true;
        eng::Director::getInstance()->popScene();
        auto* levels = MissionCfgManager::getInstance();
        const CustomLevelConfig custom = *levels->getCustomLevelConfig();
        if (custom.finishCallback) {
            custom.finishCallback(false);
            levels->setCustomLevelConfig(CustomLevelConfig());
        }
    } else if (name == "btn_play") {
        dismiss();
    } else if (name == "btn_replay") {
        if (replay_) replay_();
        dismiss();
    }
}

void GamePausePopup::dismiss() {
    closing_ = true;
    if (!root_) {
        removeFromParent();
        return;
    }
    root_->runAction(eng::FadeOut::create(kFadeOutTime));
    runAction(eng::Sequence::create(eng::DelayTime::create(kFadeOutTime), eng::RemoveSelf::create()));
}

void GamePausePopup::onEnter() {
    eng::Layer::onEnter();
    ZBAdsManager::getInstance()->showBannerAds("main");
}

void GamePausePopup::onExit() {
    ZBAdsManager::getInstance()->removeBannerAds();
    eng::Layer::onExit();
}
