#pragma once
// The out-of-moves offer: five more moves for a rewarded video, within the shared day budget of videos.
// A countdown runs meanwhile; its end, "btn_close" or a skipped video lose the level. While on stage the
// offer alone hears the ad events.
#include <cstdint>
#include <functional>
#include <string>

#include "BroloFramework/LayerBase/View/PopupLayer.h"

class AddGameStepLayer : public PopupLayer {
public:
    static constexpr int64_t kCooldownSeconds = 300;  // after every second video of a window
    static constexpr int kZOrder = 200;

    static AddGameStepLayer* create(bool unused);
    static void showAddGameStepLayer(eng::Node* parent, bool unused);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    void onAdsRewarded(int adsType, std::string placement, int amount, bool skipped) override;
    void onAdsLoaded(int adsType) override;
    virtual bool init(bool unused);

    // Tells the callback the result once, then leaves the parent at once.
    void close(bool watched);
    bool isRewardAdsReady();
    void dealAdsReward();

    // Set by the creator: true when a video was watched to the end.
    std::function<void(bool)> closeCallback;

private:
    int64_t dayWindowStart = 0;
    int clickCount = 0;
};
