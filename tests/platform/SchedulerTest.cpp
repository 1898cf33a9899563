/*
 * Drives a scheduler by hand with fixed time steps and checks when callbacks fire, in what order,
 * and what they may change while running. Targets are plain locals whose addresses act as
 * identities, and most timers are found again by target plus string key. Updates run before timers
 * within a tick, and changes made inside a callback must leave the scheduler valid. The last two
 * tests post functions from other threads and run them on the thread that owns the scheduler.
 */
#include "eng/Scheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using eng::REPEAT_FOREVER;
using eng::Scheduler;

constexpr float kFrame = 1.0f / 60.0f;

void runTicks(Scheduler& s, int ticks, float dt = kFrame) {
    for (int i = 0; i < ticks; ++i) s.update(dt);
}

TEST(SchedulerTest, FiringCountsFollowIntervalRepeatAndDelay) {
    struct Case { float interval; unsigned int repeat; float delay; float dt; int ticks; int firings; };
    // Firings follow from total time. In the 24-tick row 2.4 seconds pass, so the firings at 0.5
    // and 1.5 have happened and the third, due at 2.5, has not. In the last row three ticks of
    // 1/60 make 0.05, so six ticks fire twice.
    const Case kCases[] = {
        {1.0f, REPEAT_FOREVER, 0, kFrame, 59, 0},
        {1.0f, REPEAT_FOREVER, 0, kFrame, 60, 1},   // 60 ticks of 1/60 make a second
        {1.0f, REPEAT_FOREVER, 0, kFrame, 600, 10},
        {0.0f, REPEAT_FOREVER, 0, kFrame, 10, 10},  // interval 0: every tick
        {0.0f, 0, 0, kFrame, 10, 1},                // one-shot
        {0.5f, 2, 0, 0.1f, 100, 3},                 // repeat n: n + 1 firings
        {1.0f, 2, 0.5f, 0.1f, 24, 2},               // delay first, then the interval: 0.5, 1.5
        {1.0f, 2, 0.5f, 0.1f, 100, 3},
        {0.0f, 0, 2.0f, kFrame, 119, 0},
        {0.0f, 0, 2.0f, kFrame, 120, 1},
        {0.25f, REPEAT_FOREVER, 0, 1.0f, 5, 5},     // at most once per tick
        {0.3f, REPEAT_FOREVER, 0, 0.2f, 6, 4},      // the remainder carries over: ticks 2, 3, 5, 6
        {0.05f, REPEAT_FOREVER, 0, kFrame, 6, 2},
    };
    for (const auto& c : kCases) {
        // A new scheduler for each row, so no elapsed time or leftover timer carries into the
        // next.
        Scheduler s;
        int target = 0;
        int fired = 0;
        s.schedule([&](float) { ++fired; }, &target, c.interval, c.repeat, c.delay, false, "k");
        runTicks(s, c.ticks, c.dt);
        EXPECT_EQ(fired, c.firings) << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay
                                    << " dt " << c.dt << " ticks " << c.ticks;
        // A timer disappears only after its last firing. With repeat 2 it is still scheduled after
        // two firings and gone after three; a forever timer stays.
        bool finite = c.repeat != REPEAT_FOREVER && c.firings == static_cast<int>(c.repeat) + 1;
        EXPECT_EQ(s.isScheduled("k", &target), !finite);
    }
}

TEST(SchedulerTest, CallbackGetsTimeSinceItsLastFiring) {
    Scheduler s;
    int target = 0;
    std::vector<float> passed;
    s.schedule([&](float dt) { passed.push_back(dt); }, &target, 0.3f, false, "k");
    runTicks(s, 6, 0.2f);
    ASSERT_EQ(passed.size(), 4u);
    // The argument is the real time since the previous firing, not the interval of 0.3. Firing on
    // ticks 2, 3, 5 and 6 gives gaps of 2, 1, 2 and 1 ticks of 0.2, which add up to the full 1.2
    // seconds.
    EXPECT_NEAR(passed[0], 0.4f, 1e-5);
    EXPECT_NEAR(passed[1], 0.2f, 1e-5);
    EXPECT_NEAR(passed[2], 0.4f, 1e-5);
    EXPECT_NEAR(passed[3], 0.2f, 1e-5);
}

