/*
 * Builds and runs node actions: composites pass time on to children, instants act at one moment,
 * and intervals blend a node property. A run begins with startWithTarget, which reads the node's
 * current state; update(t) then writes values worked out from that snapshot and the progress t,
 * and stop ends the run. Composites record which children have started or finished, so a finished
 * child is not stopped twice. A callback can stop an action in the middle of its own update, so
 * target_ is tested again after child calls.
 */
#include "eng/Actions.h"

#include <algorithm>
#include <cmath>

#include "eng/Log.h"
#include "eng/Node.h"

namespace eng {
namespace {

// Two-phase creation for actions whose init takes arguments.
template <class T, class... Args>
T* make(Args&&... args) {
    return createWithInit<T>(std::forward<Args>(args)...);
}

// For actions without settings: there is no init that could fail. The pointer is autoreleased, so
// a caller who wants to keep it has to retain it.
template <class T>
T* makePlain() {
    T* action = new T();
    action->autorelease();
    return action;
}

template <class T>
T* makeWithDuration(float duration) {
    T* action = new T();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

// Copies every action; null when one of them cannot be copied.
bool cloneAll(const std::vector<RefPtr<FiniteTimeAction>>& in, std::vector<FiniteTimeAction*>& out) {
    for (const auto& a : in) {
        FiniteTimeAction* copy = a->clone();
        // out may already hold some copies at this point, so the caller has to discard it on
        // false, as Spawn::clone does.
        if (!copy) return false;
        out.push_back(copy);
    }
    return true;
}

bool anyNull(const std::vector<FiniteTimeAction*>& actions) {
    return std::any_of(actions.begin(), actions.end(), [](const FiniteTimeAction* a) { return !a; });
}

}  // namespace

// Sequence.

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return make<Sequence>(actions); }

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    // Checked before any field is written. Later methods rely on it and call through each part's
    // action without a null test.
    if (actions.empty() || anyNull(actions)) {
        log("Sequence: %s", actions.empty() ? "no actions" : "a null action");
        return false;
    }
    count_ = static_cast<uint32_t>(actions.size());
    // From four actions on, all of them go to the heap array and none to local_. This has to come
    // before parts(), which picks the array by whether spill_ is set.
    if (count_ > kInlineParts) spill_ = std::make_unique<Part[]>(count_);
    Part* part = parts();
    float total = 0;
    for (FiniteTimeAction* a : actions) {
        part->action = a;
        part->begin = total;
        total += a->getDuration();
        part->end = total;
        ++part;
    }
    return initWithDuration(total);
}

