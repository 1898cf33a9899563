#pragma once
// Routes the back key, on release, to the layers on stage, newest first, until one consumes it.
#include "eng/Ref.h"

namespace eng {
class EventListenerKeyboard;
}

class KeypadDelegate {
public:
    // True when the key was consumed.
    virtual bool onBackKeyDown() { return false; }
};

class KeypadDispatchCenter : public eng::Ref {
public:
    // Created on first use and kept for the process.
    static KeypadDispatchCenter* getInstance();

    // Holds a reference on the object while it is registered; no duplicate check.
    void addDelegate(eng::Ref* object);
    // Drops the first occurrence.
    void removeDelegate(eng::Ref* object);

    virtual void keyBackClicked();
    virtual void keyMenuClicked() {}

    size_t delegateCount() const { return delegates_.size(); }

protected:
    KeypadDispatchCenter();
    ~KeypadDispatchCenter() override;

private:
    static constexpr int kListenerPriority = 1;
    void listen();

    eng::RefVector<eng::Ref> delegates_;
    eng::EventListenerKeyboard* keyboardListener_ = nullptr;
};
