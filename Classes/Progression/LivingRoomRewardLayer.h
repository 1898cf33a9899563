#pragma once
// The gift balloon of the living room: it rises from below the screen while a "gift" video is ready;
// its video pays 100 coins (doubled by a second video), its plain button 100 coins at once.
#include <string>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "eng/Ref.h"
#include "eng/ui/Timeline.h"

class LivingRoomRewardLayer : public PopupLayer {
public:
    static constexpr int kGiftCoins = 100;

    // Adds a balloon when the tutorial is over, a "gift" video is ready and wanted, and none is shown.
    static void showInNode(eng::Node* parent);
    // Takes the balloon away, as every room switch does.
    static void remove();
    static LivingRoomRewardLayer* shown();

    static LivingRoomRewardLayer* create();
    bool init() override;
    // Gone at once, without "out" or a sound: the balloon simply leaves the room.
    void close();

    void onEnter() override;
    void onExit() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    void onAdsRewarded(int adsType, std::string placement, int amount, bool skipped) override;

    eng::Node* balloon() const { return balloon_; }

private:
    void initVideoRewardUINode();
    void showRewardTipNode();

    eng::Node* balloon_ = nullptr;
    // Kept past the balloon's actions, which stop whenever it leaves the stage.
    eng::RefPtr<eng::ui::Timeline> balloonTimeline_;
    bool videoPending_ = false;
};
