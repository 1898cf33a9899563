/*
 * Runs the prize wheel, whose free, diamond and video spins share one course. The slot is drawn
 * first and stored as owed, then the wheel turns for that slot, and the answer to the prize popup
 * credits the prize and clears the debt in one step. A debt still in storage is paid by
 * payOwedPrize, without wheel or popup. Two half-second timers redraw the countdowns from stored
 * start times and unschedule themselves when the wait is over; a scheduled video timer is also
 * what keeps the video button off.
 */
#include "Progression/FortuneWheel.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "BroloFramework/Localization.h"
#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/DurableStep.h"
#include "GameData/FoodInfo.h"
#include "GameData/FoodInfoManager.h"
#include "GameData/InfoBase.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Progression/DailyClock.h"
#include "Progression/GetTipNode.h"
#include "Common/PopupSupport.h"
#include "Progression/TaskManager.h"
#include "Progression/VideoOffer.h"
#include "Common/VirtualCurrencyLayer.h"
#include "Progression/Weight.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Easing.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"
#include "eng/ui/Button.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"

// Indexed by slot, like kAmounts, so the two must keep the same order. The weights add up to 100
// and can be read as shares: slot 1, worth 100, has 44, while slot 3, worth 50, has 1.
const std::vector<int> FortuneWheel::kWeights = {5, 44, 20, 1, 10, 20};
const std::array<int, FortuneWheel::kSlots> FortuneWheel::kAmounts = {15, 100, 1, 50, 200, 1};
// The same six amounts as kAmounts, but in the order of the layout's labels award_1 to award_6
// instead of slot order. An amount changed in one array has to be changed in the other, or the
// wheel shows a prize it does not pay.
const std::array<int, FortuneWheel::kSlots> FortuneWheel::kSectorLabels = {1, 100, 15, 1, 200, 50};
// The price of the first, second and later paid spins; the index stops at the last entry, which
// then goes on applying.
const std::array<int, 3> FortuneWheel::kDiamondCosts = {2, 2, 2};

