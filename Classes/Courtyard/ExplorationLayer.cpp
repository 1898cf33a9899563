/*
 * Offers the cat a trip for coins, counts it down and then shows what was found. exploring_
 * separates the two states of the popup: updateUI shows either the offer or the trip view by it,
 * and the button handler decides by it what a tap means. Paying leads to enterExploreStatus, whose
 * timer calls updateCountDownTime until it reaches zero, or diamonds end the wait early. Every way
 * out goes through close, which lets only one closing begin.
 */
#include "Courtyard/ExplorationLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "Courtyard/ExplorationRewardLayer.h"
#include "GameData/CatInfoManager.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Common/ExchangePopup.h"
#include "Common/PopupSupport.h"
#include "Role/CatPreview.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Log.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/Button.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"

namespace {
const char* const kCatContainer = "cat_container";
const char* const kOffer = "ui";
const char* const kPrice = "txt_number";
const char* const kCloseButton = "btn_close";
const char* const kGoButton = "btn_yes";
const char* const kTripView = "expedition_ui";
const char* const kCountDownHolder = "level_number_0_0";
const char* const kCountDown = "level_number_0";
const char* const kCountDownKey = "updateCountDownTime";
const char* const kAdPlacement = "main";
const char* const kPopSound = "sounds/ui/bt_pop.mp3";
const char* const kButtonSound = "sounds/ui/bt_common.mp3";

constexpr float kPreviewScale = 0.3f;

// Number labels may be plain text or a digit atlas, and both are handled here. A missing node or
// another kind of node is left alone.
void setLabel(eng::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Text*>(node)) label->setString(text);
    else if (auto* atlas = dynamic_cast<eng::ui::TextAtlas*>(node)) atlas->setString(text);
}
}  // namespace

void ExplorationLayer::show() {
    ExplorationLayer* layer = create();
    if (!layer || !layer->showOnRunningScene()) eng::log("ExplorationLayer: %s gives no popup", kLayout);
}

ExplorationLayer* ExplorationLayer::create() { return eng::createWithInit<ExplorationLayer>(); }

bool ExplorationLayer::init() {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    setLeavingAd(kAdPlacement);
    catInfo_ = CatInfoManager::getInstance()->getCurrentCatInfo();
    updateUI();
    buildCatPreview();
    if (timeline_) timeline_->play("default", false);
    return true;
}

// The preview is optional: without its container or the skeleton the popup still opens and the
// trip still works.
void ExplorationLayer::buildCatPreview() {
    auto* container = findViewByName<eng::Node*>(root_, kCatContainer);
    if (!container) {
        eng::log("ExplorationLayer: no %s; the trip goes without a preview", kCatContainer);
        return;
    }
    catPreview_ = catpreview::create(kPreviewScale);
    if (!catPreview_) return;
    catPreview_->setPosition(container->getContentSize().width / 2, 0);
    container->addChild(catPreview_);
    catpreview::play(catPreview_, "cat_idle");
    catpreview::dress(catPreview_);
}

// Must run again whenever exploring_ changes. The close button is hidden during a trip, so a paid
// trip can't be left by it.
void ExplorationLayer::updateUI() {
    popup::setShown(findViewByName<eng::Node*>(root_, kTripView), exploring_);
    popup::setShown(findViewByName<eng::Node*>(root_, kCountDownHolder), exploring_);
    eng::Node* offer = findViewByName<eng::Node*>(root_, kOffer);
    popup::setShown(offer, !exploring_);
    popup::setShown(findViewByName<eng::Node*>(root_, kCloseButton), !exploring_);
    if (!exploring_ && offer) setLabel(findViewByName<eng::Node*>(offer, kPrice), std::to_string(kTripCoins));
}

void ExplorationLayer::onEnter() {
    PopupLayer::onEnter();
    // The skin is put on each time the popup enters the scene, after init has built and dressed
    // the preview. Either pointer may be null.
    if (catPreview_ && catInfo_) RoleAttributeManager::changeCatSkin(catPreview_, catInfo_->get_id());
    ZBAdsManager::getInstance()->showBannerAds(kAdPlacement);
}

void ExplorationLayer::onEnterTransitionDidFinish() {
    PopupLayer::onEnterTransitionDidFinish();
    if (timeline_) timeline_->play("in", false);
    ZBAudioUtil::getInstance()->playEffect(kPopSound);
}

void ExplorationLayer::onExit() {
    ZBAdsManager::getInstance()->removeBannerAds();
    PopupLayer::onExit();
}

void ExplorationLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    if (type != TouchType::ENDED || !button || isClosing()) return;
    // close(false) takes the popup out of its parent while this handler is still running, so a
    // reference is held until the handler returns.
    eng::RefPtr<ExplorationLayer> hold(this);
    VirtualCurrencyManager* purse = VirtualCurrencyManager::getInstance();
    const std::string& name = button->getName();
    if (name == kCloseButton) {
        playCloseSound();
        // The check backs up the hidden button: during a trip a tap here makes the sound but
        // closes nothing.
        if (!exploring_) close(true);
        return;
    }
    ZBAudioUtil::getInstance()->playEffect(kButtonSound);
    if (name == kGoButton) {
        if (exploring_) return;
        if (!purse->isVitrualCurrencyPlenty(kCurrencyGold, kTripCoins)) {
            ExchangePopup::show(kTripCoins);
            return;
        }
        // False: the store could not take the payment (logged), and no trip starts.
        if (purse->costVitrualCurrency(kCurrencyGold, kTripCoins)) enterExploreStatus();
        return;
    }
    // Every other button of the layout finishes the trip at once.
    if (!exploring_) return;
    // The balance is checked before the payment is tried, and the trip ends early only if the
    // payment went through. With too few diamonds the countdown simply goes on.
    if (purse->isVitrualCurrencyPlenty(kCurrencyDiamond, kFinishNowDiamonds) &&
        purse->costVitrualCurrency(kCurrencyDiamond, kFinishNowDiamonds)) {
        close(false);
    }
}

void ExplorationLayer::enterExploreStatus() {
    exploring_ = true;
    catpreview::play(catPreview_, "cat_walk");
    updateUI();
    // The first count happens at once, so a trip starting at 10 shows "9s" straight away and ends
    // nine ticks later. A start of 1 closes the popup inside this call, which is why the timer is
    // started only if it isn't closing.
    updateCountDownTime(0);
    if (!isClosing()) schedule([this](float dt) { updateCountDownTime(dt); }, 1.0f, kCountDownKey);
}

void ExplorationLayer::updateCountDownTime(float) {
    if (isClosing()) return;
    // The count stops at zero and never turns negative, even if it started there.
    secondsLeft_ = std::max(secondsLeft_ - 1, 0);
    setLabel(findViewByName<eng::Node*>(root_, kCountDown), std::to_string(secondsLeft_) + "s");
    if (secondsLeft_ > 0) return;
    unschedule(kCountDownKey);
    close(false);
}

// Leaves with the "out" animation when a declined offer is closed, or at once when the trip is
// over. If closing has already begun the call does nothing, so the find can't be shown twice.
void ExplorationLayer::close(bool animated) {
    if (!beginClosing()) return;
    // Stops the countdown for both ways out, including an early finish paid with diamonds, when
    // ticks would still be due.
    unschedule(kCountDownKey);
    if (animated) {
        leave();
        return;
    }
    // The find takes the place of "out": this popup goes at once and the find shows before the leaving ad.
    eng::RefPtr<ExplorationLayer> hold(this);
    removeFromParent();
    ExplorationRewardLayer::show();
    showLeavingAd();
}
