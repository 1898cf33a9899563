#pragma once
// The cat's behaviour states. Timed states return to idle once every need has taken its steps.
#include "Role/RoleBaseState.h"

class FoodInfo;

// A state that only names its row and says whether it ends by itself.
#define ROLE_SIMPLE_STATE(ClassName, stateId, timed)                       \
    class ClassName : public RoleBaseState {                               \
    public:                                                                \
        void doRoleAction() override {}                                    \
        std::string getStateID() const override { return stateId; }        \
        bool isTimeFiniteState() const override { return timed; }          \
    };

ROLE_SIMPLE_STATE(IdleState, "Idle", false)
ROLE_SIMPLE_STATE(SleepState, "Sleep", false)
ROLE_SIMPLE_STATE(InCourtyardState, "Courtyard", false)
ROLE_SIMPLE_STATE(PlayGameState, "PlayGame", false)
ROLE_SIMPLE_STATE(CleanState, "Clean", true)
ROLE_SIMPLE_STATE(FondleState, "Fondle", true)
ROLE_SIMPLE_STATE(DecorateState, "Decorate", true)
// Its own id, so dressing neither reads the cleaning rates nor is refused while cleaning.
ROLE_SIMPLE_STATE(DressState, "Dress", true)
ROLE_SIMPLE_STATE(PlayToyState, "PlayToy", true)

#undef ROLE_SIMPLE_STATE

// Eating applies the food's four effects at once, then returns to idle.
class EatState : public RoleBaseState {
public:
    explicit EatState(FoodInfo* food) : food_(food) {}
    void doRoleAction() override {}
    std::string getStateID() const override { return "Eat"; }
    bool isTimeFiniteState() const override { return true; }
    void enterState() override;

private:
    FoodInfo* food_;  // not owned
};
