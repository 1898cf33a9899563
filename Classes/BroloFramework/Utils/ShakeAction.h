#pragma once
// Jitter a node around where it stood: Shake grows to full strength over its duration,
// FallOffShake starts at full strength and dies away. Both put the node back when they stop.
#include "eng/Action.h"

class Shake : public eng::ActionInterval {
public:
    static Shake* create(float duration, float strength);
    static Shake* createWithStrength(float duration, float strengthX, float strengthY);
    bool initWithDuration(float duration, float strengthX, float strengthY);

    void startWithTarget(eng::Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // A uniform offset in [-strength, strength].
    static float randomOffset(float strength);
    void moveBy(float dx, float dy);

    float startX_ = 0;
    float startY_ = 0;
    float strengthX_ = 0;
    float strengthY_ = 0;
};

class FallOffShake : public Shake {
public:
    static FallOffShake* create(float duration, float strength);
    static FallOffShake* createWithStrength(float duration, float strengthX, float strengthY);

    void update(float t) override;
};
