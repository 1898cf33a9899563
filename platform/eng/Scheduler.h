#pragma once
// Per-frame callbacks, keyed timers and the engine-thread queue.
// Targets are plain addresses: a node or any manager object. Only nodes are ever paused (by exit/enter).
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace eng {

using SchedulerFunc = std::function<void(float)>;
constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Interval 0 fires every tick; repeat n fires n+1 times; REPEAT_FOREVER never stops.
    // Scheduling a (target, key) pair again updates the existing timer (callback, interval, repeat, delay) and
    // keeps its accumulated time. `paused` sets the target's state only when it has nothing scheduled yet.
    void schedule(const SchedulerFunc& fn, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const SchedulerFunc& fn, void* target, float interval, bool paused, const std::string& key);
    void scheduleOnce(const SchedulerFunc& fn, void* target, float delay, const std::string& key);
    // Member-function timers, keyed by the function.
    template <class T>
    void schedule(void (T::*selector)(float), T* target, float interval, unsigned int repeat, float delay, bool paused) {
        schedule([target, selector](float dt) { (target->*selector)(dt); }, target, interval, repeat, delay, paused,
                 selectorKey(selector));
    }
    template <class T>
    void unschedule(void (T::*selector)(float), T* target) { unschedule(selectorKey(selector), target); }
    template <class T>
    bool isScheduled(void (T::*selector)(float), const T* target) const { return isScheduled(selectorKey(selector), target); }

    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    // Per-frame update, run by priority then arrival; never scheduled twice for one target: a second call with
    // the same priority changes nothing, another priority moves the update to its new place.
    void scheduleUpdate(void* target, int priority, bool paused, const SchedulerFunc& fn);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Thread-safe FIFO; each tick runs the work queued before the drain started.
    void performFunctionInEngineThread(std::function<void()> fn);
    void performInEngineThread(std::function<void()> fn) { performFunctionInEngineThread(std::move(fn)); }
    void setEngineThread(std::thread::id id);
    bool isEngineThread() const;

    // One tick: updates, then timers.
    void update(float dt);
    // Runs the engine-thread queue snapshot.
    void runEngineThreadQueue();

    // Test hooks.
    size_t timerCount(const void* target) const;
    size_t totalTimerCount() const;
    // Keys of the live timers of a target, in scheduling order.
    std::vector<std::string> timerKeys(const void* target) const;
    // -1 when the timer is absent.
    float timerInterval(const std::string& key, const void* target) const;
    // Checks the target order, the update order and every entry's slot and counts; logs each fault.
    bool validate() const;

    template <class F>
    static std::string selectorKey(F selector) {
        static_assert(sizeof(F) <= 32, "unexpected member pointer size");
        unsigned char bytes[sizeof(F)];
        std::memcpy(bytes, &selector, sizeof(F));
        static const char* hex = "0123456789abcdef";
        std::string key = "sel:";
        for (unsigned char b : bytes) { key += hex[b >> 4]; key += hex[b & 15]; }
        return key;
    }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
