#pragma once
// The level reward: a gift box that opens to show the coins and diamonds, taken as they are or
// doubled by a video; closing credits them, flies them in and calls back on the next frame.
#include <functional>

#include "BroloFramework/LayerBase/View/PopupLayer.h"

class ModuleSettlementLayer : public PopupLayer {
public:
    using Callback = std::function<void()>;

    // The popup on screen, null when none.
    static ModuleSettlementLayer* m_pModuleSettlementLayer;

    // One at a time: while one is shown, the new amounts and callback are dropped and the shown
    // popup is returned. Null when the popup cannot be built.
    static ModuleSettlementLayer* showInNode(int coin, int diamond, const Callback& callback);
    static ModuleSettlementLayer* create(int coin, int diamond, const Callback& callback);
    bool init(int coin, int diamond, const Callback& callback);
    ~ModuleSettlementLayer() override;

    void onEnter() override;
    void onExit() override;
    // The back key does not close the reward.
    bool onBackKeyDown() override { return false; }
    void onWidgetClick(eng::Ref* sender, TouchType type);

    void onAdsLoaded(int adsType) override;
    void onAdsRewarded(int adsType, std::string placement, int amount, bool skipped) override;

    // Store changes committed together with the reward's credit (what the reward settles).
    void setOnCredit(const Callback& onCredit) { onCredit_ = onCredit; }

private:
    void showModuleSettlementLayer();
    void setClickForWidgets(eng::Node* node);
    void openBox();
    void updateVideoBtn();
    void closeModuleSettlementLayer(bool doubled);

    int coin_ = 0;
    int diamond_ = 0;
    Callback callback_;
    Callback onCredit_;
    eng::Node* box_ = nullptr;
    bool opened_ = false;
    // Only the video this popup asked for may double it.
    bool videoPending_ = false;
};
