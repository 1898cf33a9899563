#pragma once
// How a turned pair of memory cards changes the running score of a game.
#include "Scene/miniGame/MemoryCard/CardData.h"

struct ScoreData {
    static constexpr int kFullEnergy = 3000;

    int score = 0;
    int maxContinuous = 0;  // the longest run of matches, for the log
    int energy = kFullEnergy;
};

class ScoreStrategyBase {
public:
    virtual ~ScoreStrategyBase() = default;
    // Called for every pair, before the board compares the two values.
    virtual void execute(ScoreData* score, CardData* first, CardData* second) = 0;
};
