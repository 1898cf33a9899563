#pragma once
// The details of one achievement level: its artwork, target and reward; a tap on the card closes it.
#include "BroloFramework/LayerBase/View/PopupLayer.h"

class AchievementInfo;

class AchievementPopup : public PopupLayer {
public:
    // Adds a new popup on the running scene on every call.
    static void show(AchievementInfo* info);
    static AchievementPopup* create(AchievementInfo* info);
    virtual bool init(AchievementInfo* info);

    void onEnterTransitionDidFinish() override;
    // Consumed, and nothing else.
    bool onBackKeyDown() override { return true; }
    void onWidgetClick(eng::Ref* sender, TouchType type);
    void updateUI();

private:
    AchievementInfo* info_ = nullptr;
};
