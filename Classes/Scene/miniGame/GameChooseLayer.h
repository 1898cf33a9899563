#pragma once
// The way into the mini-games: one button per game, each opening its scene over the house. The
// chooser stays open under a running game, so it is there again when the game is left.
#include "BroloFramework/LayerBase/View/PopupLayer.h"

class GameChooseLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "minigames.csb";
    static constexpr const char* kGameTask = "game";

    // Added to the running scene above everything; null when there is none.
    static GameChooseLayer* show();
    static GameChooseLayer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    // Removes the chooser at once and puts the cat back to idle; once.
    void close();

private:
    void openGame(int number);
};
