#include "eng/Scheduler.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "eng/Log.h"

namespace eng {
namespace {

// Float intervals such as 1/60 never sum exactly to their target; this slack lets 60 ticks of 1/60 make 1 s.
constexpr double kFireSlack = 1e-6;

struct TargetEntry;

struct Timer {
    TargetEntry* owner = nullptr;
    std::string key;
    SchedulerFunc fn;
    // A callback that reschedules its own key while running gets its new function after it returns.
    SchedulerFunc pendingFn;
    bool hasPendingFn = false;
    double interval = 0;
    double delay = 0;
    unsigned int repeat = 0;
    unsigned int timesExecuted = 0;
    bool useDelay = false;
    // Carries the remainder past each firing; decides when the timer is due.
    double elapsed = 0;
    // Time since the last firing (or since scheduling), handed to the callback.
    double sinceFire = 0;
    uint64_t addedTick = 0;
    bool removed = false;
    bool running = false;
};

struct UpdateEntry {
    TargetEntry* owner = nullptr;
    SchedulerFunc fn;
    int priority = 0;
    uint64_t arrival = 0;
    uint64_t addedTick = 0;
    bool removed = false;
};

struct TargetEntry {
    void* target = nullptr;
    bool paused = false;
    // In scheduling order; removed timers stay until the next compaction so indices hold during a tick.
    std::vector<std::unique_ptr<Timer>> timers;
    // Owned by the scheduler's update list.
    UpdateEntry* update = nullptr;
    size_t liveTimers = 0;
};

// Moves the entries marked removed to `freed`, keeping the order of the rest.
template <class T>
void dropRemoved(std::vector<std::unique_ptr<T>>& items, std::vector<std::unique_ptr<T>>& freed) {
    size_t kept = 0;
    for (auto& item : items) {
        if (item->removed) freed.push_back(std::move(item));
        else items[kept++] = std::move(item);
    }
    items.resize(kept);
}

}  // namespace

struct Scheduler::Impl {
    std::unordered_map<const void*, std::unique_ptr<TargetEntry>> byTarget;
    // Targets in order of first scheduling, so ticks are deterministic.
    std::vector<TargetEntry*> order;
    // Sorted by (priority, arrival); additions during a tick wait in pendingUpdates.
    std::vector<std::unique_ptr<UpdateEntry>> updates;
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates;
    uint64_t updateArrival = 0;

    uint64_t tick = 0;
    // Operations under way; removal only marks entries while any runs.
    int depth = 0;
    bool inPass = false;
    // Something was marked removed or an update waits: the outermost operation compacts.
    bool dirty = false;
    size_t liveTimerTotal = 0;

    std::mutex queueMutex;
    std::vector<std::function<void()>> queue;
    std::vector<std::function<void()>> draining;
    bool isDraining = false;
    std::atomic<std::thread::id> engineThread{std::this_thread::get_id()};

    // Defers compaction until the outermost operation ends, as callbacks may re-enter the scheduler.
    struct Busy {
        explicit Busy(Impl* s) : scheduler(s) { ++scheduler->depth; }
        ~Busy() {
            if (--scheduler->depth == 0 && scheduler->dirty) scheduler->compact();
        }
        Impl* scheduler;
    };

    TargetEntry* find(const void* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second.get();
    }

    TargetEntry* findOrCreate(void* target, bool paused) {
        auto& slot = byTarget[target];
        if (!slot) {
            slot = std::make_unique<TargetEntry>();
            slot->target = target;
            slot->paused = paused;
            order.push_back(slot.get());
        }
        return slot.get();
    }

    static Timer* findTimer(const TargetEntry* entry, const std::string& key) {
        for (const auto& t : entry->timers)
            if (!t->removed && t->key == key) return t.get();
        return nullptr;
    }

    void removeTimer(Timer* t) {
        if (t->removed) return;
        t->removed = true;
        --t->owner->liveTimers;
        --liveTimerTotal;
        dirty = true;
    }

    void removeUpdate(UpdateEntry* u) {
        if (!u || u->removed) return;
        u->removed = true;
        if (u->owner->update == u) u->owner->update = nullptr;
        dirty = true;
    }

    static bool updateBefore(const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->arrival < b->arrival;
    }

    void insertUpdate(std::unique_ptr<UpdateEntry> u) {
        auto at = std::upper_bound(updates.begin(), updates.end(), u, updateBefore);
        updates.insert(at, std::move(u));
    }

    // Frees what callbacks removed; runs when the outermost operation ends, so nothing being iterated
    // moves. The callbacks are destroyed last: one may hold the last reference to a node that
    // unschedules itself as it dies, which marks entries for the next round instead of nesting.
    void compact() {
        Busy busy(this);
        while (dirty) {
            dirty = false;
            std::vector<std::unique_ptr<UpdateEntry>> freedUpdates;
            std::vector<std::unique_ptr<Timer>> freedTimers;
            for (auto& u : pendingUpdates) {
                if (u->removed) freedUpdates.push_back(std::move(u));
                else insertUpdate(std::move(u));
            }
            pendingUpdates.clear();
            dropRemoved(updates, freedUpdates);
            size_t kept = 0;
            for (TargetEntry* e : order) {
                dropRemoved(e->timers, freedTimers);
                if (e->timers.empty() && !e->update) {
                    byTarget.erase(e->target);
                    continue;
                }
                order[kept++] = e;
            }
            order.resize(kept);
        }
    }