TEST(SchedulerTest, UnschedulingAllOfATargetInsideACallbackStopsDueSiblings) {
    Scheduler s;
    int owner = 0, other = 0;
    std::map<std::string, int> fired;
    // The captured text makes a timer freed too early show up under the address sanitizer.
    const std::string payload(64, 'x');
    s.schedule([&, payload](float) {
        ++fired["first"];
        s.unscheduleAllForTarget(&owner);
        // Lookups must report the timer gone at once, although its callback is still running and
        // its captures must live until it returns.
        EXPECT_FALSE(s.isScheduled("first", &owner));
        EXPECT_TRUE(s.validate());
        EXPECT_EQ(payload.size(), 64u);
    }, &owner, 0.0f, false, "first");
    s.schedule([&](float) { ++fired["sibling"]; }, &owner, 0.0f, false, "sibling");
    s.scheduleUpdate(&owner, 0, false, [&](float) { ++fired["update"]; });
    s.schedule([&](float) { ++fired["other"]; }, &other, 0.0f, false, "other");

    s.update(kFrame);
    EXPECT_EQ(fired["first"], 1);
    EXPECT_EQ(fired["sibling"], 0);
    EXPECT_EQ(fired["update"], 1);  // updates run before timers
    EXPECT_EQ(fired["other"], 1);
    EXPECT_EQ(s.timerCount(&owner), 0u);
    EXPECT_FALSE(s.isUpdateScheduled(&owner));
    EXPECT_TRUE(s.validate());

    // Only the untouched target goes on: one firing before plus three here make four.
    runTicks(s, 3);
    EXPECT_EQ(fired["first"], 1);
    EXPECT_EQ(fired["update"], 1);
    EXPECT_EQ(fired["other"], 4);
}

TEST(SchedulerTest, CallbacksMayUnscheduleThemselvesOrALaterSibling) {
    Scheduler s;
    int target = 0;
    int self = 0, victim = 0;
    s.schedule([&](float) {
        ++self;
        // Unscheduling the running timer must not disturb the pass, and the sibling, due in this
        // same tick, must lose its turn.
        s.unschedule("self", &target);
        s.unschedule("victim", &target);
    }, &target, 0.0f, false, "self");
    s.schedule([&](float) { ++victim; }, &target, 0.0f, false, "victim");
    runTicks(s, 3);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(victim, 0);
    EXPECT_EQ(s.totalTimerCount(), 0u);
    EXPECT_TRUE(s.validate());
}

TEST(SchedulerTest, UnschedulingEverythingInsideACallbackLeavesAValidScheduler) {
    Scheduler s;
    int a = 0, b = 0;
    int late = 0;
    s.schedule([&](float) {
        s.unscheduleAll();
        EXPECT_TRUE(s.validate());
        // Scheduled after the clear, so it stays and first fires on the next tick.
        s.schedule([&](float) { ++late; }, &b, 0.0f, false, "late");
    }, &a, 0.0f, false, "clear");
    s.schedule([&](float) { ADD_FAILURE() << "a cleared timer fired"; }, &b, 0.0f, false, "cleared");
    s.update(kFrame);
    EXPECT_TRUE(s.validate());
    // Both timers used target b, so the key list shows that the clear took the old one and kept
    // the one added after it.
    EXPECT_EQ(s.timerKeys(&b), std::vector<std::string>{"late"});
    s.update(kFrame);
    EXPECT_EQ(late, 1);
}

// A freed callback may hold the last reference to an object that unschedules and schedules as it dies;
// that happens while the scheduler frees, and must wait for its next round instead of nesting.
TEST(SchedulerTest, ACallbackFreedAfterItsLastFiringMayChangeTheScheduler) {
    Scheduler s;
    int owner = 0, other = 0, fresh = 0;
    struct Goodbye {
        Scheduler* s;
        int* other;
        int* fresh;
        ~Goodbye() {
            s->unscheduleAllForTarget(other);
            s->schedule([](float) {}, fresh, 1.0f, false, "fresh");
        }
    };
    auto goodbye = std::make_shared<Goodbye>(Goodbye{&s, &other, &fresh});
    s.scheduleOnce([goodbye](float) {}, &owner, 0.0f, "once");
    // Leaves the copy captured by the scheduled callback as the last reference, so the destructor
    // runs when the scheduler frees that callback.
    goodbye.reset();
    // Must follow the make_shared line: the temporary Goodbye passed there is destroyed at the end
    // of that statement, and its destructor already unschedules this target.
    s.schedule([](float) {}, &other, 1.0f, false, "other");
    s.update(kFrame);
    EXPECT_TRUE(s.validate());
    EXPECT_EQ(s.timerCount(&owner), 0u);
    // An empty target here shows that the destructor ran during the tick, since this timer was
    // scheduled just before it.
    EXPECT_EQ(s.timerCount(&other), 0u);
    EXPECT_EQ(s.timerKeys(&fresh), std::vector<std::string>{"fresh"});
}

