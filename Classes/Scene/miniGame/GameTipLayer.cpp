/*
 * Puts a tip over a parent node and turns its buttons into either a plain dismissal or the opening
 * of the game chooser followed by a dismissal. Both ways out go through dismiss(), which marks the
 * popup as closing and plays its exit; when the node then leaves the scene, onExit() runs the
 * stored callback. The closing state of the popup base ties the steps together, since it blocks
 * further clicks and tells a dismissal from other removals.
 */
#include "Scene/miniGame/GameTipLayer.h"

#include <utility>

#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "Journal/GuidanceController.h"
#include "Scene/miniGame/GameChooseLayer.h"
#include "eng/Log.h"
#include "eng/ui/Button.h"

GameTipLayer* GameTipLayer::show(eng::Node* parent) {
    if (GuidanceController::getInstance()->isProgramGuiding()) return nullptr;
    if (!parent) {
        eng::log("GameTipLayer: no parent to show the tip on");
        return nullptr;
    }
    GameTipLayer* tip = create();
    if (tip) parent->addChild(tip, kTopZ);
    return tip;
}

GameTipLayer* GameTipLayer::create() { return eng::createWithInit<GameTipLayer>(); }

bool GameTipLayer::init() { return initWithCSBFile(kLayout); }

void GameTipLayer::onEnter() {
    PopupLayer::onEnter();
    playEntry();
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/appear_gift.mp3");
}

void GameTipLayer::onExit() {
    // The dismiss callback belongs to the end of "out", which the base ends by removing the tip: it
    // runs here, while the tip is still its parent's, and only for a tip that was dismissed.
    if (isClosing() && dismissCallback_) {
        // Moved out and emptied before the call, so a second onExit() cannot run it again and a
        // callback set from inside it is kept.
        const DismissCallback callback = std::move(dismissCallback_);
        dismissCallback_ = nullptr;
        callback();
    }
    ZBAudioUtil::getInstance()->saveAudioConfig();
    PopupLayer::onExit();
}

void GameTipLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    if (type != TouchType::ENDED || !button || isClosing()) return;
    const std::string& name = button->getName();
    if (name == "btn_cancel") {
        dismiss();
    } else if (name == "btn_confirm" || name == "Button_1") {
        ZBAnalysis::getInstance()->sendEvent("MiniGameEntrance_Sleep", "");
        GameChooseLayer::show();
        dismiss();
    }
}

void GameTipLayer::dismiss() {
    if (!beginClosing()) return;
    playOutThenRemove();
}
