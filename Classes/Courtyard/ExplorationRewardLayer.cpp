/*
 * Runs the find popup from draw to payout. init() settles the find before it picks a layout,
 * because an empty find uses a different one. A tap on the get button or a watched video goes
 * through credit(), which stores the payment and begins the closing; dismiss() then plays the exit
 * and starts the fly-in. The drawn kind, amount and food stay as they are until a payment
 * succeeds, so after a refused store the same find can be taken again.
 */
#include "Courtyard/ExplorationRewardLayer.h"

#include <cstdio>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/DurableStep.h"
#include "GameData/FoodInfoManager.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Common/PopupSupport.h"
#include "Progression/VideoOffer.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"
#include "eng/ui/Button.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"

namespace {
const char* const kIconView = "icon";
const char* const kCountLabel = "txt_count";
const char* const kGetButton = "btn_get";
const char* const kDoubleButton = "btn_double";
const char* const kFoodIconFormat = "content/food/%d.png";
const char* const kAppearSound = "sounds/ui/appear_gift.mp3";

constexpr int kFoundDiamonds = 2;
constexpr int kFoundCoins = 10;
constexpr int kFoundFoods = 1;
constexpr int kDrawMax = 999;
// Upper ends of the draw: diamonds 1 in 100, coins 19, nothing 20, the rest food.
constexpr int kDiamondsUpTo = 9;
constexpr int kCoinsUpTo = 199;
constexpr int kNothingUpTo = 399;
}  // namespace

// The checks must stay in rising order, since each one relies on the lower ranges being gone: 9
// gives diamonds, 10 and 199 give coins, 200 and 399 give nothing, 400 and up give food.
ExplorationRewardLayer::Kind ExplorationRewardLayer::kindForDraw(int draw) {
    if (draw <= kDiamondsUpTo) return kDiamonds;
    if (draw <= kCoinsUpTo) return kCoins;
    if (draw <= kNothingUpTo) return kNothing;
    return kFood;
}

void ExplorationRewardLayer::show() {
    ExplorationRewardLayer* layer = create();
    if (!layer || !layer->showOnRunningScene()) eng::log("ExplorationRewardLayer: no find popup to show");
}

ExplorationRewardLayer* ExplorationRewardLayer::create() { return eng::createWithInit<ExplorationRewardLayer>(); }

bool ExplorationRewardLayer::init() {
    setAdListening(AdListening::Shared);
    drawFind();
    const char* layout = kind_ == kNothing ? kNothingLayout : kLayout;
    if (!initWithCSBFile(layout) || !root_) return false;
    updateUI();
    if (timeline_) timeline_->play("default", false);
    return true;
}

void ExplorationRewardLayer::drawFind() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    // An absent key reads as true and so counts as the first trip. The flag is cleared and flushed
    // before the popup shows, so a restart in between does not bring the first-trip find again.
    if (store->getBoolForKey(kFirstExploreKey, true)) {
        store->setBoolForKey(kFirstExploreKey, false);
        store->flush();
        // The first trip always brings back diamonds.
        kind_ = kDiamonds;
    } else {
        kind_ = kindForDraw(GameUtils::randomI(0, kDrawMax));
    }
    switch (kind_) {
    case kDiamonds:
        icon_ = popup::kAwardDiamondIcon;
        amount_ = kFoundDiamonds;
        break;
    case kCoins:
        icon_ = popup::kAwardCoinIcon;
        amount_ = kFoundCoins;
        break;
    case kFood: {
        // Decided here, before the layout: with no food unlocked the cat finds nothing.
        std::vector<FoodInfo*> foods = FoodInfoManager::getInstance()->getAllUnlockedFoodInfo();
        // Without this stop the pick below would ask for an index between 0 and -1. Changing kind_
        // here also makes init() load the layout for an empty find.
        if (foods.empty()) {
            eng::log("ExplorationRewardLayer: no unlocked food; the trip finds nothing");
            kind_ = kNothing;
            break;
        }
        foodId_ = foods[GameUtils::randomI(0, static_cast<int>(foods.size()) - 1)]->get_id();
        char icon[64];
        std::snprintf(icon, sizeof icon, kFoodIconFormat, foodId_);
        icon_ = icon;
        amount_ = kFoundFoods;
        break;
    }
    case kNothing:
        break;
    }
}

