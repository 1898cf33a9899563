#pragma once
// The wheel's entry in the house: it wiggles and carries the guidance marker once the last free
// spin lies four hours back, and opens the wheel.
#include <cstdint>

#include "BroloFramework/LayerBase/View/StudioLayer.h"

class FortuneWheelUI : public StudioLayer {
public:
    static constexpr int64_t kBadgeSeconds = 14400;  // longer than the wheel's own three hours

    static FortuneWheelUI* create();
    bool initlize();

    void onEnter() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;

private:
    void startTimer();
    void checkBadge(float);

    eng::Node* lockGetFree_ = nullptr;
    eng::Node* button_ = nullptr;
};