namespace {

const char* const kLayout = "raffle.csb";
const char* const kFreeSpinKey = "key_timer";
const char* const kVideoSpinKey = "KEY_VIDEO_TIME";
const char* const kDiamondIndexKey = "key_diamond_index";
const char* const kFreeSpinDayKey = "key_last_get_day";
// The slot a spin drew, stored before the wheel turns (with a paid spin's payment) and cleared with its prize.
const char* const kOwedPrizeKey = "KEY_WHEEL_PRIZE_OWED";
// Set beside the owed slot when a video paid the spin: its prize, paid at the next start, restarts the video
// wait. A record from before the flag has the slot alone and pays as any other spin.
const char* const kOwedVideoKey = "KEY_WHEEL_PRIZE_OWED_VIDEO";
const char* const kVideoPlacement = "spinwin";
const char* const kLeavingAd = "main";
const char* const kTimerKey = "wheel_free_timer";
const char* const kVideoTimerKey = "wheel_video_timer";
const char* const kCommonSound = "sounds/ui/bt_common.mp3";
constexpr int kSpinTask = 90301;
constexpr float kSpinSeconds = 6.0f;
constexpr float kCountdownInterval = 0.5f;
// Below the prize popup that opens over the wheel.
constexpr int kWheelZ = PopupLayer::kTopZ - 10;
constexpr int kLabelStringId = 14057;

int64_t nowSeconds() { return GameUtils::currentTimeMillis() / 1000; }

int64_t readSeconds(const char* key) {
    // A key that was never written reads as 0, a start so long ago that the wait is over, so a new
    // player's first spin needs no wait.
    return InfoBase::parseInt64(eng::UserDefault::getInstance()->getStringForKey(key, "0"));
}

void writeNow(const char* key) {
    auto* store = eng::UserDefault::getInstance();
    store->setStringForKey(key, std::to_string(nowSeconds()));
    store->flush();
}

// Does not flush. Two callers wrap it in a DurableStep and the third flushes by itself; a new
// caller has to do one or the other.
void clearOwedPrize() {
    auto* store = eng::UserDefault::getInstance();
    store->deleteValueForKey(kOwedPrizeKey);
    store->deleteValueForKey(kOwedVideoKey);
}

int storedDiamondIndex() {
    const int index = eng::UserDefault::getInstance()->getIntegerForKey(kDiamondIndexKey, 0);
    const int last = static_cast<int>(FortuneWheel::kDiamondCosts.size()) - 1;
    // Clamped because the index comes from storage: one saved beyond the end of the price list
    // would otherwise read outside the array.
    return std::clamp(index, 0, last);
}

std::string twoDigits(int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

// Hours are not wrapped into days: 3661 gives "01:01:01" and 90000 gives "25:00:00". A negative
// rest counts as 0.
std::string FortuneWheel::getTimeString(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds % 3600 / 60) + ":" + twoDigits(seconds % 60);
}

int64_t FortuneWheel::todayAwayFrom() { return nowSeconds() / 86400; }

bool FortuneWheel::isStepOverDay() {
    // A later day only: a clock moved back gives no new free spin nor a cheaper paid one.
    return dailyClock::isDue(eng::UserDefault::getInstance()->getIntegerForKey(kFreeSpinDayKey, 0), "FortuneWheel");
}

// Puts the paid price back to its first entry once the stored free-spin day has passed. The day is
// set to 0, which isDue takes as never claimed, so until a free spin stores a new day each further
// call resets the price again.
void FortuneWheel::replaceUserDefault() {
    if (!isStepOverDay()) return;
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey(kDiamondIndexKey, 0);
    store->setIntegerForKey(kFreeSpinDayKey, 0);
    store->flush();
}

void FortuneWheel::show(const SpinStarted& onSpin) {
    if (FortuneWheel* wheel = create(onSpin)) wheel->showOnRunningScene(kWheelZ);
}

FortuneWheel* FortuneWheel::create(const SpinStarted& onSpin) {
    return eng::createWith<FortuneWheel>([&onSpin](FortuneWheel& wheel) {
        wheel.onSpin_ = onSpin;
        return wheel.initlize();
    });
}

bool FortuneWheel::initlize() {
    if (!initWithCSBFile(kLayout) || !root_) {
        eng::log("%s: wheel layout missing", kLayout);
        return false;
    }
    wheel_ = findViewByName<eng::Node*>(root_, "raffle");
    spinVideo_ = findViewByName<eng::Node*>(root_, "spin_video");
    numberDiamond_ = findViewByName<eng::ui::TextAtlas*>(root_, "number_diamond");
    // Only logged, since the spin still works without the node: the prize popup is timed
    // separately from the turning.
    if (!wheel_) eng::log("%s: no raffle, the wheel does not turn", kLayout);
    setAdListening(AdListening::Shared);
    setLeavingAd(kLeavingAd);
    // Has to come before updateUI, which shows the price for the index that this may have reset.
    replaceUserDefault();
    updateUI();
    if (VirtualCurrencyLayer* display = VirtualCurrencyLayer::create()) addToUILayer(display, 100, 0);
    return true;
}

void FortuneWheel::onEnter() {
    PopupLayer::onEnter();
    timeContainer_ = findViewByName<eng::Node*>(root_, "time_container");
    videoTimeContainer_ = findViewByName<eng::Node*>(root_, "video_time_container");
    // Both timers are scheduled before the first refresh, because a refresh that finds its wait
    // over unschedules its own timer. Scheduled afterwards, a timer would run for a wait that has
    // ended and keep the video button off until its first tick.
    schedule([this](float dt) { refreshTimer(dt); }, kCountdownInterval, kTimerKey);
    schedule([this](float dt) { refreshVideoTimer(dt); }, kCountdownInterval, kVideoTimerKey);
    refreshTimer(0);
    refreshVideoTimer(0);
    setBtnsTouchEnable(false);
    if (timeContainer_) ZBAudioUtil::getInstance()->playEffect("sounds/ui/effect sound1.mp3");
    // The refreshes above may have shown the countdowns. They are hidden again here and come back
    // with the next tick, half a second later, if a wait is still running.
    popup::setShown(timeContainer_, false);
    popup::setShown(videoTimeContainer_, false);
    // Taps are accepted only after the entry animation. Without that animation no last frame would
    // switch the buttons on, so it is done at once.
    if (!timeline_ || !timeline_->isAnimationInfoExists(kInAnimation)) {
        setBtnsTouchEnable(true);
        return;
    }
    eng::ui::Timeline* timeline = timeline_;
    timeline->setLastFrameCallFunc([this, timeline] {
        timeline->clearLastFrameCallFunc();
        if (!isClosing()) setBtnsTouchEnable(true);
    });
    timeline->play(kInAnimation, false);
}

void FortuneWheel::onExit() {
    // Leaving while a video is awaited gives up the request: the music resumes here, and the
    // cleared flag makes onAdsRewarded ignore an answer that comes later.
    if (videoPending_) ZBAudioUtil::getInstance()->resumeBackgroundMusic();
    videoPending_ = false;
    PopupLayer::onExit();
}

// Changes only the touch flag. The video button's enabled state is kept separately by
// updateVideoBtnState, so turning touch on after a spin does not end the video wait.
void FortuneWheel::setBtnsTouchEnable(bool enabled) {
    for (const char* name : {"btn_previous", "btn_diamond", "btn_video"})
        if (auto* button = findViewByName<eng::ui::Widget*>(root_, name)) button->setTouchEnabled(enabled);
}

void FortuneWheel::updateUI() {
    if (numberDiamond_) numberDiamond_->setString(std::to_string(kDiamondCosts[storedDiamondIndex()]));
    if (auto* text = findViewByName<eng::ui::Text*>(root_, "Text_8_0"))
        text->setString(broloFramework::Localization::getInstance()->getString(kLabelStringId));
    updateVideoBtnState();
    for (int sector = 1; sector <= kSlots; ++sector) {
        char name[16];
        std::snprintf(name, sizeof name, "award_%d", sector);
        // Sector names count from 1 and the array from 0, so award_1 shows kSectorLabels[0].
        auto* label = findViewByName<eng::ui::TextAtlas*>(findViewByName<eng::Node*>(root_, name), "number");
        if (label) label->setString("/" + std::to_string(kSectorLabels[sector - 1]));
    }
}

void FortuneWheel::updateVideoBtnState() {
    auto* button = findViewByName<eng::ui::Widget*>(root_, "btn_video");
    if (!button) return;
    // A scheduled timer stands for a running wait, and the flag covers the time between asking for
    // a video and its answer.
    const bool waiting = isScheduled(kVideoTimerKey) || videoPending_;
    button->setEnabled(!waiting && progression::canOfferVideo(kVideoPlacement));
}

void FortuneWheel::refreshTimer(float) {
    popup::setShown(timeContainer_, true);
    // The wait ends only below zero. For a start at 1000 and a wait of, say, 60 seconds, 1060
    // still shows "00:00:00" and 1061 ends it.
    const int64_t remaining = readSeconds(kFreeSpinKey) + kFreeSpinSeconds - nowSeconds();
    auto* diamondMark = findViewByName<eng::Node*>(root_, "spin_diamond_3");
    // Looked up beside the diamond mark because the video button has a child named "free" as well;
    // a search from the root could find that one.
    eng::Node* free = diamondMark && diamondMark->getParent() ? diamondMark->getParent()->getChildByName("free") : nullptr;
    if (remaining < 0) {
        popup::setShown(timeContainer_, false);
        replaceUserDefault();
        updateVideoBtnState();
        unschedule(kTimerKey);
        popup::setShown(diamondMark, false);
        popup::setShown(numberDiamond_, false);
        popup::setShown(free, true);
        return;
    }
    if (auto* time = findViewByName<eng::ui::Text*>(timeContainer_, "time")) time->setString(getTimeString(remaining));
    popup::setShown(diamondMark, true);
    // This visibility is more than display: onButtonClick reads it to choose between a paid and a
    // free spin, so it has to follow the wait exactly.
    popup::setShown(numberDiamond_, true);
    popup::setShown(free, false);
}

void FortuneWheel::refreshVideoTimer(float) {
    popup::setShown(videoTimeContainer_, true);
    const int64_t remaining = readSeconds(kVideoSpinKey) + kVideoWaitSeconds - nowSeconds();
    eng::Node* mark = findViewByName<eng::Node*>(spinVideo_, "spin_vedio_6");
    eng::Node* free = spinVideo_ ? spinVideo_->getChildByName("free") : nullptr;
    if (remaining < 0) {
        popup::setShown(videoTimeContainer_, false);
        replaceUserDefault();
        // The timer must go before the button is updated: updateVideoBtnState takes a scheduled
        // timer as a running wait and would leave the button off, with no further tick to correct
        // it.
        unschedule(kVideoTimerKey);
        updateVideoBtnState();
        popup::setShown(mark, true);
        popup::setShown(free, true);
        return;
    }
    if (auto* time = findViewByName<eng::ui::Text*>(videoTimeContainer_, "video_time"))
        time->setString(getTimeString(remaining));
    popup::setShown(mark, false);
    popup::setShown(free, false);
    updateVideoBtnState();
}

void FortuneWheel::updateCountDownRecord() {
    writeNow(kFreeSpinKey);
    // The timer took itself off when the last wait ended, so a new wait needs it again; the check
    // avoids scheduling it twice.
    if (!isScheduled(kTimerKey)) schedule([this](float dt) { refreshTimer(dt); }, kCountdownInterval, kTimerKey);
}

void FortuneWheel::updateVideoCountDownRecord() {
    writeNow(kVideoSpinKey);
    if (!isScheduled(kVideoTimerKey))
        schedule([this](float dt) { refreshVideoTimer(dt); }, kCountdownInterval, kVideoTimerKey);
}

void FortuneWheel::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::ui::Widget*>(sender);
    if (type != TouchType::ENDED || !button || isClosing()) return;
    // Dismissing may take the wheel off the scene; this keeps it and the button's name alive until
    // the handler ends.
    eng::RefPtr<FortuneWheel> hold(this);
    const std::string& name = button->getName();
    if (name == "btn_diamond") {
        if (numberDiamond_ && numberDiamond_->isVisible()) {
            // Too few diamonds ends the tap here, without a spin and without the button sound.
            if (VirtualCurrencyManager::getInstance()->getDiamondValue() < kDiamondCosts[storedDiamondIndex()]) return;
            diamondSpin();
        } else {
            freeSpin();
        }
    } else if (name == "btn_video") {
        askVideoSpin();
    } else if (name == "btn_previous") {
        dismiss();
    }
    ZBAudioUtil::getInstance()->playEffect(kCommonSound);
}