    void runUpdates(float dt) {
        const size_t count = updates.size();
        for (size_t i = 0; i < count; ++i) {
            UpdateEntry* u = updates[i].get();
            if (u->removed || u->owner->paused || u->addedTick == tick) continue;
            u->fn(dt);
        }
    }

    // Advances one timer and fires it when due.
    void stepTimer(Timer* t, float dt) {
        t->elapsed += dt;
        t->sinceFire += dt;
        const double due = t->useDelay ? t->delay : t->interval;
        if (t->elapsed < due - kFireSlack) return;
        const double passed = t->sinceFire;
        t->sinceFire = 0;
        // At most one firing per tick; the remainder carries into the next interval.
        t->elapsed = due > 0 ? t->elapsed - due : 0;
        t->useDelay = false;
        ++t->timesExecuted;
        const bool last = t->repeat != REPEAT_FOREVER && t->timesExecuted > t->repeat;
        // Done before the callback, so the callback sees it unscheduled and may reuse the key.
        if (last) removeTimer(t);
        t->running = true;
        t->fn(static_cast<float>(passed));
        t->running = false;
        if (t->hasPendingFn) {
            t->fn = std::move(t->pendingFn);
            t->pendingFn = nullptr;
            t->hasPendingFn = false;
        }
    }

    void runTimers(float dt) {
        // Targets and timers added by callbacks sit past these counts or carry this tick's stamp.
        const size_t targetCount = order.size();
        for (size_t i = 0; i < targetCount; ++i) {
            TargetEntry* e = order[i];
            const size_t timerCount = e->timers.size();
            for (size_t j = 0; j < timerCount && !e->paused; ++j) {
                Timer* t = e->timers[j].get();
                if (t->removed || t->addedTick == tick) continue;
                stepTimer(t, dt);
            }
        }
    }

