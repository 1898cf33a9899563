/*
 * Reshapes the progress of an interval action: each ease receives t, bends it with a tween
 * function and passes the result to the inner action's update(). The outer action takes its
 * duration from the inner one and forwards start and stop, so both cover the same span. The
 * create() functions refuse a null action and return an autoreleased object, which the caller must
 * retain or hand on to keep.
 */
#include "eng/Easing.h"

#include <cmath>

#include "eng/Log.h"

namespace eng {

namespace {
constexpr float kMaxWholeRate = 16;

// Screens ease with whole rates (2, 5): multiplying in double gives them the correctly rounded
// float (powf is at times one unit off) at a fraction of the cost.
float power(float base, float rate) {
    // Fractional rates, rates outside 1 to 16 and NaN take the general path.
    if (rate < 1 || rate > kMaxWholeRate || rate != std::floor(rate)) return std::pow(base, rate);
    double result = base;
    // Rate 3 multiplies twice, giving base cubed; rate 1 skips the loop and returns base.
    for (int n = static_cast<int>(rate); n > 1; --n) result *= base;
    return static_cast<float>(result);
}
}  // namespace

namespace tween {
float easeIn(float t, float rate) { return power(t, rate); }

float easeOut(float t, float rate) { return std::pow(t, 1 / rate); }

// Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
float easeInOut(float t, float rate) {
    const float u = t * 2;
    if (u < 1) return 0.5f * power(u, rate);
    return 1.0f - 0.5f * power(2 - u, rate);
}

float backOut(float t) {
    const float s = 1.70158f;
    const float v = t - 1;
    // Starts at 0 and ends at 1 but passes above 1 on the way: t = 0.5 gives about 1.088. The
    // inner action must therefore accept progress beyond 1.
    return v * v * ((s + 1) * v + s) + 1;
}

// The formula alone would end at 1 - 2^-10, about 0.999, and leave the inner action just short of
// its goal.
float exponentialOut(float t) { return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
}  // namespace tween

namespace {
template <class T>
T* makeEase(ActionInterval* inner) {
    // Checked before the allocation, since the result of initWithAction() is not looked at below.
    if (!inner) {
        log("ease: %s", "a null action");
        return nullptr;
    }
    T* action = new T();
    action->initWithAction(inner);
    action->autorelease();
    return action;
}

template <class T>
T* makeRateEase(ActionInterval* inner, float rate) {
    if (!inner) {
        log("ease: %s", "a null action");
        return nullptr;
    }
    T* action = new T();
    action->initWithAction(inner, rate);
    action->autorelease();
    return action;
}
}  // namespace

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // Stops in the reverse order of the start: inner action first, then the wrapper.
    inner_->stop();
    ActionInterval::stop();
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return makeRateEase<EaseIn>(action, rate); }
EaseIn* EaseIn::clone() const {
    // The inner action is cloned too, because it is started on a target of its own and cannot be
    // shared by two eases.
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy, rate_) : nullptr;
}
void EaseIn::update(float t) { inner_->update(tween::easeIn(t, rate_)); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return makeRateEase<EaseOut>(action, rate); }
EaseOut* EaseOut::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy, rate_) : nullptr;
}
void EaseOut::update(float t) { inner_->update(tween::easeOut(t, rate_)); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return makeRateEase<EaseInOut>(action, rate); }
EaseInOut* EaseInOut::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy, rate_) : nullptr;
}
void EaseInOut::update(float t) { inner_->update(tween::easeInOut(t, rate_)); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return makeEase<EaseBackOut>(action); }
EaseBackOut* EaseBackOut::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}
void EaseBackOut::update(float t) { inner_->update(tween::backOut(t)); }

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) { return makeEase<EaseExponentialOut>(action); }
EaseExponentialOut* EaseExponentialOut::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}
void EaseExponentialOut::update(float t) { inner_->update(tween::exponentialOut(t)); }

}  // namespace eng
