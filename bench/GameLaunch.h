// The game as the benchmarks launch it: a fresh save, the shipped assets, stand-in pictures for those they
// lack (as the runner plays), a 1080 x 1920 frame and 60 frames a second.
#pragma once

#include <functional>

class GameViewController;

namespace benchgame {

constexpr float kFrame = 1.0f / 60;

// One frame, the clock moving with it.
void frame();
// A fresh store under `tag` and the shipped assets, without launching.
void freshSave(const char* tag);
// freshSave, the tutorial over, `prepare` (more keys), then the launch.
void launch(const char* tag, const std::function<void()>& prepare = nullptr);
// Frames until the house shows, at most ten seconds; null if it did not.
GameViewController* runToHouse();
// launch, then runToHouse.
GameViewController* startHouse(const char* tag, const std::function<void()>& prepare = nullptr);
// Stops the game and removes the run's save folder.
void finish();

}  // namespace benchgame
