#pragma once
// The find popup at the end of a trip: 2 diamonds the first time, then coins, a food or nothing by
// the draw; taken as it is or doubled by a "double" video.
#include <string>

#include "BroloFramework/LayerBase/View/PopupLayer.h"

class ExplorationRewardLayer : public PopupLayer {
public:
    enum Kind { kDiamonds = 1, kCoins = 2, kFood = 3, kNothing = 4 };

    static constexpr const char* kFirstExploreKey = "Key_First_Explore";
    static constexpr const char* kLayout = "expedition_award.csb";
    static constexpr const char* kNothingLayout = "expedition_award_0.csb";

    // The kind a draw of 0..999 gives.
    static Kind kindForDraw(int draw);

    // On the running scene above everything; nothing shows when the layout cannot be loaded.
    static void show();
    static ExplorationRewardLayer* create();
    bool init() override;

    void updateUI();
    void updateVideoRewardBtn();
    // Plays "out_get", then leaves and flies the find in.
    void dismiss();

    void onButtonClick(eng::Ref* sender, TouchType type) override;
    bool onBackKeyDown() override { return false; }
    void onEnter() override;
    void onExit() override;

    void onAdsLoaded(int adsType) override;
    void onAdsRewarded(int adsType, std::string placement, int amount, bool skipped) override;

    int getAmount() const { return amount_; }
    int getFoodId() const { return foodId_; }

private:
    void drawFind();
    // Pays the find `times` over, once, and takes the popup's answer; false when it was already paid or the
    // store refused (the popup then stays with its find still to take).
    bool credit(int times);

    int kind_ = kNothing;
    std::string icon_;
    int amount_ = 0;
    int foodId_ = 0;
    // Only the video this popup asked for may double the find.
    bool videoPending_ = false;
};
