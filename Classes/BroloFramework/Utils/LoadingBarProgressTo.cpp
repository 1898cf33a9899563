/*
 * The percentage is read once at start, and each update sets the bar by linear interpolation from
 * there: from 20 to 80, t = 0.5 shows 50.
 */
#include "BroloFramework/Utils/LoadingBarProgressTo.h"

#include "eng/Log.h"
#include "eng/ui/LoadingBar.h"

LoadingBarProgressTo* LoadingBarProgressTo::create(float duration, float percent) {
    return eng::createWith<LoadingBarProgressTo>(
        [&](LoadingBarProgressTo& action) { return action.initWithDuration(duration, percent); });
}

bool LoadingBarProgressTo::initWithDuration(float duration, float percent) {
    return ProgressTo::initWithDuration(duration, percent);
}

void LoadingBarProgressTo::startWithTarget(eng::Node* target) {
    // The interval start only: the engine progress action reads a different kind of target.
    ActionInterval::startWithTarget(target);
    // With another kind of target the action still runs, but update's own cast fails too and
    // nothing is changed.
    auto* bar = dynamic_cast<eng::ui::LoadingBar*>(target);
    if (!bar) eng::log("LoadingBarProgressTo: the target is not a loading bar");
    from_ = bar ? bar->getPercent() : 0.0f;
}

void LoadingBarProgressTo::update(float t) {
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(target_)) bar->setPercent(from_ + (to_ - from_) * t);
}
