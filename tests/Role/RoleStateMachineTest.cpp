/*
 * Puts the role state machine through whole state changes on simulated time, then checks
 * attributes, the current state ID and the timers left running. The fixture calls initialize() for
 * each test, which starts it in Idle with mood, hunger and cleanliness at 60. A test adjusts
 * attributes or a state row, hands a new state to changeState() and advances the clock with
 * runFor(). Machine, attributes, scheduler and state rows are shared objects, so a test that edits
 * a row has to put it back.
 */
#include <gtest/gtest.h>

#include "CatFixture.h"
#include "GameData/FoodInfo.h"
#include "GameData/StateInfo.h"
#include "Role/RoleStates.h"
#include "Role/StateInfoManager.h"
#include "eng/Log.h"

using cattest::CatTest;

namespace {

RoleStateMachine* machine() { return RoleStateMachine::getInstance(); }
eng::Scheduler* scheduler() { return services::scheduler(); }

const char* const kNeedKeys[] = {"KEY_SCHEDUL_MOOD", "KEY_SCHEDUL_HUNGER", "KEY_SCHEDUL_CLEANESS",
                                 "KEY_SCHEDUL_SLEEPINESS"};

// Counts timers whose target is the machine. A result of 4 means that no need lost its timer; the
// machine's own tick is not included.
int needTimers() {
    int n = 0;
    for (const char* key : kNeedKeys) n += scheduler()->isScheduled(key, machine()) ? 1 : 0;
    return n;
}

// Counts its own destruction, so a test sees that a refused state is freed.
struct CountedCourtyard : InCourtyardState {
    explicit CountedCourtyard(int* destroyed) : destroyed_(destroyed) {}
    ~CountedCourtyard() override { ++*destroyed_; }
    int* destroyed_;
};

class StateMachineTest : public CatTest {
protected:
    void SetUp() override {
        CatTest::SetUp();
        machine()->initialize();
    }
};

}  // namespace

TEST_F(StateMachineTest, IdleTicksOnceASecondAndDriftsAtTheIdleRates) {
    EXPECT_EQ(machine()->getCurrentStateID(), "Idle");
    EXPECT_EQ(needTimers(), 4);
    // Four need timers plus one tick make the 5 expected below; a tick registered twice would give
    // 6.
    machine()->beginUpdate();  // the tick stays a single timer
    EXPECT_EQ(scheduler()->timerCount(machine()), 5u);

    testenv::runFor(600);
    EXPECT_EQ(attributes()->getMood(), 59);
    EXPECT_EQ(attributes()->getHunger(), 58);
    EXPECT_EQ(attributes()->getCleaness(), 60);
}

TEST_F(StateMachineTest, DroppingsMakeTheIdleCatSadderFaster) {
    // Set before initialize() runs again, so that Idle takes its rates with the droppings already
    // there.
    attributes()->setShitCount(2);
    machine()->initialize();  // mood {-4, 600}: one step every 150 s
    testenv::runFor(300);
    // 300 s hold two steps of 150 s, so 60 falls to 58.
    EXPECT_EQ(attributes()->getMood(), 58);
}

TEST_F(StateMachineTest, RefusedChangesFreeTheStateAndKeepTheCurrentOne) {
    struct Case { bool sleeping; const char* current; };
    const Case kCases[] = {{false, "Courtyard"}, {true, "Sleep"}};
    for (const auto& c : kCases) {
        attributes()->setIsRoleSleeping(c.sleeping);
        machine()->initialize();
        // The awake case enters the courtyard first, so the counted state asks for the state
        // already current. The sleeping case is refused while in Sleep.
        if (!c.sleeping) machine()->changeState(new InCourtyardState());
        RoleBaseState* before = machine()->getCurrentState();
        int destroyed = 0;
        machine()->changeState(new CountedCourtyard(&destroyed));
        EXPECT_EQ(destroyed, 1) << c.current;
        // Compares the object and not just the ID, because a replacement of the same kind would
        // have the same ID.
        EXPECT_EQ(machine()->getCurrentState(), before) << c.current;
        EXPECT_EQ(machine()->getCurrentStateID(), c.current);
        EXPECT_EQ(needTimers(), 4) << c.current;
    }
}

TEST_F(StateMachineTest, ARestedCatLeavesSleepOnTheNextTick) {
    attributes()->setIsRoleSleeping(true);
    attributes()->setSleepiness(97);
    machine()->initialize();
    EXPECT_EQ(machine()->getCurrentStateID(), "Sleep");
    // The second beyond 90 gives the one-second tick time to notice the waking and change to Idle.
    testenv::runFor(91);  // +1 every 30 s reaches 100 at 90 s and wakes the cat
    EXPECT_EQ(attributes()->getSleepiness(), 100);
    EXPECT_FALSE(attributes()->getIsRoleSleeping());
    EXPECT_EQ(machine()->getCurrentStateID(), "Idle");
    testenv::runFor(1);
    EXPECT_EQ(needTimers(), 4);
}

