/*
 * Owns the cat's current state and drives it with an immediate update followed by one every
 * second. A change removes the old state's timers, swaps the states and starts updating again.
 * States can trigger their own replacement from inside a callback, so a replaced state is parked
 * in retired_ while a Busy guard is open and destroyed when the outermost guard closes.
 */
#include "Role/RoleStateMachine.h"

#include "Common/EngineServices.h"
#include "Role/RoleAttributeManager.h"
#include "Role/RoleBaseState.h"
#include "Role/RoleStates.h"
#include "eng/Log.h"
#include "eng/Scheduler.h"

const char* const RoleStateMachine::KEY_UPDATE_STATE = "KEY_UPDATE_STATE";

RoleStateMachine::Busy::Busy(RoleStateMachine* machine) : machine_(machine) { ++machine_->busyDepth_; }

RoleStateMachine::Busy::~Busy() {
    // Guards nest: a need timer opens one, and a changeState() it triggers opens another. Only the
    // return to depth 0 shows that no guarded state code is still on the stack.
    if (--machine_->busyDepth_ == 0) machine_->retired_.clear();
}

RoleStateMachine::RoleStateMachine() = default;

RoleStateMachine::~RoleStateMachine() {
    // The timer callbacks hold raw pointers to this machine and its state, so they go first.
    endUpdate();
    retired_.clear();
    currentState.reset();
}

std::string RoleStateMachine::getCurrentStateID() const { return currentState ? currentState->getStateID() : ""; }

void RoleStateMachine::replaceCurrent(std::unique_ptr<RoleBaseState> next) {
    if (currentState) {
        if (busyDepth_ > 0) {
            retired_.push_back(std::move(currentState));
        } else {
            currentState.reset();
        }
    }
    currentState = std::move(next);
    if (currentState) currentState->attach(this);
}

void RoleStateMachine::unscheduleNeedTimers() {
    eng::Scheduler* scheduler = services::scheduler();
    scheduler->unschedule(RoleBaseState::KEY_SCHEDUL_MOOD, this);
    scheduler->unschedule(RoleBaseState::KEY_SCHEDUL_HUNGER, this);
    scheduler->unschedule(RoleBaseState::KEY_SCHEDUL_CLEANESS, this);
    scheduler->unschedule(RoleBaseState::KEY_SCHEDUL_SLEEPINESS, this);
}

void RoleStateMachine::initialize() {
    Busy busy(this);
    unscheduleNeedTimers();
    const bool sleeping = RoleAttributeManager::getInstance()->getIsRoleSleeping();
    // Set directly, as accepts() refuses every state while the cat sleeps.
    replaceCurrent(sleeping ? std::unique_ptr<RoleBaseState>(new SleepState())
                            : std::unique_ptr<RoleBaseState>(new IdleState()));
    beginUpdate();
}

void RoleStateMachine::changeState(RoleBaseState* state) {
    // Ownership passes here at once, so a refused state is deleted on return and the caller must
    // not use it again.
    std::unique_ptr<RoleBaseState> next(state);
    if (!next) {
        eng::log("RoleStateMachine: changeState without a state");
        return;
    }
    if (!accepts(*next)) return;

    Busy busy(this);
    endUpdate();
    replaceCurrent(std::move(next));
    beginUpdate();
}

bool RoleStateMachine::accepts(const RoleBaseState& state) const {
    // Refusing the state already running keeps its timers and counters from starting over.
    if (currentState && state.getStateID() == currentState->getStateID()) return false;
    return !RoleAttributeManager::getInstance()->getIsRoleSleeping();
}

void RoleStateMachine::beginUpdate() {
    // Updating at once spares a new state the one-second wait. That update may itself change state
    // and schedule the timer, hence the check below.
    updateState();
    eng::Scheduler* scheduler = services::scheduler();
    if (scheduler->isScheduled(KEY_UPDATE_STATE, this)) return;
    scheduler->schedule([this](float) { updateState(); }, this, 1.0f, false, KEY_UPDATE_STATE);
}

void RoleStateMachine::endUpdate() { services::scheduler()->unscheduleAllForTarget(this); }

void RoleStateMachine::updateState() {
    if (!currentState) return;
    Busy busy(this);
    currentState->update();
    if (!currentState) return;
    // A rested cat leaves sleep, the courtyard or a game within a second.
    if (RoleAttributeManager::getInstance()->getSleepiness() != RoleAttributeManager::kNeedMax) return;
    if (currentState->getStateID() == "Idle") return;
    // Only the need timers go; the update timer stays and enters the new IdleState on its next
    // tick.
    unscheduleNeedTimers();
    replaceCurrent(std::unique_ptr<RoleBaseState>(new IdleState()));
}
