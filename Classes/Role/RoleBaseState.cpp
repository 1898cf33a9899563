/*
 * Turns a state's table row into changes of the cat's four needs, spread over time by scheduler
 * timers. The first update reads the state's own row and the "Idle" row, runs the state's action,
 * then sets a target and a counter per need and starts the timers. Each tick moves one need by one
 * point and counts it. In a time-finite state, a need that reaches its target goes on at the idle
 * rate. Timers belong to the machine, not to the state, so code that may run after a replacement
 * checks isActive() first.
 */
#include "Role/RoleBaseState.h"

#include <cstdlib>

#include "Common/EngineServices.h"
#include "GameData/StateInfo.h"
#include "Role/RoleAttributeManager.h"
#include "Role/RoleStateMachine.h"
#include "Role/RoleStates.h"
#include "Role/StateInfoManager.h"
#include "eng/Log.h"
#include "eng/Scheduler.h"

const char* const RoleBaseState::KEY_SCHEDUL_MOOD = "KEY_SCHEDUL_MOOD";
const char* const RoleBaseState::KEY_SCHEDUL_HUNGER = "KEY_SCHEDUL_HUNGER";
const char* const RoleBaseState::KEY_SCHEDUL_CLEANESS = "KEY_SCHEDUL_CLEANESS";
const char* const RoleBaseState::KEY_SCHEDUL_SLEEPINESS = "KEY_SCHEDUL_SLEEPINESS";

const char* RoleBaseState::keyOf(int need) {
    switch (need) {
        case kMood: return KEY_SCHEDUL_MOOD;
        case kHunger: return KEY_SCHEDUL_HUNGER;
        case kCleaness: return KEY_SCHEDUL_CLEANESS;
        case kSleepiness: return KEY_SCHEDUL_SLEEPINESS;
    }
    return "";
}

int RoleBaseState::needOf(const std::string& key) {
    for (int need = 0; need < kNeedCount; ++need) {
        if (key == keyOf(need)) return need;
    }
    return -1;
}

bool RoleBaseState::isActive() const { return machine_ && machine_->isCurrent(this); }

void RoleBaseState::readRow(const std::string& name, StateVec2 (&out)[kNeedCount]) {
    const StateInfo* row = StateInfoManager::getInstance()->getStateInfo(name.c_str());
    if (!row) {
        // A missing row means a state that changes nothing, not a crash.
        eng::log("RoleBaseState: no row \"%s\" in the state table, the needs stay", name.c_str());
        for (auto& change : out) change = StateVec2();
        return;
    }
    out[kMood] = row->getMood();
    out[kHunger] = row->getHunger();
    out[kCleaness] = row->getCleaness();
    out[kSleepiness] = row->getSleepiness();
}

// The machine calls this repeatedly, but only the first call does the work. The rows must be read
// before updateScheduleStatus(), which builds the timers from them.
void RoleBaseState::update() {
    if (entered) return;
    enterState();
    doRoleAction();
    updateScheduleStatus();
}

void RoleBaseState::enterState() {
    readRow(getStateID(), stateInfo);
    readRow("Idle", idleInfo);
    entered = true;
}

void RoleBaseState::updateScheduleStatus() {
    StateVec2 changes[kNeedCount] = {stateInfo[kMood], stateInfo[kHunger], stateInfo[kCleaness],
                                     stateInfo[kSleepiness]};
    // Droppings are counted only here, when the timers are built. The extra loss goes into the
    // local copy, so stateInfo keeps the table's values. With period 60 and mood amount -2, the
    // amount becomes -5 and the interval shrinks from 30 to 12.
    if (getStateID() == "Idle" && RoleAttributeManager::getInstance()->getShitCount() > 0) {
        changes[kMood].amount -= 3;
        changes[kCleaness].amount -= 5;
    }
    targets.clear();
    // All targets and counters are set before the first timer starts, because checkCompletion()
    // looks at the whole map: with only one need filled in, that need alone would count as the
    // whole state being done.
    for (int need = 0; need < kNeedCount; ++need) {
        // With a period, the target is the number of one-point steps; without one, the whole
        // amount is a single step. Period 0 and amount 20 gives target 1.
        targets[keyOf(need)] = changes[need].period > 0 ? std::abs(changes[need].amount) : 1;
        counters[keyOf(need)] = 0;
    }
    for (int need = 0; need < kNeedCount; ++need) {
        // An earlier need may have ended this state (eating does): a replaced state stops here.
        if (!isActive()) return;
        updateSchedule(changes[need], keyOf(need));
    }
}

// Handles three cases: a period with an amount runs a repeating timer, a period with amount 0 is
// done at once, and no period applies the whole amount immediately.
void RoleBaseState::updateSchedule(StateVec2 change, const std::string& key) {
    eng::Scheduler* scheduler = services::scheduler();
    if (scheduler->isScheduled(key, machine_)) scheduler->unschedule(key, machine_);

    if (change.period > 0 && change.amount != 0) {
        // Period 10 and amount -4 gives a step of -1 every 2.5; integer division would shorten
        // that to 2.
        const float interval = static_cast<float>(change.period) / static_cast<float>(std::abs(change.amount));
        const int step = change.amount > 0 ? 1 : -1;
        RoleStateMachine* machine = machine_;
        scheduler->schedule(
            [this, machine, key, step](float) {
                // Copied first: the callback may unschedule its own timer.
                RoleBaseState* state = this;
                // Keeps this state alive until the callback returns, even if the tick makes the
                // machine replace it.
                RoleStateMachine::Busy busy(machine);
                const std::string needKey = key;
                state->onNeedTimer(needKey, step);
            },
            machine_, interval, false, key);
        return;
    }
    if (change.period > 0) {
        // No step to take: the need is done without a timer.
        counters[key] = targets[key];
        checkCompletion(key, false);
        return;
    }
    updateRoleProperty(key, change.amount);
    if (!isActive()) return;
    counters[key] = targets[key];
    checkCompletion(key, true);
}

void RoleBaseState::onNeedTimer(const std::string& key, int step) {
    if (!isActive()) return;
    updateRoleProperty(key, step);
    // The change may have replaced this state. Going on could let checkCompletion() put a new
    // IdleState over the successor.
    if (!isActive()) return;
    counters[key] += 1;
    checkCompletion(key, false);
}

void RoleBaseState::checkCompletion(const std::string& key, bool finishedNow) {
    if (!isTimeFiniteState()) return;
    bool allDone = true;
    for (const auto& target : targets) {
        if (counters[target.first] != target.second) allDone = false;
    }
    if (allDone) {
        machine_->changeState(new IdleState());
        return;
    }
    if (finishedNow || targets[key] == counters[key]) enterIdleScheduleWithKey(key);
}

void RoleBaseState::enterIdleScheduleWithKey(const std::string& key) {
    // Switched once: an idle vector without a timer must not switch the same need again.
    if (!idleKeys_.insert(key).second) return;
    const int need = needOf(key);
    const StateVec2 change = need >= 0 ? idleInfo[need] : StateVec2();
    updateSchedule(change, key);
}

void RoleBaseState::updateRoleProperty(const std::string& key, int amount) {
    RoleAttributeManager* attributes = RoleAttributeManager::getInstance();
    switch (needOf(key)) {
        case kMood: attributes->changeMood(amount); break;
        case kHunger: attributes->changeHunger(amount); break;
        case kCleaness: attributes->changeCleaness(amount); break;
        case kSleepiness: attributes->changeSleepiness(amount); break;
        default: break;
    }
}
