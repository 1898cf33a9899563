// The game as the benchmarks launch it: a fresh save, the shipped assets, stand-in pictures for those they
// lack (as the runner plays), a 1080 x 1920 frame and 60 frames a second.
#pragma once

#include <cmath>
#include <functional>

#include "Component/helper/Fling.h"

class GameViewController;

namespace benchgame {

constexpr float kFrame = 1.0f / 60;
// The frames of a glide at the top speed, the one that ends it included: the benches' swipes are all
// quick enough for that speed, so each glide runs this long.
inline int framesAGlide() { return static_cast<int>(std::ceil(fling::kMaxSpeed / fling::kSpeedPerSecond / kFrame)); }

// One frame, the clock moving with it.
void frame();
// A fresh store under `tag` and the shipped assets, without launching.
void freshSave(const char* tag);
// freshSave, the tutorial over, `prepare` (more keys), then the launch. Without `standIns`, pictures the
// assets lack are searched for each time they are asked, as before the runner made stand-ins.
void launch(const char* tag, const std::function<void()>& prepare = nullptr, bool standIns = true);
// Frames until the house shows, at most ten seconds; null if it did not.
GameViewController* runToHouse();
// launch, then runToHouse.
GameViewController* startHouse(const char* tag, const std::function<void()>& prepare = nullptr,
                               bool standIns = true);
// Stops the game and removes the run's save folder.
void finish();

}  // namespace benchgame
