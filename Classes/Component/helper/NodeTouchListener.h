#pragma once
// A one-by-one touch listener that hands began, moved and ended (cancelled as ended) to a node's own
// touch members; retained by its owner, which releases it on destruction.
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"

namespace nodetouch {

// Hands the listener's began, moved and ended (cancelled as ended) to the owner's touch members.
template <class Owner>
void forward(eng::EventListenerTouchOneByOne* listener, Owner* owner) {
    listener->onTouchBegan = [owner](eng::Touch* t, eng::Event* e) { return owner->touchBegan(t, e); };
    listener->onTouchMoved = [owner](eng::Touch* t, eng::Event* e) { owner->touchMoved(t, e); };
    listener->onTouchEnded = [owner](eng::Touch* t, eng::Event* e) { owner->touchEnded(t, e); };
    listener->onTouchCancelled = [owner](eng::Touch* t, eng::Event* e) { owner->touchEnded(t, e); };
}

// Retained and forwarding, not yet registered: for an owner that registers it when it comes on stage.
// A listener that does not swallow lets the touches it takes go on to the listeners below it.
template <class Owner>
eng::EventListenerTouchOneByOne* create(Owner* owner, bool swallow = true) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->retain();
    listener->setSwallowTouches(swallow);
    forward(listener, owner);
    return listener;
}

// Retained, forwarding and registered at the scene-graph priority of `target`.
template <class Owner>
eng::EventListenerTouchOneByOne* listen(Owner* owner, eng::Node* target, bool swallow = true) {
    eng::EventListenerTouchOneByOne* listener = create(owner, swallow);
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, target);
    return listener;
}

// At exit the director may be gone, and every listener with it.
inline void release(eng::EventListenerTouchOneByOne* listener) {
    if (!listener) return;
    if (eng::Director* director = eng::Director::peekInstance())
        director->getEventDispatcher()->removeEventListener(listener);
    listener->release();
}

}  // namespace nodetouch
