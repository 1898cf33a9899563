#pragma once
// The result of a candy level: coins and diamonds from the score, the best score, a video that doubles
// the payout, and next level, replay or leave. Next and replay credit and build a fresh scene.
#include <memory>
#include <string>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "eng/ui/LayoutDocument.h"
#include "eng/ui/Widget.h"

extern const char* const CSB_FILE_ANI_SUCESSS;
extern const char* const CSB_FILE_ANI_FAILED;

class EndGamePopup : public PopupLayer {
public:
    static constexpr int kScorePerCoin = 10000;
    static constexpr int kScorePerDiamondDraw = 30000;  // each draw pays a diamond one time in ten

    // The layout of a won or a failed level, for the level to read when it opens, so that its end only
    // builds the popup (a save at the end empties the layout cache).
    static std::shared_ptr<const eng::ui::LayoutDocument> readLayout(bool failed);
    // Built from read when given, else from the layout's file.
    static EndGamePopup* show(int score, bool failed, const eng::ui::LayoutDocument* read = nullptr);

    ~EndGamePopup() override;
    bool init(int score, bool failed, const eng::ui::LayoutDocument* read = nullptr);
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
