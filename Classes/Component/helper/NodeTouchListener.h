#pragma once
// A one-by-one touch listener that swallows what it takes and hands began, moved and ended (cancelled
// as ended) to a node's own touch members; retained by its owner, which releases it on destruction.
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

template <class Owner>
eng::EventListenerTouchOneByOne* listen(Owner* owner, eng::Node* target) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->retain();
    listener->setSwallowTouches(true);
    forward(listener, owner);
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
