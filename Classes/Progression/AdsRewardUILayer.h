#pragma once
// The free-reward store's entry in the house, carrying the guidance marker while a video may be watched.
#include "BroloFramework/LayerBase/View/PopupLayer.h"

// An entry, not a popup: of the base it uses the "in" / "standby" timeline alone.
class AdsRewardUILayer : public PopupLayer {
public:
    static AdsRewardUILayer* showInNode(eng::Node* parent);
    static AdsRewardUILayer* create(eng::Node* parent);
    virtual bool init(eng::Node* parent);

    void onEnter() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;
};
