/*
 * Offers more moves for a rewarded video and answers its creator with a single yes or no. A layer
 * comes into being only if the video, the switches, the network, the budget and the layout all
 * allow it. On stage the countdown, the close button and the video's outcome all end in the same
 * closing call, and the first to arrive decides. A video watched to the end is entered in the
 * budget before the answer goes out.
 */
#include "Scene/miniGame/Candy/AddGameStepLayer.h"

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/MoxetaLibrary/partner/PartnerSdkBridge.h"
#include "BroloFramework/MoxetaLibrary/systemfunction/ZBSystemFunction.h"
#include "Progression/RewardedVideoBudget.h"
#include "Scene/miniGame/Candy/CandyLayout.h"
#include "eng/Log.h"
#include "eng/ui/Timeline.h"

namespace {
constexpr const char* kLayout = "res-normal/csbFile/ending_continue.csb";
constexpr const char* kVideoPlacement = "double";
constexpr const char* kBoundaryPlacement = "gift";
constexpr const char* kVideoSwitch = "incentive_ad_2";
}  // namespace

AddGameStepLayer* AddGameStepLayer::create(bool unused) {
    return eng::createWith<AddGameStepLayer>([&](AddGameStepLayer& offer) { return offer.init(unused); });
}

// Sets no closeCallback, so an offer shown this way only removes itself when it closes. When the
// offer is refused, nothing is added to the parent.
void AddGameStepLayer::showAddGameStepLayer(eng::Node* parent, bool unused) {
    if (AddGameStepLayer* offer = create(unused)) parent->addChild(offer, kZOrder);
}

bool AddGameStepLayer::init(bool) {
    // The video's outcome is the offer's own: no screen below may take it for theirs.
    setAdListening(AdListening::Exclusive);
    auto* ads = ZBAdsManager::getInstance();
    // All three are asked, whatever the first answers.
    const bool available = ads->isRewardAvailable(kVideoPlacement);
    const bool tips = ads->needShowAdsTips();
    const bool switchOn = PartnerSdkBridge::getInstance()->getSwitchState(kVideoSwitch);
    if (!available || !tips || !switchOn) return false;
    if (!ZBSystemFunction().checkNetworkAvailable()) return false;
    if (!isRewardAdsReady()) return false;
    if (!initWithCSBFile(kLayout) || !getRootNode()) return false;
    // Read last, once nothing can refuse the offer any more; dealAdsReward counts the video on top
    // of this window.
    const RewardedVideoBudget::Window window = RewardedVideoBudget::loadWindow(RewardedVideoBudget::nowSeconds());
    dayWindowStart = window.start;
    clickCount = window.count;
    return true;
}

bool AddGameStepLayer::isRewardAdsReady() {
    // The availability check goes in as a function, so the budget decides whether to ask it at
    // all. It asks for another placement than the one the button plays.
    return RewardedVideoBudget::isReady(RewardedVideoBudget::nowSeconds(), kCooldownSeconds, []() {
        return ZBAdsManager::getInstance()->isRewardAvailable(kBoundaryPlacement);
    });
}

void AddGameStepLayer::dealAdsReward() {
    RewardedVideoBudget::Window window{dayWindowStart, clickCount};
    // The call updates the local window, which is then copied back so that the members stay in
    // step with what was recorded.
    RewardedVideoBudget::record(window, RewardedVideoBudget::nowSeconds());
    dayWindowStart = window.start;
    clickCount = window.count;
}

void AddGameStepLayer::onEnter() { PopupLayer::onEnter(); }

void AddGameStepLayer::onEnterTransitionDidFinish() {
    PopupLayer::onEnterTransitionDidFinish();
    eng::ui::Timeline* timeline = getTimeline();
    // Not the base's entry: "standby" is the countdown, played once, and its end loses the level.
    const bool counting = candy::playOnce(timeline, kInAnimation, [this, timeline]() {
        // If the countdown cannot start after the entry has played, the offer closes as lost at
        // once rather than staying open without a limit.
        if (!candy::playOnce(timeline, kStandbyAnimation, [this]() { close(false); })) close(false);
    });
    if (!counting) eng::log("%s: no countdown; the offer waits for a button", kLayout);
}

void AddGameStepLayer::onExit() { PopupLayer::onExit(); }

void AddGameStepLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED || isClosing()) return;
    const std::string& name = static_cast<eng::Node*>(sender)->getName();
    if (name == "btn_watch") {
        // Otherwise the countdown could run out behind the video and lose the level before its
        // result arrives.
        if (eng::ui::Timeline* timeline = getTimeline()) timeline->pause();
        ZBAdsManager::getInstance()->showRewardAds(kVideoPlacement);
    } else if (name == "btn_close") {
        close(false);
    }
}

void AddGameStepLayer::onAdsRewarded(int, std::string, int, bool skipped) {
    if (isClosing()) return;
    // A skipped video costs nothing from the budget. The entry must come before close, which takes
    // the offer off its parent and may release it; the line after close therefore touches no
    // member.
    if (!skipped) dealAdsReward();
    close(!skipped);
    ZBAudioUtil::getInstance()->resumeBackgroundMusic();
}

void AddGameStepLayer::onAdsLoaded(int) {}

void AddGameStepLayer::close(bool watched) {
    // Not the base's close: no sound and no "out", since the scene goes on at once with the answer.
    if (!beginClosing()) return;
    // The callback may itself drop the last reference to the offer, and removeFromParent still
    // needs it alive.
    eng::RefPtr<AddGameStepLayer> hold(this);
    if (closeCallback) closeCallback(watched);
    removeFromParent();
}
