/*
 * Runs one popup at a time over the running scene, for a pause or for a finished game. Opening it
 * stores the caller's callback, binds the buttons and plays "in", which turns into a looping
 * "standby" with a banner. The first action button marks the popup as closing, pays out what is
 * held, reports the choice and plays "out". Ad events reach the frame only between the result
 * popup's opening and its close, and they may double the payout before a button is picked.
 */
#include "Scene/miniGame/MiniGameBase.h"


#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/MoxetaLibrary/partner/PartnerSdkBridge.h"
#include "BroloFramework/Utils/ViewFinder.h"
#include "GameData/DurableStep.h"
#include "GameData/VirtualCurrencyManager.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/Button.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"

namespace {

constexpr const char* kPauseAd = "pause";
constexpr const char* kResultAd = "success";
constexpr const char* kBanner = "main";
constexpr const char* kDoubleVideo = "double";
constexpr const char* kClickSound = "sounds/ui/bt_common.mp3";
constexpr const char* kRecordSound = "sounds/minigames/newrecord.mp3";
constexpr const char* kGameOverSound = "sounds/minigames/gameover.mp3";
constexpr const char* kDoubleButton = "btn_double";

// Ties a button's name in the layout to the answer it gives. Several names may share one answer,
// so both popups are served by one table, and a button not listed here closes nothing.
struct ActionButton {
    const char* name;
    MiniGameBaseEventType event;
};
constexpr ActionButton kActionButtons[] = {
    {"btn_play", kMiniGameResume}, {"btn_restart", kMiniGameRestart}, {"btn_replay", kMiniGameRestart},
    {"btn_out", kMiniGameLeave},   {"btn_back", kMiniGameLeave},
};

ZBAdsManager* ads() { return ZBAdsManager::getInstance(); }

void playEffect(const char* path) { ZBAudioUtil::getInstance()->playEffect(path); }

// For the memory-card game, number 3, the key is "USER_RECORD_PREFIX_3". Renumbering the enum
// would therefore detach players from their stored records.
std::string recordKey(GameType type) { return MiniGameBase::kRecordKeyPrefix + std::to_string(static_cast<int>(type)); }

template <class T>
T* find(eng::Node* root, const char* name) {
    return broloFramework::findViewByName<T*>(root, name);
}

}  // namespace

// When this document is null, loadPopup falls back to loading the result layout by its file name.
MiniGameBase::MiniGameBase() : resultLayout_(eng::ui::sharedLayoutDocument(kResultLayout)) {}

MiniGameBase::~MiniGameBase() {
    // A scene destroyed without leaving the stage must not leave a dangling listener behind.
    if (listening_) ads()->removeDelegate(this);
}

int MiniGameBase::getHighestScore(GameType type) {
    return eng::UserDefault::getInstance()->getIntegerForKey(recordKey(type).c_str(), 0);
}

void MiniGameBase::setHighestScore(GameType type, int score) {
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey(recordKey(type).c_str(), score);
    store->flush();
}

eng::Node* MiniGameBase::getPopupRoot() const { return popupRoot_.get(); }

bool MiniGameBase::loadPopup(const char* file, const eng::ui::LayoutDocument* read) {
    // One popup at a time: the buttons of an earlier one would act on this one's amounts.
    removePopup();
    // Dropped before loading, so a failed load leaves neither a popup nor the timeline of the
    // previous one.
    popupTimeline_.reset();
    PopupLayer* popup = eng::createWith<PopupLayer>(
        [file, read](PopupLayer& p) { return read ? p.initWithDocument(*read) : p.initWithCSBFile(file); });
    if (!popup || !popup->getRootNode()) {
        eng::log("MiniGameBase: %s could not be loaded; no popup shown", file);
        return false;
    }
    // Known on the scene by its layout's name.
    popup->setName(popup->getRootNode()->getName());
    // The members are set only after this succeeds, so a non-null popupRoot_ is a popup that did
    // reach a scene.
    if (!popup->showOnRunningScene()) {
        eng::log("MiniGameBase: no running scene for %s", file);
        return false;
    }
    popupRoot_ = popup;
    popupTimeline_ = popup->getTimeline();
    return true;
}