TEST(SchedulerTest, TimersScheduledDuringATickFirstFireOnALaterTick) {
    Scheduler s;
    int a = 0, b = 0;
    std::vector<std::string> events;
    int tick = 0;
    s.scheduleUpdate(&a, 0, false, [&](float) {
        if (tick == 0) s.schedule([&](float) { events.push_back("fromUpdate@" + std::to_string(tick)); }, &b, 0.0f, 0, 0.0f, false, "u");
    });
    s.schedule([&](float) {
        events.push_back("spawner@" + std::to_string(tick));
        // Same target and a new target: neither may fire in this tick.
        s.schedule([&](float) { events.push_back("sameTarget@" + std::to_string(tick)); }, &a, 0.0f, 0, 0.0f, false, "n");
        s.schedule([&](float) { events.push_back("newTarget@" + std::to_string(tick)); }, &tick, 0.0f, 0, 0.0f, false, "n");
    }, &a, 0.0f, 0, 0.0f, false, "spawner");
    // The loop variable doubles as the clock the callbacks print, and its address serves as a
    // third target. It changes only between updates, so each label names the tick in which the
    // callback ran.
    for (; tick < 2; ++tick) s.update(kFrame);
    // Within tick 1 the order is by target, in the order they first got a timer: a from the test
    // body, b from the update, then the one added by the spawner.
    const std::vector<std::string> expected = {"spawner@0", "sameTarget@1", "fromUpdate@1", "newTarget@1"};
    EXPECT_EQ(events, expected);
}

TEST(SchedulerTest, OneShotIsDoneBeforeItsCallbackAndMayRescheduleItsKey) {
    Scheduler s;
    int target = 0;
    int fired = 0;
    bool scheduledInside = true;
    std::function<void(float)> once = [&](float) {
        ++fired;
        // Overwritten on each call, so the check after the first update sees the value from the
        // first firing. It must be false: the one-shot has given up its key before the callback
        // runs, which frees the key for the call below.
        scheduledInside = s.isScheduled("once", &target);
        if (fired < 3) s.scheduleOnce(once, &target, 0.0f, "once");
    };
    s.scheduleOnce(once, &target, 0.0f, "once");
    s.update(kFrame);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(scheduledInside);
    EXPECT_TRUE(s.isScheduled("once", &target));
    // Two ticks are enough for the two remaining firings; the others show that the chain ends once
    // the count reaches 3.
    runTicks(s, 5);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(s.isScheduled("once", &target));
}

