#pragma once
// Action base classes. The action manager steps an action once per frame with the frame's dt;
// interval actions turn that into a progress t from 0 to 1 and call update(t).
#include "eng/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Actions the engine cannot copy log and give null; the project's own actions inherit that.
    virtual Action* clone() const;
    virtual Action* reverse() const;
    virtual bool isDone() const { return true; }
    // Takes the start values from the target; never steps.
    virtual void startWithTarget(Node* target);
    // Runs on normal ends and on early removal alike.
    virtual void stop();
    virtual void step(float dt) {}
    virtual void update(float t) {}

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override;
    FiniteTimeAction* reverse() const override;

protected:
    float duration_ = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override;
    ActionInstant* reverse() const override;
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

private:
    bool done_ = false;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    // Done once elapsed reaches the duration less 1e-6.
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    // The first step has t = 0; each later step adds dt.
    void step(float dt) override;
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    static constexpr double kEpsilon = 1e-6;
    double elapsed_ = 0;
    bool firstTick_ = true;
};

}  // namespace eng