void MiniGameBase::removePopup() {
    if (!popupRoot_) return;
    // The member is emptied first while the local reference keeps the popup alive through its
    // removal.
    eng::RefPtr<PopupLayer> old = std::move(popupRoot_);
    // Without its handler, the removed popup can no longer start a standby or take down a banner
    // that now belongs to its successor.
    if (popupTimeline_) popupTimeline_->clearLastFrameCallFunc();
    old->removeFromParent();
}

void MiniGameBase::playStandbyAfterIn() {
    // Not the base's entry: the banner comes with "standby".
    if (!popupTimeline_) return;
    eng::ui::Timeline* timeline = popupTimeline_.get();
    timeline->setLastFrameCallFunc([timeline] {
        // The handler takes itself off before the looping animation starts, so the banner is
        // requested once for each popup.
        timeline->clearLastFrameCallFunc();
        timeline->play(PopupLayer::kStandbyAnimation, true);
        ads()->showBannerAds(kBanner);
    });
}

void MiniGameBase::showSuspendUI(const PopupCallback& callback) {
    ads()->showFullAds(kPauseAd);
    callback_ = callback;
    if (!loadPopup(kSuspendLayout)) return;
    // Set before "in" is played, so the end of that animation finds its handler. The amounts are
    // not touched here: they are zero unless a result popup has set them, and closing a pause then
    // pays nothing.
    playStandbyAfterIn();
    playEffect(kClickSound);
    if (popupTimeline_) popupTimeline_->play(PopupLayer::kInAnimation, false);
    setClickCallbackForBtns(popupRoot_.get());
}

void MiniGameBase::showGameEndUI(GameType type, int score, int coins, int diamonds, const PopupCallback& callback) {
    ads()->showFullAds(kResultAd);
    // Cleared for each result, so that a reward from an earlier popup cannot double this one.
    doubled_ = false;
    callback_ = callback;
    coins_ = coins;
    diamonds_ = diamonds;
    if (!loadPopup(kResultLayout, resultLayout_.get())) return;
    eng::Node* root = popupRoot_.get();
    showAmounts(1);
    if (auto* label = find<eng::ui::Text>(root, "score_number")) label->setString(std::to_string(score));
    auto* recordPanel = find<eng::Node>(root, "Panel_10");
    auto* recordMark = find<eng::Node>(root, "highest");
    if (recordPanel) recordPanel->setVisible(false);
    if (recordMark) recordMark->setVisible(false);
    // With no record stored the best is 0, so even a first game of 0 points counts as a record.
    if (score >= getHighestScore(type)) {
        if (recordPanel) recordPanel->setVisible(true);
        if (recordMark) recordMark->setVisible(true);
        setHighestScore(type, score);
        playEffect(kRecordSound);
    } else {
        playEffect(kGameOverSound);
    }
    // Read after the store above, so a new record shows up here as the best score.
    if (auto* best = find<eng::ui::Text>(root, "highest_number")) best->setString(std::to_string(getHighestScore(type)));
    // Registered before the button is evaluated below, so a video that finishes loading later can
    // still bring the button up.
    ads()->addDelegate(this);
    listening_ = true;
    playStandbyAfterIn();
    if (popupTimeline_) popupTimeline_->play(PopupLayer::kInAnimation, false);
    setClickCallbackForBtns(root);
    updateVideoBtn();
}

// The factor changes only the labels: 5 coins at factor 2 show as "/10" while coins_ stays 5.
// Multiplying the members here would double them twice, as creditRewards applies its own factor.
void MiniGameBase::showAmounts(int factor) {
    eng::Node* root = popupRoot_.get();
    if (auto* label = find<eng::ui::TextAtlas>(root, "number_c")) label->setString("/" + std::to_string(coins_ * factor));
    if (auto* label = find<eng::ui::TextAtlas>(root, "number_d"))
        label->setString("/" + std::to_string(diamonds_ * factor));
}

void MiniGameBase::updateVideoBtn() {
    auto* button = find<eng::ui::Button>(popupRoot_.get(), kDoubleButton);
    if (!button) return;
    // Every query is made on every evaluation, in this order: the host counts them.
    const bool something = coins_ + diamonds_ > 0;
    const bool ready = ads()->isRewardAvailable(kDoubleVideo);
    const bool tips = ads()->needShowAdsTips();
    const bool allowed = PartnerSdkBridge::getInstance()->getSwitchState(kSwitchIncentiveAd);
    // The answers are gathered in locals first because && would stop at the first false one and
    // skip the remaining queries.
    button->setVisible(something && ready && tips && allowed);
}

