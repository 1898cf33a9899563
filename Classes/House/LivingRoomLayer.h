#pragma once
// The living room: no widgets of its own (the toys, the cabinet and the request belong to the house);
// it sizes the cat and starts its idle loop on every entry.
#include "House/GameBaseLayer.h"

class LivingRoomLayer : public GameBaseLayer {
public:
    static constexpr float kCatScale = 0.55f;

    static LivingRoomLayer* create() { return eng::createWithInit<LivingRoomLayer>(); }
    ~LivingRoomLayer() override { removeAllChildren(); }

    void onEnter() override;
};
