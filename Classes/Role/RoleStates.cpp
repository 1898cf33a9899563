#include "Role/RoleStates.h"

#include "GameData/FoodInfo.h"
#include "GameData/StateInfo.h"
#include "Role/StateInfoManager.h"
#include "eng/Log.h"

void EatState::enterState() {
    RoleBaseState::enterState();
    if (!food_) {
        eng::log("EatState: no food, nothing to eat");
        for (auto& change : stateInfo) change = StateVec2();
        return;
    }
    // Period 0: every effect of the food applies at once.
    stateInfo[kMood] = StateVec2(food_->get_mood(), 0);
    stateInfo[kHunger] = StateVec2(food_->get_hunger(), 0);
    stateInfo[kCleaness] = StateVec2(food_->get_cleaness(), 0);
    stateInfo[kSleepiness] = StateVec2(food_->get_sleepiness(), 0);
    // The "Eat" row holds the effects of the food being eaten.
    if (StateInfo* row = StateInfoManager::getInstance()->getStateInfo(getStateID().c_str())) {
        row->setMood(stateInfo[kMood]);
        row->setHunger(stateInfo[kHunger]);
        row->setCleaness(stateInfo[kCleaness]);
        row->setSleepiness(stateInfo[kSleepiness]);
    }
}