void FortuneWheel::diamondSpin() {
    int index = storedDiamondIndex();
    // The index moves up by one and stays at the last price: with three entries, 1 becomes 2 and 2
    // stays 2.
    const int next = std::min(index + 1, static_cast<int>(kDiamondCosts.size()) - 1);
    int slot = 0;
    {
        // The payment, the next spin's price and the prize it owes reach the disk together.
        DurableStep step("a paid spin");
        // A refused payment leaves before a slot is drawn or a debt written, and the step is not
        // committed.
        if (!VirtualCurrencyManager::getInstance()->costDiamond(kDiamondCosts[index])) return;
        auto* store = eng::UserDefault::getInstance();
        store->setIntegerForKey(kDiamondIndexKey, next);
        slot = drawSlot();
        store->setIntegerForKey(kOwedPrizeKey, slot);
        // A flag left from a video spin would make payOwedPrize start the video wait for this paid
        // spin.
        store->deleteValueForKey(kOwedVideoKey);
        if (!step.commit()) return;
    }
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (auto* display = findViewByName<VirtualCurrencyLayer*>(scene, VirtualCurrencyLayer::kCommonName))
        display->updateUI();
    // Reached only after the commit, so the wheel never turns for a spin whose payment and prize
    // are not stored.
    startWheel(slot);
    ZBAnalysis::getInstance()->sendEvent("Raffle_Diamond", "");
    if (numberDiamond_) numberDiamond_->setString(std::to_string(kDiamondCosts[next]));
}

