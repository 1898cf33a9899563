#pragma once
// The dish choice of the cooking scene: every cooked dish with its coin price; buying one pays and
// hands the dish to the caller, closing leaves the cooking.
#include <functional>

#include "BroloFramework/LayerBase/View/PopupLayer.h"

class FoodChooseLayer : public PopupLayer {
public:
    using DismissCallback = std::function<void(int dishId)>;

    static FoodChooseLayer* showInNode(eng::Node* parent, const DismissCallback& callback);
    static FoodChooseLayer* create();
    bool init() override;
    void updateUI();
    void setDismissCallback(const DismissCallback& callback) { callback_ = callback; }

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override { PopupLayer::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { PopupLayer::onExitTransitionDidStart(); }
    // The key goes on to the screen below.
    bool onBackKeyDown() override { return false; }
    void onButtonClick(eng::Ref* sender, TouchType type) override;

private:
    void buy(eng::Node* dish);

    DismissCallback callback_;
};
