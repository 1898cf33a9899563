#include "Scene/miniGame/GameTipLayer.h"

#include <limits>

#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "Journal/GuidanceController.h"
#include "Scene/miniGame/GameChooseLayer.h"
#include "eng/Log.h"
#include "eng/ui/Button.h"
#include "eng/ui/Timeline.h"

namespace {

constexpr int kTopZ = std::numeric_limits<int>::max();

}  // namespace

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
    StudioLayer::onEnter();
    if (timeline_) {
        eng::ui::Timeline* timeline = timeline_;
        timeline->setLastFrameCallFunc([timeline] {
            timeline->clearLastFrameCallFunc();
            timeline->play("standby", true);
        });
        timeline->play("in", false);
    }
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/appear_gift.mp3");
}

void GameTipLayer::onExit() {
    ZBAudioUtil::getInstance()->saveAudioConfig();
    StudioLayer::onExit();
}

void GameTipLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    if (type != TouchType::ENDED || !button || closing_) return;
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
    if (closing_) return;
    closing_ = true;
    const auto finish = [this] {
        eng::RefPtr<GameTipLayer> hold(this);
        if (dismissCallback_) dismissCallback_();
        removeFromParent();
    };
    if (!timeline_ || !timeline_->isAnimationInfoExists("out")) {
        // Without the animation nothing would ever take the tip away.
        finish();
        return;
    }
    eng::ui::Timeline* timeline = timeline_;
    timeline->setLastFrameCallFunc([timeline, finish] {
        timeline->clearLastFrameCallFunc();
        finish();
    });
    timeline->play("out", false);
}