void FortuneWheel::freeSpin() {
    const int slot = drawSlot();
    {
        // The spin's time, its day and the prize it owes reach the disk together: a kill during the spin
        // leaves the prize for the next start.
        DurableStep step("a free spin");
        auto* store = eng::UserDefault::getInstance();
        store->setIntegerForKey(kOwedPrizeKey, slot);
        store->deleteValueForKey(kOwedVideoKey);
        // Also schedules the free-spin timer, which is why a failed commit below has to unschedule
        // it.
        updateCountDownRecord();
        // An unset clock stores no day.
        if (dailyClock::today() != dailyClock::kUnknownDay)
            store->setIntegerForKey(kFreeSpinDayKey, static_cast<int>(todayAwayFrom()));
        if (!step.commit()) {
            // Nothing stored: the free spin stays offered.
            unschedule(kTimerKey);
            return;
        }
    }
    startWheel(slot);
    ZBAnalysis::getInstance()->sendEvent("Raffle_Diamond", "");
    updateVideoBtnState();
}

void FortuneWheel::askVideoSpin() {
    // Set before the request, because onAdsRewarded drops an answer that arrives while the flag is
    // off.
    videoPending_ = true;
    updateVideoBtnState();
    eng::UserDefault::getInstance()->flush();
    ZBAudioUtil::getInstance()->pauseBackgroundMusic();
    // Once the request is accepted the music stays paused and the button off until onAdsRewarded
    // or onExit clears the flag.
    if (ZBAdsManager::getInstance()->showRewardAds(kVideoPlacement)) return;
    // Refused: no answer will come, so the music and the button come back now.
    videoPending_ = false;
    ZBAudioUtil::getInstance()->resumeBackgroundMusic();
    updateVideoBtnState();
}

