#pragma once
// The dish choice of the cooking scene: every cooked dish with its coin price; buying one pays and
// hands the dish to the caller, closing leaves the cooking.
#include <functional>

#include "BroloFramework/LayerBase/View/StudioLayer.h"

class FoodChooseLayer : public StudioLayer {
public:
    using DismissCallback = std::function<void(int dishId)>;
    static constexpr int kTopZ = 2147483647;

    static FoodChooseLayer* showInNode(eng::Node* parent, const DismissCallback& callback);
    static FoodChooseLayer* create();
    bool init() override;
    void updateUI();
    void setDismissCallback(const DismissCallback& callback) { callback_ = callback; }

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override { StudioLayer::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { StudioLayer::onExitTransitionDidStart(); }
    // The key goes on to the screen below.
    bool onBackKeyDown() override { return false; }
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    void close();

    bool isClosing() const { return closing_; }

private:
    void buy(eng::Node* dish);

    DismissCallback callback_;
    // The first buy that pays, or the close, wins; taps during "out" are ignored.
    bool closing_ = false;
};
