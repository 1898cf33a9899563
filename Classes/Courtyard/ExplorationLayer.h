#pragma once
// The go-out popup of the courtyard: the cat in its clothes, a paid trip counted down on screen that
// can be ended at once for a diamond, and the find popup when it ends.
#include "BroloFramework/LayerBase/View/PopupLayer.h"

class CatInfo;

namespace eng {
class SkeletonAnimation;
}

class ExplorationLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "get_out.csb";
    static constexpr int kTripCoins = 20;
    static constexpr int kFinishNowDiamonds = 1;
    static constexpr int kTripSeconds = 10;

    // On the running scene above everything; nothing shows when the layout cannot be loaded.
    static void show();
    static ExplorationLayer* create();
    bool init() override;

    void updateUI();
    void enterExploreStatus();
    void updateCountDownTime(float dt);
    // The popup acts once: after the first close every button and tick is ignored.
    // true: "out" first and no find; false: at once, then the find popup.
    void close(bool animated);

    void onButtonClick(eng::Ref* sender, TouchType type) override;
    // A started trip must end in its find, so the key never closes this popup.
    bool onBackKeyDown() override { return true; }
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    int getSecondsLeft() const { return secondsLeft_; }

private:
    void buildCatPreview();

    CatInfo* catInfo_ = nullptr;
    eng::SkeletonAnimation* catPreview_ = nullptr;
    bool exploring_ = false;
    int secondsLeft_ = kTripSeconds;
};
