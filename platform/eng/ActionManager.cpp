#include "eng/ActionManager.h"

#include <algorithm>
#include <cstdint>

#include "eng/Action.h"
#include "eng/Log.h"
#include "eng/Node.h"

namespace eng {
namespace {
// How many records ahead the pass asks the memory system for targets and actions.
constexpr size_t kPrefetchAhead = 8;
// Holes are closed once there are this many and they are at least half the records.
constexpr size_t kMinHolesToCompact = 32;
constexpr int kActionLinesBelow = 6;

// The pass is bound by memory latency, not work: ask for what a step reads a few records early.
// Addresses are computed as integers: the lines asked for may lie outside the object. The loop is
// unrolled into plain prefetches: a loop left as one cost more instructions than the rest of a step, and
// the compiler's inliner gave up part-way through a recursive template, so most lines were never asked for.
template <int From, int To>
inline void prefetchLines(uintptr_t base) {
#pragma GCC unroll 16
    for (int line = From; line < To; ++line)
        __builtin_prefetch(reinterpret_cast<const void*>(base + static_cast<uintptr_t>(line * 64)));
}

inline void prefetchTarget(const Node* target) {
    if (target) prefetchLines<0, 2>(reinterpret_cast<uintptr_t>(target));
}

// Composite actions are made inner first, so their parts usually sit just below them in memory.
inline void prefetchAction(const Action* action) {
    if (action) prefetchLines<-kActionLinesBelow, 2>(reinterpret_cast<uintptr_t>(action));
}

}  // namespace

// Defers the sweep until the outermost operation ends, as stop() may re-enter the manager.
struct ActionManager::Busy {
    explicit Busy(ActionManager* m) : manager(m) { ++manager->depth_; }
    ~Busy() {
        if (--manager->depth_ == 0) manager->sweep();
    }
    ActionManager* manager;
};

void ActionManager::Element::push(const Entry& entry) {
    if (count < kInline) {
        local[count++] = entry;
        return;
    }
    if (!more) more = std::make_unique<std::vector<Entry>>();
    more->push_back(entry);
    ++count;
}

void ActionManager::Element::dropRemoved() {
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i) {
        Entry entry = at(i);
        if (!entry.action) continue;
        entry.fresh = false;
        at(kept++) = entry;
    }
    count = kept;
    if (more) more->resize(count > kInline ? count - kInline : 0);
}

ActionManager::~ActionManager() {
    // Releasing may destroy nodes that call back into forgetTarget; nothing is swept from here on.
    ++depth_;
    for (size_t s = 0; s < elements_.size(); ++s)
        for (uint32_t i = 0; i < elements_[s].count; ++i) {
            Entry& entry = elements_[s].at(i);
            Action* action = entry.action;
            entry.action = nullptr;
            if (action) action->release();
        }
}

bool ActionManager::slotOf(const Node* target, size_t* slot) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return false;
    *slot = it->second;
    return true;
}

ActionManager::Element* ActionManager::find(const Node* target) {
    size_t slot;
    return slotOf(target, &slot) ? &elements_[slot] : nullptr;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    size_t slot;
    return slotOf(target, &slot) ? &elements_[slot] : nullptr;
}

void ActionManager::markDirty(size_t slot) {
    Element& e = elements_[slot];
    if (e.dirty) return;
    e.dirty = true;
    dirty_.push_back(slot);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("addAction: %s is null", action ? "the target" : "the action");
        return;
    }
    auto found = byTarget_.find(target);
    size_t slot;
    if (found == byTarget_.end()) {
        slot = elements_.size();
        elements_.emplace_back();
        Element& e = elements_.back();
        e.key = target;
        e.target = target;
        e.paused = paused;
        byTarget_.emplace(target, slot);
    } else {
        slot = found->second;
        Element& e = elements_[slot];
        if (!e.target) {
            // A new node at the address of one that died during this pass.
            e.target = target;
            e.paused = paused;
        }
    }
    action->retain();
    elements_[slot].push({action, inPass_});
    if (inPass_) markDirty(slot);
    action->startWithTarget(target);
}

