#pragma once
// The cat grows in stages: its animations are stored without the stage digit, and the name played
// carries the stage of the cat's level in front ("2cat_idle").
#include <string>

namespace growth {

constexpr int kLevelsPerStage = 10;
constexpr int kLastStage = 3;

// 1 below level 10, 2 below 20, else 3.
int stageOf(int level);
// The stage of the cat's level now.
int currentStage();
// `name` as the cat plays it at its stage now.
std::string stagedAnimation(const std::string& name);

}  // namespace growth
