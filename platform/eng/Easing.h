/*
 * Declares the curves and the action classes that apply them; a concrete ease supplies create(),
 * clone() and update(), while the two base classes hold the inner action and the rate.
 */
#pragma once
// Easing: curves of t in [0, 1], and actions that run an inner interval action along one.
#include "eng/Action.h"

namespace eng {

namespace tween {
// t to the power of rate: a slow start for rates above 1, a straight line at 1.
float easeIn(float t, float rate);
// u = 2t: u^r / 2 while u < 1, else 1 - (2 - u)^r / 2.
float easeInOut(float t, float rate);
// t to the power of 1 / rate, so rate must not be 0.
float easeOut(float t, float rate);
float backOut(float t);
// Exactly 1 at t = 1.
float exponentialOut(float t);
}  // namespace tween

// Has no update() of its own; a subclass must forward its bent t to inner_.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    // Retained for the life of the ease. startWithTarget() and stop() use it unchecked, so
    // initWithAction() must have succeeded first.
    RefPtr<ActionInterval> inner_;
};

class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return rate_; }

protected:
    // Replaced by initWithAction(); clone() passes it on to the copy.
    float rate_ = 2;
};

class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    void update(float t) override;
};

class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    void update(float t) override;
};

class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    void update(float t) override;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    void update(float t) override;
};

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    EaseExponentialOut* clone() const override;
    void update(float t) override;
};

}  // namespace eng
