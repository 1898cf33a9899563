#pragma once
// The free-reward store: one panel per item, each paying out after its number of "gift" videos, the
// videos rationed by the day budget it shares with the candy game's offer.
#include <cstdint>
#include <string>

#include "BroloFramework/LayerBase/View/PopupLayer.h"

class ClothesInfo;

class AdsRewardLayer : public PopupLayer {
public:
    static constexpr int64_t kCooldownSeconds = 60;

    // On the node, or on the running scene when it is null.
    static void show(eng::Node* parent);
    static AdsRewardLayer* create();
    bool init() override;

    // Whether the entry may invite the player: the budget allows a video now.
    static bool isRewardAdsReady();

    void onEnter() override;
    void onExit() override;
    bool onBackKeyDown() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    void onAdsLoaded(int adsType) override;
    void onAdsRewarded(int adsType, std::string placement, int amount, bool skipped) override;

    void updateUI();
    // Seconds still to wait before the next video; 0 or less when none.
    int getNextAdsTime() const;
    void updateCountDownTime(float);
    void dealWithRewardAction();
    void closeAdsRewardLayer();

private:
    void drawPanel(const std::string& name, bool videoReady);
    void collect(const std::string& name);
    void showDressPrize(ClothesInfo* info);

    int64_t dayWindowStart = 0;
    int clickCount = 0;
    std::string watchingItemName;
};