// Copies child by child because children hold the state of their own run; two sequences sharing
// one would overwrite its start values. One child that cannot be copied makes the whole result
// null.
Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    const Part* part = parts();
    for (uint32_t i = 0; i < count_; ++i) {
        FiniteTimeAction* copy = part[i].action->clone();
        if (!copy) return nullptr;
        copies.push_back(copy);
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    const Part* part = parts();
    // Last part first. Testing before the decrement keeps the unsigned index from wrapping below
    // zero.
    for (uint32_t i = count_; i-- > 0;) {
        FiniteTimeAction* r = part[i].action->reverse();
        // A part such as MoveTo has no reverse, and then the whole sequence has none.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

// Starts no child. That happens in update() when a child's turn comes, so a MoveTo placed second
// measures from where the first action left the node. Resetting next_ lets a finished sequence run
// again.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    next_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // At most one child is running: those before next_ are already stopped and those after it have
    // not started.
    if (next_ < count_ && currentStarted_) parts()[next_].action->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// Works through the parts that time t has passed, so one long frame can finish several. With
// durations 1, 0 and 2, a first call with t = 2/3 gives now = 2: the first two each start, get
// update(1) and stop, then the third starts and gets (2 - 1) / 2 = 0.5. A smaller t later on does
// not bring finished parts back.
void Sequence::update(float t) {
    const float now = t * duration_;
    // The parts are fixed after init, so they outlive any callback.
    const Part* part = parts();
    while (next_ < count_) {
        // A callback may remove the target, which stops this sequence.
        if (!target_) return;
        FiniteTimeAction* current = part[next_].action.get();
        const float begin = part[next_].begin;
        const float end = part[next_].end;
        // t >= 1 finishes every remaining part whatever rounding did to now; the tolerance does
        // the same for a part that is a hair short of its end.
        const bool passed = t >= 1.0f || now >= end - static_cast<float>(kEpsilon);
        // The previous part may have finished up to kEpsilon early, so this one may not have
        // begun. A zero-length part either waits here or counts as passed, so it gets a single
        // update.
        if (!passed && now < begin) return;
        if (!currentStarted_) {
            current->startWithTarget(target_);
            currentStarted_ = true;
        }
        if (!passed) {
            const float d = current->getDuration();
            current->update(d > 0 ? std::min(1.0f, (now - begin) / d) : 1.0f);
            return;
        }
        current->update(1.0f);
        // If the callback removed the target, stop() has already stopped this child, because next_
        // and currentStarted_ still pointed to it. Going on would stop it a second time.
        if (!target_) return;
        current->stop();
        currentStarted_ = false;
        ++next_;
    }
}

// Spawn.

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return make<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty() || anyNull(actions)) {
        log("Spawn: %s", actions.empty() ? "no actions" : "a null action");
        return false;
    }
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        actions_.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    if (!cloneAll(actions_, copies)) return nullptr;
    return create(copies);
}

// Reverses the children but keeps their common start: of two lasting 1 and 3 seconds, the short
// one still plays in the first second.
Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& a : actions_) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    // finished_ is empty before the first start, and the size test then leaves the children alone.
    // Marking all as finished afterwards keeps a second stop from reaching them.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    // Back to seconds, so that progress can be worked out per child. With children of 1 and 3
    // seconds, t = 0.5 gives now = 1.5: the short one gets update(1) and stops, the long one gets
    // 0.5.
    const float now = t * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!target_) return;
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        const float d = a->getDuration();
        const bool done = t >= 1.0f || now >= d - static_cast<float>(kEpsilon);
        a->update(done || d <= 0 ? 1.0f : now / d);
        // With the target gone, stop() has already stopped this child, whose flag was still false.
        // Otherwise the flag is set before the child's stop, so a stop of the spawn from in there
        // passes it over.
        if (!done || !target_) continue;
        finished_[i] = true;
        a->stop();
    }
}

// RepeatForever.

RepeatForever* RepeatForever::create(ActionInterval* action) { return make<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: %s", "a null action");
        return false;
    }
    inner_ = action;
    return initWithDuration(0);
}

RepeatForever* RepeatForever::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// Repeating happens here and not in update(). Sequence and Spawn drive their children through
// update(), so a RepeatForever has to be run on the node directly.
void RepeatForever::step(float dt) {
    ActionInterval* inner = inner_.get();
    inner->step(dt);
    // A callback inside the step may have stopped this action; a restart would then hand the inner
    // one a null target.
    if (!target_ || !inner->isDone()) return;
    // An inner action of 1 second that has reached 1.1 starts its next run 0.1 in. There is at
    // most one restart per step; a surplus longer than a full run stays in the inner elapsed time
    // for the next step.
    const float overshoot = inner->getElapsed() - inner->getDuration();
    inner->stop();
    inner->startWithTarget(target_);
    // Gives the new run a step at its very beginning before the surplus is added. Callbacks can
    // fire here too, hence the new target check.
    inner->step(0.0f);
    if (!target_) return;
    inner->step(std::max(0.0f, overshoot));
}

// Instants.

DelayTime* DelayTime::create(float duration) { return makeWithDuration<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(duration_); }

CallFunc* CallFunc::create(const std::function<void()>& fn) { return make<CallFunc>(fn); }
// Copies the std::function, so values captured by copy are duplicated while captured pointers and
// references still lead to the same objects.
CallFunc* CallFunc::clone() const { return create(fn_); }
void CallFunc::update(float t) {
    if (fn_) fn_();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& fn) { return make<CallFuncN>(fn); }