void ExplorationRewardLayer::updateUI() {
    // An empty find has no icon path and an amount of 0, so its layout is left as loaded.
    if (kind_ == kNothing) return;
    if (auto* icon = findViewByName<eng::ui::ImageView*>(root_, kIconView)) icon->loadTexture(icon_);
    else eng::log("%s: no %s", kLayout, kIconView);
    if (auto* count = findViewByName<eng::ui::TextAtlas*>(root_, kCountLabel)) count->setString("/" + std::to_string(amount_));
    else eng::log("%s: no %s", kLayout, kCountLabel);
}

void ExplorationRewardLayer::updateVideoRewardBtn() {
    popup::setShown(findViewByName<eng::Node*>(root_, kDoubleButton), progression::canOfferDoubleVideo());
}

void ExplorationRewardLayer::onEnter() {
    PopupLayer::onEnter();
    if (kind_ != kNothing) updateVideoRewardBtn();
    playEntry("gift_in2", "gift_standby");
    ZBAudioUtil::getInstance()->playEffect(kAppearSound);
}

void ExplorationRewardLayer::onExit() {
    ZBAudioUtil::getInstance()->saveAudioConfig();
    PopupLayer::onExit();
}

void ExplorationRewardLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    if (type != TouchType::ENDED || !button || isClosing()) return;
    // Keeps the popup alive until this handler returns, even if closing it drops the last other
    // reference.
    eng::RefPtr<ExplorationRewardLayer> hold(this);
    if (button->getName() == kGetButton) {
        // Leaves only after the payment is stored; otherwise the popup stays open and the button
        // can be tapped again.
        if (credit(1)) dismiss();
    } else if (button->getName() == kDoubleButton) {
        // Takes the result of the request, so a video that could not be started leaves no reward
        // to wait for.
        videoPending_ = ZBAdsManager::getInstance()->showRewardAds(progression::kDoublePlacement);
    }
}

void ExplorationRewardLayer::onAdsLoaded(int adsType) {
    if (adsType != kAdsTypeBanner && kind_ != kNothing && !isClosing()) updateVideoRewardBtn();
}

void ExplorationRewardLayer::onAdsRewarded(int, std::string placement, int, bool skipped) {
    // Rewards can arrive for other placements or after the popup has been answered; neither may
    // pay here.
    if (!videoPending_ || isClosing() || placement != progression::kDoublePlacement) return;
    // Cleared before the skip check, so one request is answered once. After a skipped video the
    // player has to ask for a new one.
    videoPending_ = false;
    if (skipped) return;
    eng::RefPtr<ExplorationRewardLayer> hold(this);
    // The doubled find is credited and flown in twice over.
    if (!credit(2)) return;
    // Doubled only after credit(), which multiplies by itself: 10 coins are paid as 10 * 2 = 20,
    // and then amount_ becomes 20 for the fly-in. Doubling first would pay 40.
    amount_ *= 2;
    dismiss();
}

bool ExplorationRewardLayer::credit(int times) {
    if (isClosing()) return false;
    VirtualCurrencyManager* purse = VirtualCurrencyManager::getInstance();
    // Opened before the purse or the food store is touched, so that commit() decides over the
    // whole change.
    DurableStep step("the trip's find");
    switch (kind_) {
    case kDiamonds: purse->addDiamond(amount_ * times); break;
    case kCoins: purse->addGold(amount_ * times); break;
    case kFood: FoodInfoManager::getInstance()->updateOwnedFoodCount(foodId_, amount_ * times); break;
    case kNothing: break;
    }
    // Not stored, not received: the popup stays with its find still to take.
    if (!step.commit()) return false;
    // Closing begins after the commit, never before it, because a closing popup ignores its
    // buttons and a refused find could no longer be taken.
    return beginClosing();
}

void ExplorationRewardLayer::dismiss() {
    // On the paid paths credit() has already begun the closing, so the result is not looked at and
    // the exit plays either way.
    beginClosing();
    // Copied out: the popup is gone by the time the fly-in starts.
    const std::string icon = icon_;
    const int amount = amount_;
    playOutThenRemove("out_get", [icon, amount] {
        // An empty find has amount 0 and leaves without a fly-in.
        if (amount != 0) GameUtils::showRewardGetAnimation(icon, amount);
    });
}
