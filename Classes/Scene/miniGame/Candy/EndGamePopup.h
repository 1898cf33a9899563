#pragma once
// The result of a candy level: coins and diamonds from the score, the best score, a video that doubles
// the payout, and next level, replay or leave. Next and replay credit and build a fresh scene.
#include <string>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "eng/ui/Widget.h"

extern const char* const CSB_FILE_ANI_SUCESSS;
extern const char* const CSB_FILE_ANI_FAILED;

class EndGamePopup : public PopupLayer {
public:
    static constexpr int kScorePerCoin = 10000;
    static constexpr int kScorePerDiamondDraw = 30000;  // each draw pays a diamond one time in ten

    static EndGamePopup* show(int score, bool failed);

    ~EndGamePopup() override;
    bool init(int score, bool failed);
    void onEnter() override;
    void onExit() override;

    void updateVideoBtn();
    void setClickForBtns(eng::Node* node);
    void onButtonClick(eng::Ref* sender, eng::ui::Widget::TouchEventType type) override;
    void dismiss();
    void onAdsLoaded(int adsType) override;
    void onAdsRewarded(int adsType, std::string placement, int amount, bool skipped) override;

private:
    void showPayout(int factor);

    std::string animationPrefix_;
    bool doubled_ = false;
    int coins_ = 0;
    int diamonds_ = 0;
};
