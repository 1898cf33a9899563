#pragma once
// Routes touches and keys to listeners. Order: negative fixed priorities, then the scene graph in
// reverse draw order (later-added first on one node), then positive fixed priorities.
// The dispatcher checks neither visibility nor bounds; listeners (widgets) test hits themselves.
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "eng/Event.h"
#include "eng/EventListener.h"
#include "eng/EventListenerTouch.h"
#include "eng/Ref.h"
#include "eng/Touch.h"
#include "eng/Types.h"

namespace eng {

class Node;

class EventDispatcher : public Ref {
public:
    // A listener that claimed a touch as it began.
    struct TouchClaim {
        RefPtr<Node> node;       // the listener's node; null for a fixed-priority listener
        bool swallowed = false;  // the claim ended the dispatch: no later listener was asked
    };

    EventDispatcher() = default;
    ~EventDispatcher() override;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 belongs to the scene graph; negative runs before it, positive after.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Input, in the default camera's space.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    void dispatchKeyboard(EventKeyboard::KeyCode code, bool pressed);
    // Ends every touch in flight with a cancel (used when the engine is reset).
    void cancelAllTouches();

    // Where a touch lands in the world a node's camera shows. Cameras install a projector; by
    // default the touch location itself.
    using TouchProjector = std::function<Vec2(const Node* node, const Touch* touch)>;
    void setTouchProjector(const TouchProjector& projector) { projector_ = projector; }
    Vec2 touchLocationForNode(const Node* node, const Touch* touch) const;

    // When on, the claims on each touch as it begins are kept, in dispatch order, so a tool can tell
    // who took a touch and whether anything was left for the rest. They hold their nodes: read them
    // right after the touch began and clear them.
    void setTouchClaimsRecorded(bool on);
    const std::vector<TouchClaim>& getLastTouchClaims() const { return lastClaims_; }
    void clearLastTouchClaims();
    // True when a touch listener of the node would be asked now (registered, enabled, running).
    bool hasTouchListener(const Node* node) const;

    // Test hooks.
    size_t getListenerCount() const { return listeners_.size(); }
    size_t getListenerCountForTarget(const Node* node) const;
    size_t getActiveTouchCount() const { return touches_.size(); }

private:
    struct TouchState {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimed;
    };

    void add(EventListener* listener);
    void unregister(EventListener* listener);
    std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Type type);
    static bool available(const EventListener* listener);
    void dispatchToClaimed(int id, const Vec2& location, EventTouch::EventCode code);

    std::vector<RefPtr<EventListener>> listeners_;
    std::unordered_map<const Node*, int> perNode_;
    std::map<int, TouchState> touches_;
    std::vector<TouchClaim> lastClaims_;
    bool recordClaims_ = false;
    TouchProjector projector_;
    unsigned long serial_ = 0;
    bool enabled_ = true;
};

}  // namespace eng
