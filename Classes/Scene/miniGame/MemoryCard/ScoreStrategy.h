#pragma once
// Matches in a row raise a combo: the n-th match of a run gives n x 100 points and as much energy; a
// mismatch ends the run and costs energy once either card has been turned in a pair before.
#include "Scene/miniGame/MemoryCard/ScoreStrategyBase.h"

class ScoreStrategy : public ScoreStrategyBase {
public:
    static constexpr const char* kComboKey = "Continuous_number";
    static constexpr int kPointsPerCombo = 100;
    static constexpr int kMismatchCost = 10;

    void execute(ScoreData* score, CardData* first, CardData* second) override;
    int getCombo() const { return combo_; }

private:
    int combo_ = 0;
};