void FortuneWheel::onAdsLoaded(int adsType) {
    // A newly loaded ad can change whether a video can be offered, so the button is worked out
    // again; a banner has no bearing on it.
    if (adsType != kAdsTypeBanner && !isClosing()) updateUI();
}

void FortuneWheel::onAdsRewarded(int, std::string placement, int, bool skipped) {
    // Only the answer to this wheel's own request: another screen's video pays that screen.
    if (!videoPending_ || placement != kVideoPlacement) return;
    videoPending_ = false;
    ZBAudioUtil::getInstance()->resumeBackgroundMusic();
    // A skipped video earns no spin and starts no wait, so the button can be offered again at
    // once.
    if (skipped) {
        updateVideoBtnState();
        return;
    }
    const int slot = drawSlot();
    {
        // The prize the watched video owes is stored before the wheel turns.
        DurableStep step("a video spin");
        auto* store = eng::UserDefault::getInstance();
        store->setIntegerForKey(kOwedPrizeKey, slot);
        store->setBoolForKey(kOwedVideoKey, true);
        if (!step.commit()) {
            updateVideoBtnState();
            return;
        }
    }
    // Remembered until the prize is collected: collectPrize and afterPrize read it to start the
    // video wait then, not at the spin.
    videoSpin_ = true;
    startWheel(slot);
    ZBAnalysis::getInstance()->sendEvent("Raffle_Free", "");
    updateUI();
}

// A negative index, which names no slot, falls back to slot 0, so the result can index kAmounts.
int FortuneWheel::drawSlot() { return std::max(0, Weight::GetWeightIndex(kWeights)); }

void FortuneWheel::startWheel(int slot) {
    if (onSpin_) onSpin_();
    setBtnsTouchEnable(false);
    TaskManager::getInstance()->increaseTaskOperationCount(kSpinTask, 1);
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/roulette.mp3");
    if (wheel_) {
        // Brings the angle into 0 to 359 whatever earlier spins added: 725 becomes 5, and -90
        // becomes 270 through the next line.
        startAngle_ = static_cast<int>(wheel_->getRotation()) % 360;
        if (startAngle_ < 0) startAngle_ += 360;
        // The turn is relative, so spinDegrees needs the start angle as well as the slot to work
        // out how far to go.
        wheel_->runAction(
            eng::EaseExponentialOut::create(eng::RotateBy::create(kSpinSeconds, float(spinDegrees(slot, startAngle_)))));
    }
    if (timeline_ && timeline_->isAnimationInfoExists("start")) timeline_->play("start", false);
    // Runs on the popup itself for the same six seconds as the turn, so the prize also comes when
    // the layout has no wheel node.
    runAction(eng::Sequence::create(eng::DelayTime::create(kSpinSeconds),
                                    eng::CallFunc::create([this, slot] { showRewardPopup(slot); })));
}

void FortuneWheel::showRewardPopup(int slot) {
    const PrizeKind kind = kindOfSlot(slot);
    const int amount = kAmounts[slot];
    std::string big, small, title, flyIn;
    int foodId = 0;
    if (kind == kPrizeDiamond) {
        big = "ui_public/daily/award_diamond.png";
        small = "ui_public/public/lable_diamond.png";
        flyIn = popup::kAwardDiamondIcon;
    } else if (kind == kPrizeCoin) {
        big = "ui_public/daily/award_coin.png";
        small = "ui_public/public/lable_coin.png";
        flyIn = popup::kAwardCoinIcon;
    } else {
        foodId = drawFood();
        if (foodId == 0) {
            // Nothing to give: the spin ends as if its prize had been collected.
            eng::log("FortuneWheel: shop %d has no food, slot %d pays nothing", kFoodShop, slot);
            clearOwedPrize();
            eng::UserDefault::getInstance()->flush();
            afterPrize();
            return;
        }
        // Food has no separate label picture, so one image serves all three places; it is also the
        // one kind of prize that sets a title.
        big = small = flyIn = popup::foodPicture(std::to_string(foodId));
        title = FoodInfoManager::getInstance()->getFoodInfo(foodId)->get_name();
    }
    // Keeps the wheel alive until the prize popup is answered, even if its scene has gone, because
    // collectPrize still reads its videoSpin_.
    eng::RefPtr<FortuneWheel> self(this);
    GetTipNode::show(big, small, title, amount, [self, kind, amount, foodId, flyIn](bool doubled) {
        collectPrize(self, kind, amount, foodId, flyIn, doubled);
    });
}