    bool validate() const;
};

bool Scheduler::Impl::validate() const {
    bool ok = true;
    auto fail = [&](const char* what, const void* target) {
        log("Scheduler::validate: %s (target %p)", what, target);
        ok = false;
    };
    if (order.size() != byTarget.size()) fail("the target order and the target table differ in size", nullptr);
    size_t liveTotal = 0;
    for (const TargetEntry* e : order) {
        if (find(e->target) != e) fail("a target in the order is not the one in the table", e->target);
        size_t live = 0;
        for (const auto& t : e->timers) {
            if (t->owner != e) fail("a timer names another target as its owner", e->target);
            live += !t->removed;
        }
        if (live != e->liveTimers) fail("a target's live timer count is wrong", e->target);
        liveTotal += live;
        if (e->update && (e->update->owner != e || e->update->removed))
            fail("a target's update is removed or belongs to another target", e->target);
    }
    if (liveTotal != liveTimerTotal) fail("the total live timer count is wrong", nullptr);
    for (size_t i = 0; i < updates.size(); ++i) {
        const UpdateEntry* u = updates[i].get();
        if (i > 0 && updateBefore(updates[i], updates[i - 1]))
            fail("updates are out of priority and arrival order", u->owner->target);
        if (!u->removed && u->owner->update != u) fail("a live update is not its target's update", u->owner->target);
    }
    if (depth > 0) return ok;
    // Between operations everything removed has been freed and every waiting update placed.
    if (dirty || !pendingUpdates.empty()) fail("removed entries or waiting updates remain between operations", nullptr);
    for (const TargetEntry* e : order) {
        if (e->timers.empty() && !e->update) fail("a target with nothing scheduled was kept", e->target);
        for (const auto& t : e->timers)
            if (t->removed) fail("a removed timer remains between operations", e->target);
    }
    for (const auto& u : updates)
        if (u->removed) fail("a removed update remains between operations", u->owner->target);
    return ok;
}

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() = default;

void Scheduler::schedule(const SchedulerFunc& fn, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    if (!target || !fn) {
        log("Scheduler: schedule of key %s needs a target and a callback", key.c_str());
        return;
    }
    if (key.empty()) {
        log("Scheduler: schedule needs a key");
        return;
    }
    TargetEntry* entry = impl_->findOrCreate(target, paused);
    Timer* t = Impl::findTimer(entry, key);
    if (!t) {
        entry->timers.push_back(std::make_unique<Timer>());
        t = entry->timers.back().get();
        t->owner = entry;
        t->key = key;
        t->fn = fn;
        // Added during a pass: it waits for the next tick.
        t->addedTick = impl_->inPass ? impl_->tick : 0;
        ++entry->liveTimers;
        ++impl_->liveTimerTotal;
    } else if (t->running) {
        t->pendingFn = fn;
        t->hasPendingFn = true;
    } else {
        t->fn = fn;
    }
    // An existing timer keeps its accumulated time, so rescheduling does not push it back.
    t->interval = std::max(0.0f, interval);
    t->delay = std::max(0.0f, delay);
    t->repeat = repeat;
    t->timesExecuted = 0;
    t->useDelay = delay > 0;
}

void Scheduler::schedule(const SchedulerFunc& fn, void* target, float interval, bool paused, const std::string& key) {
    schedule(fn, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(const SchedulerFunc& fn, void* target, float delay, const std::string& key) {
    schedule(fn, target, 0.0f, 0, delay, false, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    Impl::Busy busy(impl_.get());
    TargetEntry* entry = impl_->find(target);
    if (!entry) return;
    if (Timer* t = Impl::findTimer(entry, key)) impl_->removeTimer(t);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    Impl::Busy busy(impl_.get());
    TargetEntry* entry = impl_->find(target);
    if (!entry) return;
    for (const auto& t : entry->timers) impl_->removeTimer(t.get());
    impl_->removeUpdate(entry->update);
}

void Scheduler::unscheduleAll() {
    Impl::Busy busy(impl_.get());
    for (TargetEntry* e : impl_->order) {
        for (const auto& t : e->timers) impl_->removeTimer(t.get());
        impl_->removeUpdate(e->update);
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    const TargetEntry* entry = impl_->find(target);
    return entry && Impl::findTimer(entry, key);
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const SchedulerFunc& fn) {
    if (!target || !fn) {
        log("Scheduler: scheduleUpdate needs a target and a callback");
        return;
    }
    // While another operation runs (the pass) the update list must not move: the new entry waits.
    const bool wait = impl_->depth > 0;
    Impl::Busy busy(impl_.get());
    TargetEntry* entry = impl_->findOrCreate(target, paused);
    if (UpdateEntry* existing = entry->update) {
        if (existing->priority == priority) return;
        // A new priority takes a new place in the order.
        impl_->removeUpdate(existing);
    }
    auto u = std::make_unique<UpdateEntry>();
    u->owner = entry;
    u->fn = fn;
    u->priority = priority;
    u->arrival = ++impl_->updateArrival;
    u->addedTick = impl_->inPass ? impl_->tick : 0;
    entry->update = u.get();
    if (wait) {
        impl_->pendingUpdates.push_back(std::move(u));
        impl_->dirty = true;
    } else {
        impl_->insertUpdate(std::move(u));
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    Impl::Busy busy(impl_.get());
    if (TargetEntry* entry = impl_->find(target)) impl_->removeUpdate(entry->update);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    const TargetEntry* entry = impl_->find(target);
    return entry && entry->update;
}

void Scheduler::pauseTarget(void* target) {
    if (TargetEntry* entry = impl_->find(target)) entry->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    if (TargetEntry* entry = impl_->find(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    const TargetEntry* entry = impl_->find(target);
    return entry && entry->paused;
}

void Scheduler::performFunctionInEngineThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(impl_->queueMutex);
    impl_->queue.push_back(std::move(fn));
}

void Scheduler::setEngineThread(std::thread::id id) { impl_->engineThread.store(id); }

bool Scheduler::isEngineThread() const { return impl_->engineThread.load() == std::this_thread::get_id(); }

void Scheduler::update(float dt) {
    ++impl_->tick;
    Impl::Busy busy(impl_.get());
    const bool outerPass = impl_->inPass;
    impl_->inPass = true;
    impl_->runUpdates(dt);
    impl_->runTimers(dt);
    impl_->inPass = outerPass;
}

bool Scheduler::validate() const { return impl_->validate(); }

void Scheduler::runEngineThreadQueue() {
    // A nested drain would run work out of order; the outer drain finishes the snapshot.
    if (impl_->isDraining) return;
    {
        std::lock_guard<std::mutex> lock(impl_->queueMutex);
        if (impl_->queue.empty()) return;
        impl_->draining.swap(impl_->queue);
    }
    impl_->isDraining = true;
    for (auto& fn : impl_->draining) fn();
    impl_->draining.clear();
    impl_->isDraining = false;
}

size_t Scheduler::timerCount(const void* target) const {
    const TargetEntry* entry = impl_->find(target);
    return entry ? entry->liveTimers : 0;
}

size_t Scheduler::totalTimerCount() const { return impl_->liveTimerTotal; }

std::vector<std::string> Scheduler::timerKeys(const void* target) const {
    std::vector<std::string> keys;
    if (const TargetEntry* entry = impl_->find(target))
        for (const auto& t : entry->timers)
            if (!t->removed) keys.push_back(t->key);
    return keys;
}

float Scheduler::timerInterval(const std::string& key, const void* target) const {
    const TargetEntry* entry = impl_->find(target);
    const Timer* t = entry ? Impl::findTimer(entry, key) : nullptr;
    return t ? static_cast<float>(t->interval) : -1.0f;
}

}  // namespace eng
