#pragma once
// The base of the cat's behaviour states: a state turns its row of the state table into one
// repeating timer per need, keyed by the need, on the state machine.
#include <map>
#include <set>
#include <string>

#include "Role/StateVec2.h"

class RoleStateMachine;

class RoleBaseState {
public:
    static const char* const KEY_SCHEDUL_MOOD;
    static const char* const KEY_SCHEDUL_HUNGER;
    static const char* const KEY_SCHEDUL_CLEANESS;
    static const char* const KEY_SCHEDUL_SLEEPINESS;

    RoleBaseState() = default;
    RoleBaseState(const RoleBaseState&) = delete;
    RoleBaseState& operator=(const RoleBaseState&) = delete;
    virtual ~RoleBaseState() = default;

    virtual void doRoleAction() = 0;
    virtual std::string getStateID() const = 0;
    virtual bool isTimeFiniteState() const = 0;
    virtual void updateScheduleStatus();
    virtual void update();
    virtual void enterState();
    virtual void updateRoleProperty(const std::string& key, int amount);
    virtual void updateSchedule(StateVec2 change, const std::string& key);
    virtual void enterIdleScheduleWithKey(const std::string& key);

    // Set by the machine when the state becomes current.
    void attach(RoleStateMachine* machine) { machine_ = machine; }
    bool isEntered() const { return entered; }

protected:
    enum NeedIndex { kMood, kHunger, kCleaness, kSleepiness, kNeedCount };
    static const char* keyOf(int need);
    static int needOf(const std::string& key);

    // False once the machine has replaced this state: from then on it must not act.
    bool isActive() const;
    void onNeedTimer(const std::string& key, int step);
    void checkCompletion(const std::string& key, bool finishedNow);

    // This state's row and the "Idle" row as read on entry; a missing row reads as all {0, 0}.
    StateVec2 stateInfo[kNeedCount];
    StateVec2 idleInfo[kNeedCount];
    bool entered = false;
    std::map<std::string, int> targets;
    std::map<std::string, int> counters;

private:
    static void readRow(const std::string& name, StateVec2 (&out)[kNeedCount]);

    // Needs already switched to the idle rate; a need is switched at most once.
    std::set<std::string> idleKeys_;
    RoleStateMachine* machine_ = nullptr;
};
