#pragma once
// The praise after a move whose combo count passes 5: one of three pictures by the count, played once.
#include "eng/Layer.h"

extern const char* const CSB_FILE;

class GameEffectsPopup : public eng::Layer {
public:
    static constexpr int kPraiseAbove = 5;
    static constexpr int kZOrder = 999;

    // Null when the count earns no praise or the overlay cannot be built.
    static GameEffectsPopup* show(int comboCount);
    bool init(int comboCount);

private:
    eng::Node* rootNode = nullptr;
};