TEST_F(StateMachineTest, ARestedCatStaysIdle) {
    attributes()->setSleepiness(100);
    RoleBaseState* idle = machine()->getCurrentState();
    testenv::runFor(3);
    // The same pointer after three ticks shows that full sleepiness does not enter Idle afresh.
    EXPECT_EQ(machine()->getCurrentState(), idle);
}

TEST_F(StateMachineTest, EatingAppliesEveryEffectAtOnceAndReturnsToIdle) {
    FoodInfo food;
    food.set_mood(5);
    food.set_hunger(20);
    listen();
    // Eat ends inside this call: no time passes before Idle is expected to be current again.
    machine()->changeState(new EatState(&food));
    EXPECT_EQ(machine()->getCurrentStateID(), "Idle");
    EXPECT_EQ(attributes()->getMood(), 65);
    EXPECT_EQ(attributes()->getHunger(), 80);
    EXPECT_EQ(attributes()->getCleaness(), 60);
    // Each changed attribute is followed by its own experience event, mood before hunger.
    // Cleanliness has no effect here and sends nothing.
    EXPECT_EQ(recorder.types, (std::vector<int>{kAttributeMood, kAttributeExpChanged, kAttributeHunger,
                                               kAttributeExpChanged}));
    EXPECT_EQ(needTimers(), 4);
    EXPECT_TRUE(machine()->getCurrentState()->isEntered());
    // The "Eat" row now holds this food's effects.
    const StateInfo* eatRow = StateInfoManager::getInstance()->getStateInfo("Eat");
    // The second number is the period; 0 means that the amount is applied once, without a timer.
    EXPECT_EQ(eatRow->getHunger(), StateVec2(20, 0));
    EXPECT_EQ(eatRow->getMood(), StateVec2(5, 0));
}

TEST_F(StateMachineTest, TimedStateFinishesFromItsOwnTimerAndSwitchesNeedsToIdle) {
    attributes()->setMood(50);
    attributes()->setCleaness(50);
    machine()->changeState(new CleanState());
    EXPECT_EQ(machine()->getCurrentStateID(), "Clean");
    // Cleanliness takes its three steps first, then goes on at the idle rate.
    testenv::runFor(3);
    // Cleanliness is done at 53, but the state stays until mood has finished too.
    EXPECT_EQ(attributes()->getCleaness(), 53);
    EXPECT_EQ(machine()->getCurrentStateID(), "Clean");
    // Mood's second step ends the state inside the timer's own callback.
    testenv::runFor(7);
    EXPECT_EQ(attributes()->getMood(), 52);
    EXPECT_EQ(machine()->getCurrentStateID(), "Idle");
    testenv::runFor(1);
    // All four timers must be back although the change to Idle began inside one of them.
    EXPECT_EQ(needTimers(), 4);
}

TEST_F(StateMachineTest, ZeroAmountNeedsRunNoTimerAndCountAsDone) {
    machine()->changeState(new DecorateState());  // every need {0, 60}
    // With nothing to wait for, the state is over before changeState() returns.
    EXPECT_EQ(machine()->getCurrentStateID(), "Idle");
    testenv::runFor(1);
    EXPECT_EQ(needTimers(), 4);
}

TEST_F(StateMachineTest, IdleRowWithoutPeriodIsAppliedOnceDuringATimedState) {
    StateInfo* idleRow = StateInfoManager::getInstance()->getStateInfo("Idle");
    const StateVec2 saved = idleRow->getHunger();
    // The row is shared, so the old value is restored right after the change, before any check.
    idleRow->setHunger(StateVec2(-2, 0));
    machine()->changeState(new FondleState());  // hunger {0, 0} finishes at once
    idleRow->setHunger(saved);
    // Hunger is done at once and falls back to the edited idle row, which takes 2 from 60 a single
    // time.
    EXPECT_EQ(attributes()->getHunger(), 58);
    EXPECT_EQ(machine()->getCurrentStateID(), "Fondle");
    testenv::runFor(4);
    EXPECT_EQ(machine()->getCurrentStateID(), "Idle");
    EXPECT_EQ(attributes()->getHunger(), 58);
}

TEST_F(StateMachineTest, MissingRowChangesNothingAndIsLogged) {
    // Emptied first, so a match can only come from this change.
    eng::clearLog();
    machine()->changeState(new PlayToyState());
    EXPECT_TRUE(eng::logContains("PlayToy"));
    EXPECT_EQ(machine()->getCurrentStateID(), "Idle");
    EXPECT_EQ(attributes()->getMood(), 60);
}

TEST_F(StateMachineTest, UntimedStatesKeepTheirRatesUntilChanged) {
    machine()->changeState(new PlayGameState());
    testenv::runFor(240);
    // Mood gains 8 in 240 s, one point per 30 s on average, and the state is still current
    // afterwards.
    EXPECT_EQ(attributes()->getMood(), 68);
    EXPECT_EQ(attributes()->getHunger(), 56);
    EXPECT_EQ(attributes()->getSleepiness(), 58);
    EXPECT_EQ(machine()->getCurrentStateID(), "PlayGame");
}
