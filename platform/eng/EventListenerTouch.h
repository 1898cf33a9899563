#pragma once
// One-by-one touch listener: began claims a touch by returning true; the claimer then gets the
// moves and the end. Swallowing is read after began returns, so it can be chosen per touch.
#include <functional>

#include "eng/Event.h"
#include "eng/EventListener.h"
#include "eng/Touch.h"

namespace eng {

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create() {
        auto* listener = new EventListenerTouchOneByOne();
        listener->autorelease();
        return listener;
    }
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    bool swallow_ = false;
};

}  // namespace eng
