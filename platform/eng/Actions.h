/*
 * Declares the actions a node can run, which together form a tree: composites hold other actions,
 * and the rest act by themselves. Objects come from the static create functions, and a run then
 * goes through startWithTarget, update and stop. An object carries the state of one run at a time,
 * so using the same action on two nodes takes a clone for the second. A clone copies settings and
 * not progress. The reverse overrides here return a new action, or null where no opposite can be
 * built.
 */
#pragma once
// The engine's actions: composition (Sequence, Spawn, RepeatForever), instants and interval actions.
#include <functional>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "eng/Action.h"
#include "eng/Types.h"

namespace eng {

// Runs its actions in order. At each boundary the finished action gets update(1) and stop;
// instants fire when the sequence passes them.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // The list takes no terminator: a bare nullptr does not deduce as A*, so it fails to compile.
    // A typed null pointer does compile and is rejected by init.
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    // Each part keeps its action with its time span, so a step reads one record. Short sequences,
    // the usual kind, keep their parts inside the object.
    struct Part {
        RefPtr<FiniteTimeAction> action;
        // Seconds from the start of the sequence. Each begin equals the end before it: durations
        // 1, 0 and 2 give 0 to 1, 1 to 1 and 1 to 3.
        float begin = 0;
        float end = 0;
    };
    static constexpr uint32_t kInlineParts = 3;
    // Parts lie entirely in one array or the other. Slots of local_ from count_ on hold no action,
    // so loops have to stop at count_.
    Part* parts() { return spill_ ? spill_.get() : local_; }
    const Part* parts() const { return spill_ ? spill_.get() : local_; }

    uint32_t count_ = 0;
    // Equals count_ once all parts are finished, so it has to be checked before it is used as an
    // index.
    uint32_t next_ = 0;  // first action not yet finished
    // True from a part's start until its stop; tells stop() whether there is a child to end.
    bool currentStarted_ = false;
    Part local_[kInlineParts];
    std::unique_ptr<Part[]> spill_;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    // Matches actions_ by index. Empty until the first start, then reset for every run.
    std::vector<bool> finished_;
};

// Restarts its action when it ends and carries the overshoot into the new run.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    // With no end of its own, it runs until it is removed or its target goes.
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Hands over no ownership; the pointer is good for as long as this action holds the inner one.
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    // Not null after a successful init, and the other methods use it without a check.
    RefPtr<ActionInterval> inner_;
};

// Has no update of its own. In a Sequence its length pushes back the begin of the parts after it.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override { return clone(); }
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& fn);
    // An empty function is accepted; update() then does nothing.
    bool init(const std::function<void()>& fn) { fn_ = fn; return true; }
    CallFunc* clone() const override;
    // A call has no opposite, so a reversed sequence makes the same call at its mirrored place.
    CallFunc* reverse() const override { return clone(); }
    void update(float t) override;

private:
    std::function<void()> fn_;
};

// The callback gets the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& fn);
    bool init(const std::function<void(Node*)>& fn) { fn_ = fn; return true; }
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }
    void update(float t) override;

private:
    std::function<void(Node*)> fn_;
};

// Its reverse removes the node as well; nothing here adds it back.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup) { cleanup_ = cleanup; return true; }
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override { return clone(); }
    void update(float t) override;

private:
    bool cleanup_ = true;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    // Typed as the common base because the result is a Hide, and an override may narrow the return
    // type only to a class derived from it.
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

// Moves by a distance relative to where the node is at the start, so repeated runs add up.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    static MoveBy* create(float duration, const Vec3& delta);
    bool init(float duration, const Vec3& delta, bool is3D);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Protected because MoveTo recomputes it at every start and leaves the interpolation to the
    // inherited update.
    Vec3 delta_;
    Vec3 start_;
    bool is3D_ = false;
};

// Keeps the goal fixed and derives the distance at the start, so a clone started elsewhere still
// ends at the same point.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    static MoveTo* create(float duration, const Vec3& position);
    bool init(float duration, const Vec3& end, bool is3D);
    MoveTo* clone() const override;
    MoveTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    Vec3 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float sx, float sy);
    bool init(float duration, float sx, float sy);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float sx, float sy);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    // Kept apart from endX_ and endY_, which are overwritten at every start; clone and reverse
    // need the original factors.
    float byX_ = 1, byY_ = 1;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float angle_ = 0, start_ = 0;
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_ = 0, start_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t to_ = 255, from_ = 255;
};

// Sets the goal only. The fade begins at the node's opacity at the start, so a node already at 255
// shows no change.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    // Returns the base type because the reverse is a FadeOut, which does not derive from FadeIn.
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

// Toggles visibility `times` times over the duration, then restores the visibility it found.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);
    Blink* clone() const override;
    Blink* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    int times_ = 1;
    // Read at every start, so a node that was hidden before the blink is hidden again after it.
    bool originalVisible_ = true;
};

// All three points are positions in the same space as the node's own position, not offsets from
// the start.
struct BezierConfig {
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
    Vec2 endPosition;
};

// Absolute cubic Bezier from the start position through the two control points to the end.
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierConfig config_;
    Vec2 start_;
};

// Nodes with a percentage (progress timers, loading bars) implement this for ProgressTo.
class PercentageHolder {
public:
    virtual ~PercentageHolder() = default;
    // Read once at the start of a run; later values are computed from that reading.
    virtual float getPercentage() const = 0;
    virtual void setPercentage(float percent) = 0;
};

// Moves a percentage from its value at start to the target.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    // Hides the base overload with one argument, so the implementation has to call that one by its
    // qualified name.
    bool initWithDuration(float duration, float percent);
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float to_ = 0;
    // Stays 0 for a target that is no PercentageHolder.
    float from_ = 0;
};

}  // namespace eng
