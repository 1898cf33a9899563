/*
 * Both actions remember the node's position at start and on each update place it at that position
 * plus a fresh random offset. They share setup, restoring and movement, and differ only in the
 * factor that scales the offset.
 */
#include "BroloFramework/Utils/ShakeAction.h"

#include "eng/Node.h"
#include "eng/Rng.h"

namespace {

template <class T>
T* makeShake(float duration, float strengthX, float strengthY) {
    return eng::createWith<T>([&](T& action) { return action.initWithDuration(duration, strengthX, strengthY); });
}

}  // namespace

Shake* Shake::create(float duration, float strength) { return createWithStrength(duration, strength, strength); }

Shake* Shake::createWithStrength(float duration, float strengthX, float strengthY) {
    return makeShake<Shake>(duration, strengthX, strengthY);
}

bool Shake::initWithDuration(float duration, float strengthX, float strengthY) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    strengthX_ = strengthX;
    strengthY_ = strengthY;
    return true;
}

void Shake::startWithTarget(eng::Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getPositionX();
    startY_ = target->getPositionY();
}

// The position is restored before the base stop, while target_ is still at hand; without this the
// node would stay at its last offset.
void Shake::stop() {
    if (target_) target_->setPosition(startX_, startY_);
    ActionInterval::stop();
}

// A strength of 5 and a draw of 0.25 give 10 * 0.25 - 5 = -2.5.
float Shake::randomOffset(float strength) {
    return (strength - (-strength)) * plat::Rng::randomUniform() + (-strength);
}

// Offsets are taken from the start position, not the current one, so they do not add up into a
// drift.
void Shake::moveBy(float dx, float dy) {
    if (target_) target_->setPosition(startX_ + dx, startY_ + dy);
}

void Shake::update(float t) {
    // x is drawn before y, so a scripted sequence reads in that order.
    const float dx = randomOffset(strengthX_) * t;
    const float dy = randomOffset(strengthY_) * t;
    moveBy(dx, dy);
}

FallOffShake* FallOffShake::create(float duration, float strength) {
    return createWithStrength(duration, strength, strength);
}

FallOffShake* FallOffShake::createWithStrength(float duration, float strengthX, float strengthY) {
    return makeShake<FallOffShake>(duration, strengthX, strengthY);
}

void FallOffShake::update(float t) {
    const float duration = getDuration();
    // The factor comes from the elapsed time, not t: 0.5 s into 2 s gives 0.75. A zero duration
    // gives no shake, and running past the end is held at 0.
    float rate = duration > 0 ? (duration - getElapsed()) / duration : 0.0f;
    if (rate < 0) rate = 0;
    const float dx = randomOffset(strengthX_) * rate;
    const float dy = randomOffset(strengthY_) * rate;
    moveBy(dx, dy);
}