void ActionManager::removeAt(size_t slot, uint32_t index, bool callStop) {
    Entry& entry = elements_[slot].at(index);
    Action* action = entry.action;
    if (!action) return;
    entry.action = nullptr;
    markDirty(slot);
    if (callStop) action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Busy busy(this);
    size_t slot;
    if (!slotOf(action->getOriginalTarget(), &slot)) return;
    for (uint32_t i = 0; i < elements_[slot].count; ++i) {
        if (elements_[slot].at(i).action != action) continue;
        removeAt(slot, i, true);
        break;
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Busy busy(this);
    size_t slot;
    if (!slotOf(target, &slot)) return;
    for (uint32_t i = 0; i < elements_[slot].count; ++i) {
        Action* a = elements_[slot].at(i).action;
        if (!a || a->getTag() != tag) continue;
        removeAt(slot, i, true);
        break;
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Busy busy(this);
    size_t slot;
    if (!slotOf(target, &slot)) return;
    for (uint32_t i = 0; i < elements_[slot].count; ++i) {
        Action* a = elements_[slot].at(i).action;
        if (a && a->getTag() == tag) removeAt(slot, i, true);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Busy busy(this);
    size_t slot;
    if (!slotOf(target, &slot)) return;
    for (uint32_t i = 0; i < elements_[slot].count; ++i) removeAt(slot, i, true);
}

void ActionManager::forgetTarget(Node* target) {
    Busy busy(this);
    size_t slot;
    if (!slotOf(target, &slot)) return;
    for (uint32_t i = 0; i < elements_[slot].count; ++i) removeAt(slot, i, false);
    elements_[slot].target = nullptr;
    markDirty(slot);
}

void ActionManager::removeAllActions() {
    Busy busy(this);
    for (size_t s = 0; s < elements_.size(); ++s)
        for (uint32_t i = 0; i < elements_[s].count; ++i) removeAt(s, i, true);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* e = find(target);
    if (!e) return nullptr;
    for (uint32_t i = 0; i < e->count; ++i) {
        Action* a = e->at(i).action;
        if (a && a->getTag() == tag) return a;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    if (!e) return 0;
    size_t n = 0;
    for (uint32_t i = 0; i < e->count; ++i) n += e->at(i).action != nullptr;
    return n;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const Element& e : elements_)
        for (uint32_t i = 0; i < e.count; ++i) n += e.at(i).action != nullptr;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    Busy busy(this);
    inPass_ = true;
    // Targets added during the pass land at the end; their actions are fresh and wait. A step may
    // add records and move the array, so records are looked up by slot after every step.
    for (size_t s = 0; s < elements_.size(); ++s) {
        if (s + kPrefetchAhead < elements_.size()) {
            const Element& ahead = elements_[s + kPrefetchAhead];
            prefetchTarget(ahead.target);
            prefetchAction(ahead.local[0].action);
        }
        Node* target = elements_[s].target;
        if (!target || elements_[s].paused || elements_[s].count == 0) continue;
        // The target and the action stay alive while a step may remove them.
        RefPtr<Node> keepTarget(target);
        for (uint32_t j = 0; j < elements_[s].count; ++j) {
            const Element& e = elements_[s];
            if (!e.target || e.paused) break;
            const Entry entry = e.at(j);
            if (!entry.action || entry.fresh) continue;
            RefPtr<Action> keep(entry.action);
            entry.action->step(dt);
            if (elements_[s].at(j).action != entry.action || !entry.action->isDone()) continue;
            removeAt(s, j, true);
        }
    }
    inPass_ = false;
}

void ActionManager::sweep() {
    // Only records that changed are visited, so a frame costs nothing extra when none did. Releasing
    // may re-enter the manager; whatever that marks is handled in the next round, never nested.
    ++depth_;
    while (!dirty_.empty()) {
        sweeping_.clear();
        sweeping_.swap(dirty_);
        for (size_t slot : sweeping_) {
            Element& e = elements_[slot];
            e.dirty = false;
            e.dropRemoved();
            if (e.count != 0 && e.target) continue;
            std::vector<Action*> left;
            for (uint32_t i = 0; i < e.count; ++i) left.push_back(e.at(i).action);
            const Node* key = e.key;
            e.count = 0;
            e.more.reset();
            e.target = nullptr;
            e.key = nullptr;
            if (key) {
                byTarget_.erase(key);
                ++holes_;
            }
            for (Action* a : left) a->release();
        }
    }
    --depth_;
    if (holes_ >= kMinHolesToCompact && holes_ * 2 >= elements_.size()) compact();
}

bool ActionManager::validate() const {
    bool ok = true;
    auto fail = [&](const char* what, size_t slot) {
        log("ActionManager::validate: %s (record %zu)", what, slot);
        ok = false;
    };
    size_t holes = 0;
    for (size_t s = 0; s < elements_.size(); ++s) {
        const Element& e = elements_[s];
        if (!e.key) {
            ++holes;
            if (e.count != 0) fail("a swept record still holds actions", s);
            continue;
        }
        size_t slot;
        if (!slotOf(e.key, &slot) || slot != s) fail("the target table does not lead to this record", s);
        if (e.target && e.target != e.key) fail("a record's target is not its key", s);
        const size_t spilled = e.count > Element::kInline ? e.count - Element::kInline : 0;
        if ((e.more ? e.more->size() : 0) != spilled) fail("a record's spilled entries do not match its count", s);
        if (e.dirty != (std::find(dirty_.begin(), dirty_.end(), s) != dirty_.end()))
            fail("a record's dirty mark and the dirty list disagree", s);
        for (uint32_t i = 0; i < e.count; ++i) {
            const Action* action = e.at(i).action;
            if (action && e.target && action->getOriginalTarget() != e.target)
                fail("an action runs on another target than its record's", s);
        }
        if (depth_ > 0) continue;
        // Between operations every removal has been swept away.
        if (e.dirty || e.count == 0 || !e.target) fail("a record was left unswept", s);
        for (uint32_t i = 0; i < e.count; ++i)
            if (!e.at(i).action || e.at(i).fresh) fail("a removed or fresh entry was left unswept", s);
    }
    if (holes != holes_) fail("the hole count is wrong", elements_.size());
    if (byTarget_.size() + holes != elements_.size()) fail("the target table and the records differ in size", elements_.size());
    return ok;
}

void ActionManager::compact() {
    size_t kept = 0;
    for (size_t s = 0; s < elements_.size(); ++s) {
        if (!elements_[s].key) continue;
        if (kept != s) {
            elements_[kept] = std::move(elements_[s]);
            byTarget_[elements_[kept].key] = kept;
        }
        ++kept;
    }
    elements_.resize(kept);
    holes_ = 0;
}

}  // namespace eng
