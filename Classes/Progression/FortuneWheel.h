#pragma once
// The prize wheel: six sectors of coins, diamonds or a food, spun free every three hours, after a
// video (then a three-minute wait) or for diamonds; the prize comes through the shared reward popup.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "eng/Ref.h"

namespace eng::ui {
class TextAtlas;
}

class FortuneWheel : public PopupLayer {
public:
    using SpinStarted = std::function<void()>;

    static constexpr int kSlots = 6;
    static const std::vector<int> kWeights;             // by slot, summing to 100
    static const std::array<int, kSlots> kAmounts;       // by slot
    static const std::array<int, kSlots> kSectorLabels;  // by sector "award_1" to "award_6"
    static const std::array<int, 3> kDiamondCosts;       // by "key_diamond_index"
    static constexpr int64_t kFreeSpinSeconds = 10800;
    static constexpr int64_t kVideoWaitSeconds = 180;
    static constexpr int kFoodShop = 20400;

    enum PrizeKind { kPrizeDiamond = 0, kPrizeCoin = 1, kPrizeFood = 2 };
    static PrizeKind kindOfSlot(int slot) { return static_cast<PrizeKind>(slot % 3); }
    // The sector under the pointer once the wheel has turned slot x 60 degrees.
    static int sectorOfSlot(int slot) { return ((2 - slot) % kSlots + kSlots) % kSlots + 1; }
    // Eight turns and more, ending at slot x 60 degrees from a start of `startAngle` (0 to 359).
    static int spinDegrees(int slot, int startAngle) { return slot * 60 + 2880 + (360 - startAngle); }
    // hh:mm:ss, each part two digits at least.
    static std::string getTimeString(int64_t seconds);
    static int64_t todayAwayFrom();

    // On the running scene above almost everything; the callback runs at the start of every spin.
    static void show(const SpinStarted& onSpin);
    static FortuneWheel* create(const SpinStarted& onSpin);
    // Pays, unDoubled, the prize of a spin that the game was closed or killed during; at start.
    static void payOwedPrize();
    bool initlize();

    void onEnter() override;
    void onExit() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    void onAdsLoaded(int adsType) override;
    void onAdsRewarded(int adsType, std::string placement, int amount, bool skipped) override;

    void updateUI();
    void updateVideoBtnState();
    // A spin with a slot drawn by drawSlot().
    void startWheel(int slot);
    static int drawSlot();
    void showRewardPopup(int slot);
    void refreshTimer(float);
    void refreshVideoTimer(float);
    void updateCountDownRecord();
    void updateVideoCountDownRecord();
    static void replaceUserDefault();
    static bool isStepOverDay();
    void setBtnsTouchEnable(bool enabled);
    void dismiss();

private:
    void diamondSpin();
    void freeSpin();
    void askVideoSpin();
    // The prize popup's answer: the purse first, then the wheel when it is still on the stage.
    static void collectPrize(eng::RefPtr<FortuneWheel> wheel, PrizeKind kind, int amount, int foodId,
                             const std::string& flyIn, bool doubled);
    void afterPrize();
    // A food of the wheel's shop, drawn; 0 when the shop has none.
    static int drawFood();

    SpinStarted onSpin_;
    eng::Node* wheel_ = nullptr;
    int startAngle_ = 0;
    eng::Node* timeContainer_ = nullptr;
    eng::Node* videoTimeContainer_ = nullptr;
    eng::Node* spinVideo_ = nullptr;
    eng::ui::TextAtlas* numberDiamond_ = nullptr;
    bool videoSpin_ = false;     // the spin under way was paid by a video
    bool videoPending_ = false;  // "spinwin" asked for, its answer not in yet
};
