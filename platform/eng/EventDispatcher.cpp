/*
 * Keeps the registered listeners and delivers touches and keys to them in a computed order. A
 * touch is offered to the ordered listeners when it begins, and those that claim it are stored
 * under its id; its later moves and its end go to them alone. Callbacks may add, remove or pause
 * listeners, so dispatch walks retained copies and asks available() again before each call.
 * perNode_ counts the listeners of each node and must change together with listeners_.
 */
#include "eng/EventDispatcher.h"

#include <algorithm>

#include "eng/Director.h"
#include "eng/EventListenerKeyboard.h"
#include "eng/EventListenerTouch.h"
#include "eng/Log.h"
#include "eng/Node.h"
#include "eng/Scene.h"
#include "eng/Touch.h"

namespace eng {

EventDispatcher::~EventDispatcher() {
    // Listeners can outlive the dispatcher through other references; a cleared flag lets them be
    // registered again elsewhere.
    for (auto& l : listeners_) l->registered_ = false;
}

void EventDispatcher::add(EventListener* listener) {
    listener->registered_ = true;
    // Serials only grow, so they record the order of registration and break ties when sorting.
    listener->serial_ = ++serial_;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("addEventListener: %s is null", listener ? "the node" : "the listener");
        return;
    }
    if (listener->registered_) {
        log("addEventListener: %s", "the listener is already registered");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // A listener added to a node that is not running yet starts paused and stays silent until
    // resumeEventListenersForTarget() is called for that node.
    listener->paused_ = !node->isRunning();
    ++perNode_[node];
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) {
        log("addEventListener: %s is null", "the listener");
        return;
    }
    if (listener->registered_) {
        log("addEventListener: %s", "the listener is already registered");
        return;
    }
    // Zero is accepted all the same: it sorts after the scene graph listeners and ahead of
    // positive priorities.
    if (fixedPriority == 0) log("addEventListener: fixed priority %d is the scene graph's; runs after it", 0);
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    listener->paused_ = false;
    add(listener);
}

// Updates the flag and the node count only; the caller still has to erase the listener from
// listeners_.
void EventDispatcher::unregister(EventListener* listener) {
    listener->registered_ = false;
    if (listener->node_) {
        auto it = perNode_.find(listener->node_);
        if (it != perNode_.end() && --it->second <= 0) perNode_.erase(it);
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    // Dispatch works on a retained snapshot, so erasing here is safe mid-dispatch.
    RefPtr<EventListener> keep(listener);
    // Clearing the flag is what silences the listener in a dispatch already under way, whose copy
    // still contains it.
    unregister(listener);
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [listener](const RefPtr<EventListener>& l) { return l.get() == listener; }),
                     listeners_.end());
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    // The count spares a scan of the whole list for nodes without listeners; their children are
    // still visited below.
    if (perNode_.count(node)) {
        // Holds the listeners until listeners_ is settled, because freeing one also destroys its
        // callbacks and whatever they captured.
        std::vector<RefPtr<EventListener>> keep;
        for (auto& l : listeners_)
            if (l->node_ == node) {
                keep.push_back(l);
                unregister(l.get());
            }
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                        [](const RefPtr<EventListener>& l) { return !l->registered_; }),
                         listeners_.end());
    }
    if (!recursive) return;
    for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    std::vector<RefPtr<EventListener>> keep;
    for (auto& l : listeners_)
        if (l->getType() == type) {
            keep.push_back(l);
            unregister(l.get());
        }
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const RefPtr<EventListener>& l) { return !l->registered_; }),
                     listeners_.end());
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> old;
    // Emptied by a swap, so the old listeners are freed only on return, when the maps are cleared
    // as well.
    old.swap(listeners_);
    for (auto& l : old) l->registered_ = false;
    perNode_.clear();
    touches_.clear();
    lastClaims_.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    if (perNode_.count(node))
        for (auto& l : listeners_)
            if (l->node_ == node) l->paused_ = true;
    if (!recursive) return;
    for (Node* child : node->getChildren()) pauseEventListenersForTarget(child, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    if (perNode_.count(node))
        for (auto& l : listeners_)
            if (l->node_ == node) l->paused_ = false;
    if (!recursive) return;
    for (Node* child : node->getChildren()) resumeEventListenersForTarget(child, true);
}

void EventDispatcher::setTouchClaimsRecorded(bool on) {
    recordClaims_ = on;
    lastClaims_.clear();
}

void EventDispatcher::clearLastTouchClaims() { lastClaims_.clear(); }

// Counts only a listener that could be called right now; getListenerCountForTarget() includes
// paused and disabled ones too.
bool EventDispatcher::hasTouchListener(const Node* node) const {
    for (const auto& l : listeners_)
        if (l->node_ == node && l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE && available(l.get())) return true;
    return false;
}

size_t EventDispatcher::getListenerCountForTarget(const Node* node) const {
    auto it = perNode_.find(node);
    return it == perNode_.end() ? 0 : static_cast<size_t>(it->second);
}

Vec2 EventDispatcher::touchLocationForNode(const Node* node, const Touch* touch) const {
    if (!touch) return {};
    // Without a projector, the touch's own location serves for every node.
    return projector_ ? projector_(node, touch) : touch->getLocation();
}

