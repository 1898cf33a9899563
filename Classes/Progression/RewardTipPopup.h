#pragma once
// What the two reward-received popups share: they take the ad events for themselves while on stage,
// offer the "double" video, and report once, before leaving, whether the reward was doubled.
#include <functional>
#include <string>

#include "BroloFramework/LayerBase/View/PopupLayer.h"

class RewardTipPopup : public PopupLayer {
public:
    using Callback = std::function<void(bool doubled)>;

    void onEnter() override;
    void onExit() override;
    // The back key goes on to the layers below.
    bool onBackKeyDown() override { return false; }
    void onButtonClick(eng::Ref* sender, TouchType type) override;

    void onAdsLoaded(int adsType) override;
    void onAdsRewarded(int adsType, std::string placement, int amount, bool skipped) override;

protected:
    bool initWithLayout(const std::string& layout, const Callback& callback);
    void playEntry();
    void updateVideoButton();
    // Reports the answer, then plays "out" and leaves; the first answer wins.
    void dismiss(bool doubled);

    virtual void onPanelTouched() {}
    virtual bool refreshesOnLoad(int adsType) const { return true; }

private:
    Callback callback_;
    eng::Node* doubleButton_ = nullptr;
};
