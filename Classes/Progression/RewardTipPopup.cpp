/*
 * Runs a reward popup from entry to its single answer. A touch on the panel answers false and a
 * paid video answers true; both go through dismiss, which lets the first one through, calls back
 * and then leaves. The double button follows the availability of a video on entering and after ad
 * loads the subclass cares about.
 */
#include "Progression/RewardTipPopup.h"

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "Progression/VideoOffer.h"
#include "eng/Log.h"
#include "eng/ui/Widget.h"

namespace {
const char* const kPanel = "Panel";
const char* const kDoubleButton = "btn_double";
const char* const kAppearSound = "sounds/ui/appear_gift.mp3";
}  // namespace

bool RewardTipPopup::initWithLayout(const std::string& layout, const Callback& callback) {
    if (!initWithCSBFile(layout)) return false;
    if (!root_) return false;
    callback_ = callback;
    setAdListening(AdListening::Exclusive);
    findViewByName<eng::ui::Widget*>(root_, kPanel,
                                     [this](eng::Ref* sender, TouchType type) { onButtonClick(sender, type); });
    doubleButton_ = findViewByName<eng::Node*>(root_, kDoubleButton);
    // A layout without the button is still usable: the panel then answers false.
    if (!doubleButton_) eng::log("%s: no %s, the reward cannot be doubled", layout.c_str(), kDoubleButton);
    return true;
}

void RewardTipPopup::onEnter() {
    PopupLayer::onEnter();
    updateVideoButton();
}

void RewardTipPopup::onExit() {
    ZBAudioUtil::getInstance()->saveAudioConfig();
    PopupLayer::onExit();
}

void RewardTipPopup::playEntry() {
    PopupLayer::playEntry();
    ZBAudioUtil::getInstance()->playEffect(kAppearSound);
}

void RewardTipPopup::updateVideoButton() {
    if (doubleButton_) doubleButton_->setVisible(progression::canOfferDoubleVideo());
}

void RewardTipPopup::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* widget = dynamic_cast<eng::ui::Widget*>(sender);
    if (type != TouchType::ENDED || !widget || isClosing()) return;
    if (widget->getName() == kPanel) {
        // The subclass hook runs before the answer is given.
        onPanelTouched();
        dismiss(false);
    } else if (widget->getName() == kDoubleButton) {
        ZBAdsManager::getInstance()->showRewardAds(progression::kDoublePlacement);
    }
}

void RewardTipPopup::onAdsLoaded(int adsType) {
    if (!isClosing() && refreshesOnLoad(adsType)) updateVideoButton();
}

void RewardTipPopup::onAdsRewarded(int, std::string, int, bool skipped) {
    // While on stage this popup alone hears the events, so any paid video is its own.
    if (skipped || isClosing()) return;
    dismiss(true);
}

void RewardTipPopup::dismiss(bool doubled) {
    if (!beginClosing()) return;
    // The callback may take this popup off the stage; the hold keeps it alive until leave() has
    // run.
    eng::RefPtr<RewardTipPopup> hold(this);
    // Taken out first: the caller may credit and open its next screen from inside.
    Callback answer = std::move(callback_);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    callback_ = nullptr;
    if (answer) answer(doubled);
    leave();
}
