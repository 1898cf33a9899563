/*
 * Runs a popup's life on stage: ad events are joined on entry and left on exit, and closing passes
 * once through beginClosing(), the sound, the "out" animation and the leaving ad. The closing flag
 * is never reset, so a popup object can be closed a single time. Entry and exit animations share
 * one timeline and its last-frame callback.
 */
#include "BroloFramework/LayerBase/View/PopupLayer.h"

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/ui/Timeline.h"

void PopupLayer::onEnter() {
    StudioLayer::onEnter();
    auto* ads = ZBAdsManager::getInstance();
    if (adListening_ == AdListening::Shared) ads->addDelegate(this);
    else if (adListening_ == AdListening::Exclusive) ads->takeExclusiveListening(this);
    // Records that onExit has something to undo. onExit reads adListening_ again to pick the
    // matching release, so the mode must be set before entry and stay unchanged while on stage.
    listening_ = adListening_ != AdListening::None;
}

void PopupLayer::onExit() {
    if (listening_) {
        auto* ads = ZBAdsManager::getInstance();
        if (adListening_ == AdListening::Exclusive) ads->releaseExclusiveListening(this);
        else ads->removeDelegate(this);
        listening_ = false;
    }
    StudioLayer::onExit();
}

bool PopupLayer::showOnRunningScene(int z) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    scene->addChild(this, z);
    return true;
}

bool PopupLayer::beginClosing() {
    if (closing_) return false;
    closing_ = true;
    return true;
}

bool PopupLayer::close() {
    if (!beginClosing()) return false;
    playCloseSound();
    leave();
    return true;
}

void PopupLayer::leave() {
    // The ad's answer may reach listeners at once; the popup must outlive this call.
    eng::RefPtr<PopupLayer> hold(this);
    // Without an "out" animation the popup is removed inside this call, before leavingAd_ is read
    // below; the hold covers that case too.
    playOutThenRemove();
    if (!leavingAd_.empty()) ZBAdsManager::getInstance()->showFullAds(leavingAd_.c_str());
}

void PopupLayer::playEntry(const std::string& first, const std::string& loop) {
    eng::ui::Timeline* timeline = timeline_;
    // When `first` is missing, `loop` is not started either.
    if (!timeline || !timeline->isAnimationInfoExists(first)) return;
    timeline->setLastFrameCallFunc([timeline, loop] {
        timeline->clearLastFrameCallFunc();
        if (timeline->isAnimationInfoExists(loop)) timeline->play(loop, true);
    });
    timeline->play(first, false);
}

void PopupLayer::playOutThenRemove(const std::string& out) {
    eng::ui::Timeline* timeline = timeline_;
    if (!timeline || !timeline->isAnimationInfoExists(out)) {
        removeFromParent();
        return;
    }
    timeline->setLastFrameCallFunc([this, timeline] {
        timeline->clearLastFrameCallFunc();
        removeFromParent();
    });
    timeline->play(out, false);
}

void PopupLayer::playCloseSound() { ZBAudioUtil::getInstance()->playEffect(kCloseSound); }
