#pragma once
// Turns diamonds into the coins a price lacks, 60 coins a diamond, and flies the coins into the
// currency display.
#include "BroloFramework/LayerBase/View/PopupLayer.h"

class ExchangePopup : public PopupLayer {
public:
    // `price` is the whole coin price; nothing shows when the diamonds do not cover it.
    static void show(int price);
    static ExchangePopup* create(int missing);
    bool init(int missing);

    // Diamonds asked for that many missing coins, rounded up.
    static int diamondsFor(int missingCoins);

    void updateUI();
    void onEnter() override;
    void onExit() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    // The back key stops here: it neither closes the popup nor reaches the screen below.
    bool onBackKeyDown() override { return true; }
    // Only "out" and removal, without the single answer: until "out" ends the other button still
    // acts, and closing again restarts "out".
    void close();

private:
    void exchange();

    int missing_ = 0;
};
