// The house on the shipped assets: a living-room frame (idle cat, request bubble, menus, timelines and
// the cat's timers), a frame of a fling with the walk back, and the whole start from launch to the house.
#include <benchmark/benchmark.h>

#include "GameLaunch.h"
#include "House/GameViewController.h"
#include "Progression/DailyBoundsLayer.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/TouchInput.h"

namespace {

using benchgame::finish;
using benchgame::frame;
using benchgame::kFrame;

DailyBoundsLayer* findDailyReward(eng::Node* node) {
    for (eng::Node* child : node->getChildren()) {
        if (auto* reward = dynamic_cast<DailyBoundsLayer*>(child)) return reward;
        if (DailyBoundsLayer* below = findDailyReward(child)) return below;
    }
    return nullptr;
}

// Frames until the day's reward shows, at most five seconds.
DailyBoundsLayer* openedDailyReward() {
    for (int i = 0; i < 300; ++i) {
        if (DailyBoundsLayer* reward = findDailyReward(eng::Director::getInstance()->getRunningScene())) return reward;
        frame();
    }
    return nullptr;
}

void BM_LivingRoomFrame(benchmark::State& state) {
    GameViewController* house = benchgame::startHouse("bench-house");
    if (!house) {
        state.SkipWithError("the house did not open");
        return;
    }
    if (!house->findByName("requirement_root")) house->showRequirementDialog(GameViewController::kRequirementCooking);
    for (auto _ : state) frame();
    finish();
}
BENCHMARK(BM_LivingRoomFrame)->Unit(benchmark::kMicrosecond);

// A frame while the camera flings on after a quick swipe, restarted whenever the fling ends. The swipes
// go left and right in turn, so the camera stays inside the room without switching rooms to reset it.
void BM_FlingFrame(benchmark::State& state) {
    GameViewController* house = benchgame::startHouse("bench-house");
    if (!house) {
        state.SkipWithError("the house did not open");
        return;
    }
    house->removeRequirementDialog();
    // The day's reward opens over the house a moment after it shows and takes every touch: close it first.
    if (DailyBoundsLayer* reward = openedDailyReward()) reward->removeFromParent();
    // Between x 320 and 500: the same stretch of screen either way.
    float from = 500;
    int swipes = 0;
    auto swipe = [&] {
        const float step = from > 400 ? -30.0f : 30.0f;
        eng::input::touchBegin(0, from, 700);
        for (int i = 1; i <= 6; ++i) {
            plat::Clock::advance(kFrame);
            eng::input::touchMove(0, from + step * static_cast<float>(i), 700);
        }
        from += step * 6;
        eng::input::touchEnd(0, from, 700);
        ++swipes;
    };
    swipe();
    const int glide = benchgame::framesAGlide();
    int framesGliding = 0;
    for (auto _ : state) {
        if (framesGliding == glide) {
            state.PauseTiming();
            swipe();
            framesGliding = 0;
            state.ResumeTiming();
        }
        frame();
        ++framesGliding;
    }
    state.counters["frames_a_fling"] = static_cast<double>(state.iterations()) / swipes;
    finish();
}
BENCHMARK(BM_FlingFrame)->Unit(benchmark::kMicrosecond);

// Launch, logo, loading and the house's creation, measured as work: the 3.95 s of waiting are frames.
void BM_StartToHouse(benchmark::State& state) {
    for (auto _ : state) {
        if (!benchgame::startHouse("bench-house")) state.SkipWithError("the house did not open");
        state.PauseTiming();
        finish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToHouse)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
