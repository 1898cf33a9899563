/*
 * Pairs two optional callbacks with the KEYBOARD listener type; a listener counts as available
 * once either callback is set, so one that handles only presses can leave the release callback
 * empty, and vice versa.
 */
#pragma once
// Key presses and releases with the engine's key codes.
#include <functional>

#include "eng/Event.h"
#include "eng/EventListener.h"

namespace eng {

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create() {
        auto* listener = new EventListenerKeyboard();
        listener->autorelease();
        return listener;
    }
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;
};

}  // namespace eng
