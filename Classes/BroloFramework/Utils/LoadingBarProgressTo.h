#pragma once
// Moves a loading bar's percentage from its value at start to a target over a duration.
// Clone and reverse are the engine progress action's: they do not keep this type.
#include "eng/Actions.h"

class LoadingBarProgressTo : public eng::ProgressTo {
public:
    static LoadingBarProgressTo* create(float duration, float percent);
    bool initWithDuration(float duration, float percent);

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
};
