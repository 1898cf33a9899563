/*
 * Default behaviour that concrete actions build on: binding to a target, finishing, and turning
 * frame time into progress. The action manager calls startWithTarget, then step once per frame
 * until isDone, then stop. A step ends in update, which gets 1 from an instant action and elapsed
 * time over duration from an interval.
 */
#include "eng/Action.h"

#include <algorithm>

#include "eng/Log.h"
#include "eng/Node.h"

namespace eng {

Action* Action::clone() const {
    log("clone: this action cannot be copied");
    return nullptr;
}

Action* Action::reverse() const {
    log("reverse: this action cannot be reversed");
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

// Leaves originalTarget_ set, since the manager's removeAction finds an action's record through
// it.
void Action::stop() { target_ = nullptr; }

FiniteTimeAction* FiniteTimeAction::clone() const {
    log("clone: this action cannot be copied");
    return nullptr;
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    log("reverse: this action cannot be reversed");
    return nullptr;
}

ActionInstant* ActionInstant::clone() const {
    log("clone: this action cannot be copied");
    return nullptr;
}

ActionInstant* ActionInstant::reverse() const {
    log("reverse: this action cannot be reversed");
    return nullptr;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Cleared so that an action started again runs again.
    done_ = false;
}

void ActionInstant::step(float dt) {
    done_ = true;
    update(1.0f);
}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(duration, 0.0f);
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

ActionInterval* ActionInterval::clone() const {
    log("clone: this action cannot be copied");
    return nullptr;
}

ActionInterval* ActionInterval::reverse() const {
    log("reverse: this action cannot be reversed");
    return nullptr;
}

// Without the firstTick_ test, a zero-length action would count as done before its only update.
bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ >= duration_ - kEpsilon; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // A zero duration keeps this 1 and is never divided by. With duration 0.5 and dt 0.25, the
    // steps give 0, 0.5, 1.
    float t = 1.0f;
    if (elapsed_ < duration_ - kEpsilon) t = static_cast<float>(std::min(1.0, elapsed_ / duration_));
    update(std::max(0.0f, t));
}

}  // namespace eng
