#include "eng/ActionManager.h"

#include <algorithm>

#include "eng/Action.h"
#include "eng/Log.h"
#include "eng/Node.h"

namespace eng {

// Defers the sweep until the outermost operation ends, as stop() may re-enter the manager.
struct ActionManager::Busy {
    explicit Busy(ActionManager* m) : manager(m) { ++manager->depth_; }
    ~Busy() {
        if (--manager->depth_ == 0) manager->sweep();
    }
    ActionManager* manager;
};

ActionManager::~ActionManager() {
    for (Element& e : elements_)
        for (Entry& entry : e.actions)
            if (entry.action) entry.action->release();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : &*it->second;
}

void ActionManager::markDirty(Element* e) {
    if (e->dirty) return;
    e->dirty = true;
    dirty_.push_back(e);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("addAction: %s is null", action ? "the target" : "the action");
        return;
    }
    Element* e = find(target);
    if (!e) {
        elements_.emplace_back();
        e = &elements_.back();
        e->key = target;
        e->target = target;
        e->paused = paused;
        byTarget_[target] = std::prev(elements_.end());
    } else if (!e->target) {
        // A new node at the address of one that died during this pass.
        e->target = target;
        e->paused = paused;
    }
    action->retain();
    e->actions.push_back({action, inPass_});
    if (inPass_) markDirty(e);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element* e, size_t index, bool callStop) {
    Action* action = e->actions[index].action;
    if (!action) return;
    e->actions[index].action = nullptr;
    markDirty(e);
    if (callStop) action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Busy busy(this);
    Element* e = find(action->getOriginalTarget());
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i].action != action) continue;
        removeAt(e, i, true);
        break;
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Busy busy(this);
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        Action* a = e->actions[i].action;
        if (!a || a->getTag() != tag) continue;
        removeAt(e, i, true);
        break;
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Busy busy(this);
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        Action* a = e->actions[i].action;
        if (a && a->getTag() == tag) removeAt(e, i, true);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Busy busy(this);
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) removeAt(e, i, true);
}

void ActionManager::forgetTarget(Node* target) {
    Busy busy(this);
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) removeAt(e, i, false);
    e->target = nullptr;
    markDirty(e);
}

void ActionManager::removeAllActions() {
    Busy busy(this);
    for (Element& e : elements_)
        for (size_t i = 0; i < e.actions.size(); ++i) removeAt(&e, i, true);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e) return nullptr;
    for (const Entry& entry : e->actions)
        if (entry.action && entry.action->getTag() == tag) return entry.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e) return 0;
    return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(),
                                             [](const Entry& entry) { return entry.action != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const Element& e : elements_) n += getNumberOfRunningActionsInTarget(e.key);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    Busy busy(this);
    inPass_ = true;
    // Targets added during the pass land at the end; their actions are fresh and wait.
    for (auto it = elements_.begin(); it != elements_.end(); ++it) {
        Element* e = &*it;
        if (!e->target || e->paused) continue;
        // The target and the action stay alive while a step may remove them.
        RefPtr<Node> keepTarget(e->target);
        for (size_t j = 0; j < e->actions.size(); ++j) {
            if (!e->target || e->paused) break;
            Entry entry = e->actions[j];
            if (!entry.action || entry.fresh) continue;
            RefPtr<Action> keep(entry.action);
            entry.action->step(dt);
            if (e->actions[j].action != entry.action || !entry.action->isDone()) continue;
            removeAt(e, j, true);
        }
    }
    inPass_ = false;
}

void ActionManager::sweep() {
    // Only elements that changed are visited, so a frame costs nothing extra when none did.
    std::vector<Element*> dirty;
    dirty.swap(dirty_);
    for (Element* e : dirty) {
        e->dirty = false;
        auto& actions = e->actions;
        actions.erase(std::remove_if(actions.begin(), actions.end(), [](const Entry& a) { return !a.action; }),
                      actions.end());
        for (Entry& a : actions) a.fresh = false;
        if (!actions.empty() && e->target) continue;
        for (Entry& a : actions) a.action->release();
        auto found = byTarget_.find(e->key);
        if (found == byTarget_.end()) continue;
        elements_.erase(found->second);
        byTarget_.erase(found);
    }
}

}  // namespace eng
