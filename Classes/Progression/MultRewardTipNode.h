#pragma once
// The reward-received popup with its picture fixed by its layout; like GetTipNode it reports once
// whether the reward was doubled and credits nothing.
#include "Progression/RewardTipPopup.h"

class MultRewardTipNode : public RewardTipPopup {
public:
    // Every call adds a new popup on the running scene.
    static void show(const Callback& callback);
    static MultRewardTipNode* create(const Callback& callback);
    bool init(const Callback& callback);

    void onEnter() override;

protected:
    // Banner loads do not change what this popup offers.
    bool refreshesOnLoad(int adsType) const override { return adsType != kAdsTypeBanner; }
};