CallFuncN* CallFuncN::clone() const { return create(fn_); }
void CallFuncN::update(float t) {
    if (fn_) fn_(target_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return make<RemoveSelf>(cleanup); }
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::update(float t) {
    // May stop the very composite that is calling this, which is the case the target_ checks after
    // a child's update handle.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

Show* Show::create() { return makePlain<Show>(); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float t) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return makePlain<Hide>(); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float t) {
    if (target_) target_->setVisible(false);
}

// Moves.

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return make<MoveBy>(duration, Vec3(delta.x, delta.y, 0), false); }
MoveBy* MoveBy::create(float duration, const Vec3& delta) { return make<MoveBy>(duration, delta, true); }

bool MoveBy::init(float duration, const Vec3& delta, bool is3D) {
    delta_ = delta;
    is3D_ = is3D;
    return initWithDuration(duration);
}

// Goes through make and not create, so that is3D_ is handed on as it is and a 2D move stays 2D.
MoveBy* MoveBy::clone() const { return make<MoveBy>(duration_, delta_, is3D_); }
MoveBy* MoveBy::reverse() const { return make<MoveBy>(duration_, Vec3(-delta_.x, -delta_.y, -delta_.z), is3D_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition3D();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Measured from the start, not from the last position: x = 10 moved by 40 is at 20 when t =
    // 0.25. Skipped frames lose no distance, but other position changes made during the run are
    // overwritten.
    Vec3 p(start_.x + delta_.x * t, start_.y + delta_.y * t, start_.z + delta_.z * t);
    if (is3D_)
        target_->setPosition3D(p);
    else
        target_->setPosition(Vec2(p.x, p.y));
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return make<MoveTo>(duration, Vec3(position.x, position.y, 0), false); }
MoveTo* MoveTo::create(float duration, const Vec3& position) { return make<MoveTo>(duration, position, true); }

bool MoveTo::init(float duration, const Vec3& end, bool is3D) {
    end_ = end;
    return MoveBy::init(duration, Vec3(), is3D);
}

MoveTo* MoveTo::clone() const { return make<MoveTo>(duration_, end_, is3D_); }
MoveTo* MoveTo::reverse() const {
    // The start position is known only once the action runs, so there is no opposite to build.
    log("reverse: %s cannot be reversed", "MoveTo");
    return nullptr;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs start_, so the base start has to run first. Going from x = 10 to 50 gives a delta of
    // 40, and the inherited update does the rest.
    delta_ = Vec3(end_.x - start_.x, end_.y - start_.y, is3D_ ? end_.z - start_.z : 0);
}

// Scales.

ScaleTo* ScaleTo::create(float duration, float scale) { return make<ScaleTo>(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return make<ScaleTo>(duration, sx, sy); }

bool ScaleTo::init(float duration, float sx, float sy) {
    endX_ = sx;
    endY_ = sy;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    // The inherited init puts the factors into endX_ and endY_ for now; startWithTarget replaces
    // them with absolute scales.
    ScaleBy* a = make<ScaleBy>(duration, sx, sy);
    if (a) {
        a->byX_ = sx;
        a->byY_ = sy;
    }
    return a;
}
// Copies the factors, since after a start endX_ and endY_ belong to that run's node.
ScaleBy* ScaleBy::clone() const { return create(duration_, byX_, byY_); }
ScaleBy* ScaleBy::reverse() const {
    // A factor of 2 reverses to 0.5. Zero has no inverse and stays 0, which also avoids the
    // division.
    return create(duration_, byX_ != 0 ? 1 / byX_ : 0, byY_ != 0 ? 1 / byY_ : 0);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // A start scale of 3 with factor 2 ends at 6. Repeated, the next run reads 6 and ends at 12.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

// Rotations.

RotateBy* RotateBy::create(float duration, float degrees) { return make<RotateBy>(duration, degrees); }
bool RotateBy::init(float duration, float degrees) {
    angle_ = degrees;
    return initWithDuration(duration);
}
RotateBy* RotateBy::clone() const { return create(duration_, angle_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -angle_); }
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + angle_ * t);
}

RotateTo* RotateTo::create(float duration, float degrees) { return make<RotateTo>(duration, degrees); }
bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}
RotateTo* RotateTo::clone() const { return create(duration_, end_); }
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateTo::update(float t) {
    // Plain linear blend with no search for the shorter way round: from 350 to 10 it passes 180 at
    // the halfway point.
    if (target_) target_->setRotation(start_ + (end_ - start_) * t);
}

