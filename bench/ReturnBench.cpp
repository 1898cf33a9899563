// The first second back in the house after time away: the needs applied once, the droppings owed for every
// whole two hours settled, and a second of frames. Argument: days away.
#include <benchmark/benchmark.h>

#include "GameLaunch.h"
#include "House/GameViewController.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Clock.h"
#include "eng/Entry.h"
#include "eng/Rng.h"

namespace {

using benchgame::finish;
using benchgame::frame;
constexpr int kFramesASecond = 60;
constexpr long long kDay = 86400;

void BM_FirstSecondBack(benchmark::State& state) {
    GameViewController* house = benchgame::startHouse("bench-return");
    if (!house) {
        state.SkipWithError("the house did not open");
        return;
    }
    house->removeRequirementDialog();
    RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        // The same cat leaves each time: a clean floor, full needs, the same draws.
        cat->setShitCount(0);
        cat->setGoldenShitCount(0);
        cat->startCreateShitSchedule();
        // A second in the house before leaving, as a player has.
        for (int i = 0; i < kFramesASecond; ++i) frame();
        cat->setMood(RoleAttributeManager::kNeedMax);
        cat->setHunger(RoleAttributeManager::kNeedMax);
        cat->setCleaness(RoleAttributeManager::kNeedMax);
        cat->setSleepiness(RoleAttributeManager::kNeedMax);
        plat::Rng::srand48(2024);
        plat::enterBackground();
        plat::Clock::advance(static_cast<double>(state.range(0) * kDay));
        state.ResumeTiming();
        plat::enterForeground();
        for (int i = 0; i < kFramesASecond; ++i) frame();
    }
    finish();
}
BENCHMARK(BM_FirstSecondBack)->ArgName("days")->Arg(1)->Arg(365)->Arg(3650)->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace
