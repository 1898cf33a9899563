#include "BroloFramework/LayerBase/View/KeypadDispatchCenter.h"

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerKeyboard.h"
#include "eng/Log.h"

KeypadDispatchCenter* KeypadDispatchCenter::getInstance() {
    static KeypadDispatchCenter* instance = new KeypadDispatchCenter();
    return instance;
}

KeypadDispatchCenter::KeypadDispatchCenter() {
    eng::log("%s", "KeypadDispatchCenter");
    keyboardListener_ = eng::EventListenerKeyboard::create();
    keyboardListener_->retain();
    keyboardListener_->onKeyPressed = [](eng::EventKeyboard::KeyCode code, eng::Event*) {
        eng::log("%s %d onKeyPressed", "operator()", static_cast<int>(code));
    };
    keyboardListener_->onKeyReleased = [this](eng::EventKeyboard::KeyCode code, eng::Event*) {
        eng::log("%s %d onKeyReleased", "operator()", static_cast<int>(code));
        if (code == eng::EventKeyboard::KeyCode::KEY_BACK) keyBackClicked();
    };
    listen();
}

void KeypadDispatchCenter::listen() {
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keyboardListener_,
                                                                                          kListenerPriority);
}

KeypadDispatchCenter::~KeypadDispatchCenter() {
    if (keyboardListener_) keyboardListener_->release();
}

void KeypadDispatchCenter::addDelegate(eng::Ref* object) {
    // A reset of the engine drops every listener; the next layer on stage brings the key back.
    if (!keyboardListener_->isRegistered()) listen();
    delegates_.pushBack(object);
}

void KeypadDispatchCenter::removeDelegate(eng::Ref* object) { delegates_.eraseObject(object); }

void KeypadDispatchCenter::keyBackClicked() {
    // A layer may close itself inside its handler, shrinking the list and dropping its last reference:
    // indexes past the shortened list are skipped and the layer is held for the call.
    for (size_t i = delegates_.size(); i-- > 0;) {
        if (i >= delegates_.size()) continue;
        eng::RefPtr<eng::Ref> held(delegates_.at(i));
        auto* delegate = dynamic_cast<KeypadDelegate*>(held.get());
        if (!delegate) continue;
        if (delegate->onBackKeyDown()) return;
    }
}