TEST(SchedulerTest, SchedulingTheSameKeyTwiceUpdatesTheOneTimer) {
    Scheduler s;
    int target = 0;
    int first = 0, second = 0;
    s.schedule([&](float) { ++first; }, &target, 1.0f, false, "KEY_UPDATE_STATE");
    // Takes over both callback and interval. Sixty ticks make one second, so the new callback
    // fires twice at 0.5 and the old one never does.
    s.schedule([&](float) { ++second; }, &target, 0.5f, false, "KEY_UPDATE_STATE");
    EXPECT_EQ(s.timerCount(&target), 1u);
    EXPECT_FLOAT_EQ(s.timerInterval("KEY_UPDATE_STATE", &target), 0.5f);
    runTicks(s, 60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST(SchedulerTest, RepeatingCallbackMayReplaceItselfWhileRunning) {
    Scheduler s;
    int target = 0;
    std::vector<std::string> calls;
    // Long enough that common string libraries keep it on the heap, so reading it from a callback
    // freed too early is more likely to be noticed.
    const std::string name(48, 'a');
    s.schedule([&, name](float) {
        s.schedule([&](float) { calls.push_back("replacement"); }, &target, 0.0f, false, "k");
        calls.push_back(name.substr(0, 1));  // still alive after the reschedule
    }, &target, 0.0f, false, "k");
    runTicks(s, 3);
    // The replacement waits for the next tick: the first tick runs the old callback alone, the
    // other two run the new one.
    const std::vector<std::string> expected = {"a", "replacement", "replacement"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(s.timerCount(&target), 1u);
}

struct Manager {
    int ticks = 0;
    void onTick(float) { ++ticks; }
    void other(float) {}
};

TEST(SchedulerTest, MemberFunctionTimersAreKeyedByTheFunction) {
    Scheduler s;
    Manager m;
    s.schedule(&Manager::onTick, &m, 0.0f, REPEAT_FOREVER, 0.0f, false);
    // Same function and object, so this finds the existing timer. A second timer would make the
    // count below 4 instead of 2.
    s.schedule(&Manager::onTick, &m, 0.0f, REPEAT_FOREVER, 0.0f, false);
    EXPECT_TRUE(s.isScheduled(&Manager::onTick, &m));
    EXPECT_FALSE(s.isScheduled(&Manager::other, &m));
    EXPECT_EQ(s.timerCount(&m), 1u);
    runTicks(s, 2);
    s.unschedule(&Manager::onTick, &m);
    runTicks(s, 2);
    EXPECT_EQ(m.ticks, 2);
    EXPECT_EQ(s.totalTimerCount(), 0u);
}

TEST(SchedulerTest, PausedTargetsHoldTheirTimersAndUpdates) {
    Scheduler s;
    int node = 0, createdPaused = 0;
    int fired = 0, updates = 0, late = 0;
    s.schedule([&](float) { ++fired; }, &node, 1.0f, false, "t");
    s.scheduleUpdate(&node, 0, false, [&](float) { ++updates; });
    s.schedule([&](float) { ++late; }, &createdPaused, 0.0f, true, "p");
    runTicks(s, 30);
    s.pauseTarget(&node);
    EXPECT_TRUE(s.isTargetPaused(&node));
    // Ten seconds pass while paused. If they were counted, the one-second timer would fire, or be
    // overdue on resuming.
    runTicks(s, 600);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(late, 0);
    s.resumeTarget(&node);
    s.resumeTarget(&createdPaused);
    runTicks(s, 30);
    // 30 ticks before the pause and 30 after it add up to the one-second interval.
    EXPECT_EQ(fired, 1);  // the half second before the pause still counts
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(late, 30);
}

TEST(SchedulerTest, UpdatesRunByPriorityThenArrivalAndNeverTwice) {
    Scheduler s;
    int a = 0, b = 0, c = 0, d = 0;
    std::string order;
    s.scheduleUpdate(&a, 1, false, [&](float) { order += 'a'; });
    s.scheduleUpdate(&b, -5, false, [&](float) {
        order += 'b';
        s.unscheduleUpdate(&c);  // a later entry removed mid-pass does not run
        s.scheduleUpdate(&d, -10, false, [&](float) { order += 'd'; });
    });
    s.scheduleUpdate(&c, 1, false, [&](float) { order += 'c'; });
    // Unlike a repeated timer key, a repeated update keeps the first callback, so X never shows up
    // in the order.
    s.scheduleUpdate(&a, 1, false, [&](float) { order += 'X'; });  // already scheduled
    s.update(kFrame);
    order += '|';
    s.update(kFrame);
    // Lower priorities run first. In the first pass b drops c and adds d, whose turn at -10 has
    // already gone by; in the second d leads. There b's request for d changes nothing, as d is
    // already scheduled.
    EXPECT_EQ(order, "ba|dba");
}

TEST(SchedulerTest, EngineThreadQueueIsFifoAndRunsASnapshot) {
    Scheduler s;
    EXPECT_TRUE(s.isEngineThread());
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::pair<int, int>> seen;
    std::atomic<bool> offThread{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            if (s.isEngineThread()) offThread = true;
            // The vector needs no lock, because posting only queues the function; the test's
            // thread runs them all in the drain below. Thread number and index are captured by
            // value, as both loop variables move on.
            for (int i = 0; i < kEach; ++i) s.performFunctionInEngineThread([&seen, t, i] { seen.emplace_back(t, i); });
        });
    for (auto& th : threads) th.join();
    EXPECT_FALSE(offThread.load());

    int nested = 0;
    s.performInEngineThread([&] { s.performInEngineThread([&] { ++nested; }); });
    s.runEngineThreadQueue();
    ASSERT_EQ(seen.size(), static_cast<size_t>(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    // Threads may interleave in any way, so only the order within each thread is checked: its
    // indices must count up from 0 without a gap or a repeat.
    for (const auto& [t, i] : seen) EXPECT_EQ(i, next[t]++) << "thread " << t;
    EXPECT_EQ(nested, 0);  // posted during the drain: next tick
    s.runEngineThreadQueue();
    EXPECT_EQ(nested, 1);
}

TEST(SchedulerTest, EngineThreadQueueDrainsWhileProducersAreStillAdding) {
    Scheduler s;
    constexpr int kThreads = 4, kEach = 2000;
    std::vector<std::pair<int, int>> seen;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) s.performFunctionInEngineThread([&seen, t, i] { seen.emplace_back(t, i); });
            // Counted down after the thread's last post, so zero means that nothing more will be
            // queued.
            --running;
        });
    // The engine loop goes on ticking while the hosts post.
    int drains = 0;
    // Goes on until the producers have finished and every post has run. Reading the size here is
    // free of races because the functions that grow the vector run on this same thread.
    while (running.load() > 0 || seen.size() < static_cast<size_t>(kThreads * kEach)) {
        s.runEngineThreadQueue();
        ++drains;
        // Bounds the wait: if a post were lost, the size check below would fail instead of the
        // loop spinning forever.
        if (running.load() == 0 && drains > 1000000) break;
    }
    for (auto& th : threads) th.join();
    s.runEngineThreadQueue();
    ASSERT_EQ(seen.size(), static_cast<size_t>(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    for (const auto& [t, i] : seen) ASSERT_EQ(i, next[t]++) << "thread " << t;
}

}  // namespace