bool EventDispatcher::available(const EventListener* listener) {
    if (!listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    // A fixed-priority listener has no node and passes; one bound to a node also needs that node
    // to be running.
    return !listener->node_ || listener->node_->isRunning();
}

// Builds the calling order: negative fixed priorities, then scene graph listeners from front to
// back, then the other fixed ones. With fixed priorities -1 and 3 and nodes drawn at index 2 and
// 5, the order is -1, node 5, node 2, 3. The result is a retained snapshot, so a listener added
// during the dispatch waits for the next event.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(EventListener::Type type) {
    std::vector<EventListener*> before, graph, after;
    for (auto& l : listeners_) {
        if (l->getType() != type) continue;
        if (l->node_)
            graph.push_back(l.get());
        else
            (l->fixedPriority_ < 0 ? before : after).push_back(l.get());
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->serial_ < b->serial_;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);

    std::unordered_map<const Node*, size_t> drawIndex;
    if (!graph.empty()) {
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            size_t index = 0;
            // A node drawn later covers earlier ones, so a higher index means nearer the front.
            scene->walkInDrawOrder([&](Node* n) { drawIndex[n] = index++; });
        }
    }
    std::vector<std::pair<size_t, EventListener*>> ranked;
    for (EventListener* l : graph) {
        auto it = drawIndex.find(l->node_);
        // Nodes outside the running scene have no index, so their listeners are left out; with no
        // running scene that means every scene graph listener.
        if (it != drawIndex.end()) ranked.emplace_back(it->second, l);
    }
    // Front-most first; on one node the later listener first.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second->serial_ > b.second->serial_;
    });

    std::vector<RefPtr<EventListener>> out;
    out.reserve(before.size() + ranked.size() + after.size());
    for (EventListener* l : before) out.emplace_back(l);
    for (auto& r : ranked) out.emplace_back(r.second);
    for (EventListener* l : after) out.emplace_back(l);
    return out;
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    if (!enabled_) return;
    if (touches_.count(id)) {
        log("touch %d began twice; cancelling the first", id);
        dispatchTouchCancelled(id, location);
    }
    TouchState& state = touches_[id];
    state.touch = RefPtr<Touch>(new Touch(id, location));
    // Drops the reference that came with new, leaving the touch to its RefPtr holders.
    state.touch->release();
    // Callbacks may erase this entry of touches_, so from here on the local touch and claimed list
    // are used instead of state.
    RefPtr<Touch> touch = state.touch;
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimed;

    lastClaims_.clear();
    EventTouch event(EventTouch::EventCode::BEGAN);
    for (auto& base : orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE)) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base.get());
        if (!available(l) || !l->onTouchBegan) continue;
        event.setCurrentTarget(l->node_);
        // Retained before the call, since the callback may remove the node that the claim record
        // names.
        RefPtr<Node> node(recordClaims_ ? l->node_ : nullptr);
        const bool claim = l->onTouchBegan(touch.get(), &event);
        // A listener that unregisters itself while claiming gets none of the later events.
        if (claim && l->registered_) claimed.emplace_back(l);
        // Read after the call: a listener may decide per touch whether it swallows.
        const bool ends = event.isStopped() || (claim && l->isSwallowTouches());
        if (recordClaims_ && (claim || ends)) lastClaims_.push_back({node, ends});
        if (ends) break;
    }
    auto it = touches_.find(id);
    // Stored only if the same touch is still current. A callback may have cancelled it, or begun
    // another under the same id, which must not inherit these claims.
    if (it != touches_.end() && it->second.touch == touch.get()) it->second.claimed = std::move(claimed);
}

void EventDispatcher::dispatchToClaimed(int id, const Vec2& location, EventTouch::EventCode code) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    RefPtr<Touch> touch = it->second.touch;
    // Copied because a callback can cancel this very touch during a move and so erase the entry
    // being read.
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimed = it->second.claimed;
    const bool last = code != EventTouch::EventCode::MOVED;
    // The touch is over before its listeners run, so one of them may start the next touch.
    if (last) touches_.erase(it);
    touch->moveTo(location);

    EventTouch event(code);
    for (auto& l : claimed) {
        // An earlier callback in this loop may have removed or paused this listener or taken its
        // node off the stage.
        if (!available(l.get())) continue;
        event.setCurrentTarget(l->getSceneGraphNode());
        switch (code) {
            case EventTouch::EventCode::MOVED:
                if (l->onTouchMoved) l->onTouchMoved(touch.get(), &event);
                break;
            case EventTouch::EventCode::ENDED:
                if (l->onTouchEnded) l->onTouchEnded(touch.get(), &event);
                break;
            case EventTouch::EventCode::CANCELLED:
                if (l->onTouchCancelled) l->onTouchCancelled(touch.get(), &event);
                break;
            case EventTouch::EventCode::BEGAN:
                break;
        }
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    if (enabled_) dispatchToClaimed(id, location, EventTouch::EventCode::MOVED);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
    if (enabled_) dispatchToClaimed(id, location, EventTouch::EventCode::ENDED);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
    // Ignores enabled_, unlike the other touch calls, so that touches already begun can be closed
    // while dispatch is switched off.
    dispatchToClaimed(id, location, EventTouch::EventCode::CANCELLED);
}

void EventDispatcher::cancelAllTouches() {
    // Ids and places are collected first, because each cancel erases from touches_ and would break
    // a loop running over it.
    std::vector<std::pair<int, Vec2>> live;
    for (auto& entry : touches_) live.emplace_back(entry.first, entry.second.touch->getLocation());
    for (auto& t : live) dispatchTouchCancelled(t.first, t.second);
}

void EventDispatcher::dispatchKeyboard(EventKeyboard::KeyCode code, bool pressed) {
    if (!enabled_) return;
    EventKeyboard event(code, pressed);
    // Keys have no claims: each available listener is called in order until one stops the event.
    for (auto& base : orderedListeners(EventListener::Type::KEYBOARD)) {
        auto* l = static_cast<EventListenerKeyboard*>(base.get());
        if (!available(l)) continue;
        event.setCurrentTarget(l->getSceneGraphNode());
        if (pressed && l->onKeyPressed) l->onKeyPressed(code, &event);
        if (!pressed && l->onKeyReleased) l->onKeyReleased(code, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace eng
