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
    std::vector<Timer*> timers;
    UpdateEntry* update = nullptr;
    size_t liveTimers = 0;
};

}  // namespace

struct Scheduler::Impl {
    std::unordered_map<const void*, std::unique_ptr<TargetEntry>> byTarget;
    // Targets in order of first scheduling, so ticks are deterministic.
    std::vector<TargetEntry*> order;
    // Sorted by (priority, arrival); additions during a tick wait in pendingUpdates.
    std::vector<UpdateEntry*> updates;
    std::vector<UpdateEntry*> pendingUpdates;
    uint64_t updateArrival = 0;

    uint64_t tick = 0;
    int tickDepth = 0;
    bool dirty = false;
    size_t liveTimerTotal = 0;

    std::mutex queueMutex;
    std::vector<std::function<void()>> queue;
    std::vector<std::function<void()>> draining;
    bool isDraining = false;
    std::atomic<std::thread::id> engineThread{std::this_thread::get_id()};

    ~Impl() {
        for (UpdateEntry* u : updates) delete u;
        for (UpdateEntry* u : pendingUpdates) delete u;
        for (auto& kv : byTarget)
            for (Timer* t : kv.second->timers) delete t;
    }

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
        for (Timer* t : entry->timers)
            if (!t->removed && t->key == key) return t;
        return nullptr;
    }

    void removeTimer(Timer* t) {
        if (t->removed) return;
        t->removed = true;
        --t->owner->liveTimers;
        --liveTimerTotal;
        dirty = true;
        if (tickDepth == 0) compact();
    }

    void removeUpdate(UpdateEntry* u) {
        if (!u || u->removed) return;
        u->removed = true;
        if (u->owner->update == u) u->owner->update = nullptr;
        dirty = true;
        if (tickDepth == 0) compact();
    }

    static bool updateBefore(const UpdateEntry* a, const UpdateEntry* b) {
        return a->priority != b->priority ? a->priority < b->priority : a->arrival < b->arrival;
    }

    void insertUpdate(UpdateEntry* u) {
        updates.insert(std::upper_bound(updates.begin(), updates.end(), u, updateBefore), u);
    }

    // Frees what callbacks removed; only runs between ticks, so nothing being iterated moves.
    void compact() {
        if (!dirty || tickDepth > 0) return;
        dirty = false;
        for (UpdateEntry* u : pendingUpdates) {
            if (u->removed) delete u;
            else insertUpdate(u);
        }
        pendingUpdates.clear();
        updates.erase(std::remove_if(updates.begin(), updates.end(),
                                     [](UpdateEntry* u) {
                                         if (!u->removed) return false;
                                         delete u;
                                         return true;
                                     }),
                      updates.end());
        order.erase(std::remove_if(order.begin(), order.end(),
                                   [this](TargetEntry* e) {
                                       e->timers.erase(std::remove_if(e->timers.begin(), e->timers.end(),
                                                                      [](Timer* t) {
                                                                          if (!t->removed) return false;
                                                                          delete t;
                                                                          return true;
                                                                      }),
                                                       e->timers.end());
                                       if (!e->timers.empty() || e->update) return false;
                                       byTarget.erase(e->target);
                                       return true;
                                   }),
                    order.end());
    }

    void runUpdates(float dt) {
        const size_t count = updates.size();
        for (size_t i = 0; i < count; ++i) {
            UpdateEntry* u = updates[i];
            if (u->removed || u->owner->paused || u->addedTick == tick) continue;
            u->fn(dt);
        }
    }

    // Advances one timer; true when it fired.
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
                Timer* t = e->timers[j];
                if (t->removed || t->addedTick == tick) continue;
                stepTimer(t, dt);
            }
        }
    }
};

Scheduler::Scheduler() : impl_(new Impl()) {}

Scheduler::~Scheduler() { delete impl_; }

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
        t = new Timer();
        t->owner = entry;
        t->key = key;
        t->fn = fn;
        t->addedTick = impl_->tickDepth > 0 ? impl_->tick : 0;
        entry->timers.push_back(t);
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
    TargetEntry* entry = impl_->find(target);
    if (!entry) return;
    if (Timer* t = Impl::findTimer(entry, key)) impl_->removeTimer(t);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    TargetEntry* entry = impl_->find(target);
    if (!entry) return;
    // Removal may compact (outside a tick) and free the entry, so mark everything first.
    ++impl_->tickDepth;
    for (Timer* t : entry->timers) impl_->removeTimer(t);
    impl_->removeUpdate(entry->update);
    --impl_->tickDepth;
    impl_->compact();
}

void Scheduler::unscheduleAll() {
    ++impl_->tickDepth;
    for (TargetEntry* e : impl_->order) {
        for (Timer* t : e->timers) impl_->removeTimer(t);
        impl_->removeUpdate(e->update);
    }
    --impl_->tickDepth;
    impl_->compact();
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
    TargetEntry* entry = impl_->findOrCreate(target, paused);
    if (UpdateEntry* existing = entry->update) {
        if (existing->priority == priority) return;
        // A new priority takes a new place in the order.
        impl_->removeUpdate(existing);
    }
    auto* u = new UpdateEntry();
    u->owner = entry;
    u->fn = fn;
    u->priority = priority;
    u->arrival = ++impl_->updateArrival;
    u->addedTick = impl_->tickDepth > 0 ? impl_->tick : 0;
    entry->update = u;
    if (impl_->tickDepth > 0) {
        impl_->pendingUpdates.push_back(u);
        impl_->dirty = true;
    } else {
        impl_->insertUpdate(u);
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    TargetEntry* entry = impl_->find(target);
    if (entry) impl_->removeUpdate(entry->update);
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
    ++impl_->tickDepth;
    impl_->runUpdates(dt);
    impl_->runTimers(dt);
    --impl_->tickDepth;
    impl_->compact();
}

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
        for (const Timer* t : entry->timers)
            if (!t->removed) keys.push_back(t->key);
    return keys;
}

float Scheduler::timerInterval(const std::string& key, const void* target) const {
    const TargetEntry* entry = impl_->find(target);
    const Timer* t = entry ? Impl::findTimer(entry, key) : nullptr;
    return t ? static_cast<float>(t->interval) : -1.0f;
}

}  // namespace eng
