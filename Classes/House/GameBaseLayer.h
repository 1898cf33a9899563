#pragma once
// The base of the room layers: the cat the house lends to the room (not retained: the house keeps
// it alive longer than any room) and the callback through which the room reports its care action.
#include <functional>

#include "BroloFramework/LayerBase/View/StudioLayer.h"

class Role;

class GameBaseLayer : public StudioLayer {
public:
    using BaseOperationCallback = std::function<void()>;

    // A room without widgets of its own.
    static GameBaseLayer* create();
    bool init() override;
    ~GameBaseLayer() override = default;

    // Around a photo of the house: rooms hide and show their own widgets.
    virtual void beforeCaptureScreen() {}
    virtual void afterCaptureScreen() {}
    virtual void onSpineAnimationEnd(int) {}

    virtual Role* getRole() const { return role_; }
    virtual void setRole(Role* role) { role_ = role; }
    // A copy: replacing the callback later leaves a copy already taken unchanged.
    virtual BaseOperationCallback getBaseOperationCallback() const { return baseOperationCallback_; }
    virtual void setBaseOperationCallback(const BaseOperationCallback& callback) { baseOperationCallback_ = callback; }

protected:
    // Rooms call this right after the player's care action; nothing happens while it is unset.
    void reportBaseOperation() const {
        if (baseOperationCallback_) baseOperationCallback_();
    }

    Role* role_ = nullptr;
    BaseOperationCallback baseOperationCallback_;
};
