/*
 * Lays the pause menu over the running scene and routes its three buttons through onButton. Play
 * and replay end in dismiss, which fades the menu out and then removes it; back pops the scene and
 * reports to the custom level's callback. A banner ad is up for as long as the popup is on stage.
 */
#include "Scene/miniGame/Candy/GamePausePopup.h"

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "Scene/miniGame/Candy/CandyLayout.h"
#include "Scene/miniGame/Candy/MissionCfgManager.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/ui/Button.h"
#include "eng/ui/Timeline.h"

const char* const CSB_FILE_PAUSE = "game_suspend.csb";

namespace {
constexpr int kPopupZ = 10001;
}

GamePausePopup* GamePausePopup::show(const std::function<void()>& replay) {
    auto* popup = eng::createWith<GamePausePopup>([&](GamePausePopup& p) { return p.init(replay); });
    if (!popup) return nullptr;
    // Shown on opening, not on leaving: the pause is the break the ad fills.
    ZBAdsManager::getInstance()->showFullAds("pause");
    popup->showOnRunningScene(kPopupZ);
    return popup;
}

GamePausePopup::~GamePausePopup() = default;

bool GamePausePopup::init(const std::function<void()>& replay) {
    // May be empty; onButton checks it before the call, and replay then only closes the pause.
    replay_ = replay;
    candy::playSound("audio/menu_come_in.mp3");
    if (!initWithCSBFile(CSB_FILE_PAUSE)) return false;
    if (!root_) return true;
    candy::playOnce(timeline_, kInAnimation, nullptr);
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
    // dismiss takes 0.8 seconds to remove the popup, and its buttons can still be touched during
    // the fade. Without this check a second tap on replay would restart the level again.
    if (isClosing()) return;
    // Keeps the popup alive to the end of the handler, since popScene, the callbacks or dismiss
    // may release it.
    eng::RefPtr<GamePausePopup> hold(this);
    if (name == "btn_back") {
        beginClosing();
        eng::Director::getInstance()->popScene();
        auto* levels = MissionCfgManager::getInstance();
        // Copied because the callback may change the stored config. It gets false from here and
        // true from the result popup.
        const CustomLevelConfig custom = *levels->getCustomLevelConfig();
        if (custom.finishCallback) {
            custom.finishCallback(false);
            levels->setCustomLevelConfig(CustomLevelConfig());
        }
    } else if (name == "btn_play") {
        dismiss();
    } else if (name == "btn_replay") {
        // Runs before the fade, so the level has already restarted when the menu clears.
        if (replay_) replay_();
        dismiss();
    }
}

void GamePausePopup::dismiss() {
    // Not the base's "out": the pause fades out over the game, which goes on beneath it.
    beginClosing();
    // With no layout there is nothing to fade, so the popup goes at once.
    if (!root_) {
        removeFromParent();
        return;
    }
    root_->runAction(eng::FadeOut::create(kFadeOutTime));
    // The fade runs on the layout but the removal on the popup itself, after the same time, so
    // that the whole popup goes and not just its picture.
    runAction(eng::Sequence::create(eng::DelayTime::create(kFadeOutTime), eng::RemoveSelf::create()));
}

void GamePausePopup::onEnter() {
    PopupLayer::onEnter();
    ZBAdsManager::getInstance()->showBannerAds("main");
}

// Undoes onEnter, so the banner goes however the popup leaves the stage.
void GamePausePopup::onExit() {
    ZBAdsManager::getInstance()->removeBannerAds();
    PopupLayer::onExit();
}