// Fades.

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return make<FadeTo>(duration, opacity); }
bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}
FadeTo* FadeTo::clone() const { return create(duration_, to_); }
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (!target_) return;
    // The difference is taken as int, so fading down works. From 255 to 0, t = 0.5 gives 127.5,
    // which lround makes 128; the cast needs t within 0 to 1 to stay in range.
    target_->setOpacity(static_cast<uint8_t>(std::lround(from_ + (to_ - from_) * t)));
}

FadeIn* FadeIn::create(float duration) {
    FadeIn* a = new FadeIn();
    a->init(duration, 255);
    a->autorelease();
    return a;
}
FadeIn* FadeIn::clone() const { return create(duration_); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    FadeOut* a = new FadeOut();
    a->init(duration, 0);
    a->autorelease();
    return a;
}
FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

// Blink.

Blink* Blink::create(float duration, int times) { return make<Blink>(duration, times); }
bool Blink::init(float duration, int times) {
    // update() divides by times_, so zero has to be turned away here.
    if (times < 1) {
        log("Blink: %d blinks", times);
        return false;
    }
    times_ = times;
    return initWithDuration(duration);
}
Blink* Blink::clone() const { return create(duration_, times_); }
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}
void Blink::stop() {
    // Comes before the base stop, while target_ is still set. It also covers a blink cut short in
    // its hidden half.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}
void Blink::update(float t) {
    // Once the time is used up, visibility is left for stop() to restore.
    if (!target_ || isDone()) return;
    const float slice = 1.0f / static_cast<float>(times_);
    // Each slice is hidden first, then visible. With 2 blinks a slice is 0.5: t = 0.1 hides the
    // node, t = 0.3 shows it, and t = 0.6 hides it again.
    const float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

// Bezier.

BezierTo* BezierTo::create(float duration, const BezierConfig& config) { return make<BezierTo>(duration, config); }
bool BezierTo::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}
BezierTo* BezierTo::clone() const { return create(duration_, config_); }
void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void BezierTo::update(float t) {
    if (!target_) return;
    const float u = 1 - t;
    // The four weights add up to 1 for any t, apart from rounding. At t = 0.5 they are 1/8, 3/8,
    // 3/8 and 1/8.
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    target_->setPosition(start_ * a + config_.controlPoint_1 * b + config_.controlPoint_2 * c + config_.endPosition * d);
}

// Progress.

ProgressTo* ProgressTo::create(float duration, float percent) {
    ProgressTo* a = new ProgressTo();
    a->initWithDuration(duration, percent);
    a->autorelease();
    return a;
}
bool ProgressTo::initWithDuration(float duration, float percent) {
    to_ = percent;
    return ActionInterval::initWithDuration(duration);
}
ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }
ProgressTo* ProgressTo::reverse() const {
    log("reverse: %s cannot be reversed", "ProgressTo");
    return nullptr;
}
void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* holder = dynamic_cast<PercentageHolder*>(target);
    from_ = holder ? holder->getPercentage() : 0.0f;
}
void ProgressTo::update(float t) {
    // dynamic_cast turns a null target_ into a null holder, so this one test covers both a missing
    // target and a node without a percentage.
    if (auto* holder = dynamic_cast<PercentageHolder*>(target_)) holder->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace eng
