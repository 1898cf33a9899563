/*
 * Maps the cat's level to a stage and puts that digit before animation names.
 */
#include "Role/GrowthStage.h"

#include <algorithm>

#include "Role/RoleAttributeManager.h"

namespace growth {

// Level 9 gives 1, level 10 gives 2, and level 45 gives 5, capped to 3.
int stageOf(int level) { return std::min(level / kLevelsPerStage + 1, kLastStage); }

int currentStage() { return stageOf(RoleAttributeManager::getInstance()->getCurrentLevel()); }

std::string stagedAnimation(const std::string& name) { return std::to_string(currentStage()) + name; }

}  // namespace growth