void FortuneWheel::collectPrize(eng::RefPtr<FortuneWheel> wheel, PrizeKind kind, int amount, int foodId,
                                const std::string& flyIn, bool doubled) {
    // Doubling applies to the amount of any kind: a prize of 15 becomes 30.
    const int n = doubled ? amount * 2 : amount;
    VirtualCurrencyManager* purse = VirtualCurrencyManager::getInstance();
    // The prize and the cleared debt of its spin reach the disk together.
    DurableStep step("a wheel prize");
    if (kind == kPrizeDiamond)
        purse->addDiamond(n);
    else if (kind == kPrizeCoin)
        purse->addGold(n);
    else
        FoodInfoManager::getInstance()->updateOwnedFoodCount(foodId, n);
    clearOwedPrize();
    // A video spin's wait starts with its prize: a kill after this step must not leave the video free.
    if (wheel->videoSpin_) writeNow(kVideoSpinKey);
    if (step.commit()) GameUtils::showRewardGetAnimation(flyIn, n);
    // The prize is credited in either case; only a wheel still on show gets its buttons back and
    // its countdown restarted.
    if (wheel->isRunning() && !wheel->isClosing()) wheel->afterPrize();
}

int FortuneWheel::drawFood() {
    // A local copy, so the shuffle does not disturb the manager's own order. The id 0 is kept for
    // "no food", which both callers test for.
    std::vector<FoodInfo*> foods = FoodInfoManager::getInstance()->getFoodsByShopID(kFoodShop);
    if (foods.empty()) return 0;
    plat::Rng::URBG random;
    std::shuffle(foods.begin(), foods.end(), random);
    return foods.front()->get_id();
}

// Pays the plain amount, since doubling is offered only in the popup. Does nothing when no debt is
// stored.
void FortuneWheel::payOwedPrize() {
    auto* store = eng::UserDefault::getInstance();
    // The default is -1 because 0 is a real slot.
    const int slot = store->getIntegerForKey(kOwedPrizeKey, -1);
    if (slot == -1) return;
    DurableStep step("the prize of an unfinished spin");
    // Has to be read before clearOwedPrize, which deletes this flag together with the slot.
    const bool video = store->getBoolForKey(kOwedVideoKey, false);
    clearOwedPrize();
    if (slot < 0 || slot >= kSlots) {
        eng::log("FortuneWheel: \"%s\" holds %d, no slot; nothing paid", kOwedPrizeKey, slot);
        // Commits the removal of the unusable record, so that it is not met again at the next
        // call.
        step.commit();
        return;
    }
    // The prize of a video spin is collected now: its wait starts now, as it would have on the wheel.
    if (video) writeNow(kVideoSpinKey);
    const int amount = kAmounts[slot];
    VirtualCurrencyManager* purse = VirtualCurrencyManager::getInstance();
    const PrizeKind kind = kindOfSlot(slot);
    if (kind == kPrizeDiamond) {
        purse->addDiamond(amount);
    } else if (kind == kPrizeCoin) {
        purse->addGold(amount);
    } else if (const int foodId = drawFood()) {
        // Skipped when the shop has no food: the debt is then cleared with nothing paid, as on the
        // wheel itself.
        FoodInfoManager::getInstance()->updateOwnedFoodCount(foodId, amount);
    }
    if (step.commit()) eng::log("FortuneWheel: paid slot %d of a spin the game closed during", slot);
}

void FortuneWheel::afterPrize() {
    setBtnsTouchEnable(true);
    if (!videoSpin_) return;
    // Cleared so that the prize of a later free or paid spin does not restart the video wait.
    videoSpin_ = false;
    // Writes the start time again and schedules the timer; its refreshes then show the countdown
    // and turn the video button off.
    updateVideoCountDownRecord();
}

void FortuneWheel::dismiss() {
    // Without the close sound: the button's own common sound follows.
    if (!beginClosing()) return;
    // No spin may start while the popup is leaving.
    setBtnsTouchEnable(false);
    leave();
}
