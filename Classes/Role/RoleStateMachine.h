#pragma once
// Holds the cat's current behaviour state, switches it on request and ticks it every second.
#include <memory>
#include <string>
#include <vector>

#include "BroloFramework/SingleTon.h"

class RoleBaseState;

class RoleStateMachine : public SingleTon<RoleStateMachine> {
public:
    static const char* const KEY_UPDATE_STATE;

    RoleStateMachine();
    ~RoleStateMachine() override;

    void initialize();
    // Takes ownership; a refused state is destroyed at once.
    void changeState(RoleBaseState* state);
    // Whether changeState would take the state now: not the current state again, not while asleep.
    bool accepts(const RoleBaseState& state) const;
    void beginUpdate();
    void endUpdate();
    void updateState();

    RoleBaseState* getCurrentState() const { return currentState.get(); }
    // "" before initialize.
    std::string getCurrentStateID() const;
    bool isCurrent(const RoleBaseState* state) const { return state && state == currentState.get(); }

    // Keeps replaced states alive until the outermost machine or timer call returns, since a
    // state may ask for a change from inside its own code.
    class Busy {
    public:
        explicit Busy(RoleStateMachine* machine);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        RoleStateMachine* machine_;
    };

private:
    void replaceCurrent(std::unique_ptr<RoleBaseState> next);
    void unscheduleNeedTimers();

    std::unique_ptr<RoleBaseState> currentState;
    std::vector<std::unique_ptr<RoleBaseState>> retired_;
    int busyDepth_ = 0;
};
