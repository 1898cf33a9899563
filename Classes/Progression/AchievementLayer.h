#pragma once
// Every level of every achievement kind as a three-column grid of cells.
#include "BroloFramework/LayerBase/View/PopupLayer.h"

class AchievementLayer : public PopupLayer {
public:
    // Adds a new list on the running scene on every call.
    static void show();
    static AchievementLayer* create();
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Consumed, and nothing else.
    bool onBackKeyDown() override { return true; }
    void onButtonClick(eng::Ref* sender, TouchType type) override;

    void updateUI();
    void showRewardGetAnimation(int) { updateUI(); }
};
