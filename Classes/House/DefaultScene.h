/*
 * Declares a layer that holds one callback, passed in at creation and replaceable until the timer
 * fires.
 */
#pragma once
// The logo on white, shown first at every launch; hands over once it has been shown.
#include <functional>

#include "eng/Layer.h"

namespace eng {
class Scene;
}

class DefaultScene : public eng::Layer {
public:
    using Delegate = std::function<void()>;

    static constexpr const char* kLogoImage = "bg/logo.png";
    static constexpr float kFadeInSeconds = 1.2f;
    // Counted from the end of the fade: 1.2 + 0.75 makes 1.95 seconds until the delegate is
    // called.
    static constexpr float kHoldSeconds = 0.75f;

    static eng::Scene* sceneWithDelegate(const Delegate& delegate);
    static DefaultScene* createWithDelegate(const Delegate& delegate);
    bool initWithDelegate(const Delegate& delegate);
    ~DefaultScene() override;

    void onEnter() override { Layer::onEnter(); }
    void onExit() override { Layer::onExit(); }

    virtual Delegate getDelegate() const { return delegate_; }
    virtual void setDelegate(const Delegate& delegate) { delegate_ = delegate; }

private:
    // May be empty; then nothing happens when the time is up.
    Delegate delegate_;
};