// Starts with the node itself and goes down through the children, so buttons nested in panels are
// bound at any depth.
void MiniGameBase::setClickCallbackForBtns(eng::Node* node) {
    if (!node) return;
    if (auto* button = dynamic_cast<eng::ui::Button*>(node))
        button->addTouchEventListener([this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
            onUINodeClick(sender, type);
        });
    for (eng::Node* child : node->getChildren().snapshot()) setClickCallbackForBtns(child);
}

void MiniGameBase::onUINodeClick(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    // Only a completed tap counts. The closing check keeps a second tap during "out" from running
    // the callback again.
    if (type != eng::ui::Widget::TouchEventType::ENDED || !button || !popupRoot_ || popupRoot_->isClosing()) return;
    const std::string& name = button->getName();
    if (name == kDoubleButton) {
        // The popup stays open here; the outcome arrives in onAdsRewarded, and the payout waits
        // for an action button.
        ads()->showRewardAds(kDoubleVideo);
        button->setVisible(false);
        return;
    }
    for (const ActionButton& action : kActionButtons) {
        if (name == action.name) {
            closePopup(action.event);
            return;
        }
    }
}

void MiniGameBase::creditRewards() {
    // With 12 coins, 3 diamonds and a watched video, 24 and 6 are credited.
    const int factor = doubled_ ? 2 : 1;
    auto* purse = VirtualCurrencyManager::getInstance();
    {
        // Both currencies reach the disk in one commit.
        DurableStep step("the mini-game's payout");
        if (coins_ > 0) purse->addGold(coins_ * factor);
        if (diamonds_ > 0) purse->addDiamond(diamonds_ * factor);
        step.commit();
    }
    // Paid once: a later popup of the frame has nothing left to pay.
    coins_ = 0;
    diamonds_ = 0;
    doubled_ = false;
}

void MiniGameBase::closePopup(MiniGameBaseEventType event) {
    // Comes first, so taps are refused from here on, also while the callback runs.
    popupRoot_->beginClosing();
    // Paid before the callback, which may end the scene and this object with it.
    creditRewards();
    ads()->removeDelegate(this);
    listening_ = false;
    // The callback may replace or pop the scene: what the closing needs is taken first.
    eng::RefPtr<PopupLayer> root = popupRoot_;
    eng::RefPtr<eng::ui::Timeline> held = popupTimeline_;
    eng::ui::Timeline* timeline = held.get();
    // Copied to a local so the function stays valid while it runs, even if the frame is destroyed
    // or given a new callback. After the call only locals are used, never members.
    const PopupCallback callback = callback_;
    if (callback) callback(event);
    // Not the base's "play out, then remove": the banner goes with the popup at the end of "out".
    if (!timeline || !timeline->isAnimationInfoExists(PopupLayer::kOutAnimation)) {
        root->removeFromParent();
        ads()->removeBannerAds();
        return;
    }
    eng::Node* node = root.get();
    timeline->setLastFrameCallFunc([node, timeline] {
        // Keeps the popup alive until the handler is done, since removal from the parent may drop
        // the last other reference.
        eng::RefPtr<eng::Node> hold(node);
        timeline->clearLastFrameCallFunc();
        node->removeFromParent();
        ads()->removeBannerAds();
    });
    timeline->play(PopupLayer::kOutAnimation, false);
}

void MiniGameBase::leaveMiniGameStage() {
    if (listening_) ads()->removeDelegate(this);
    listening_ = false;
    // A popup that has finished "out" has no parent any more and has already removed its banner.
    if (popupRoot_ && popupRoot_->getParent()) ads()->removeBannerAds();
}

void MiniGameBase::onAdsLoaded(int adsType) {
    // The button was evaluated when the popup opened; a video loaded since then can change the
    // answer.
    if (adsType == kVideoLoadedKind) updateVideoBtn();
}

void MiniGameBase::onAdsRewarded(int, std::string, int, bool skipped) {
    // A skipped video leaves the payout single. Nothing is credited here: creditRewards reads the
    // flag when the popup closes.
    doubled_ = !skipped;
    if (doubled_) showAmounts(2);
}
