#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "eng/Scheduler.h"

namespace {

// One frame with 1,000 keyed timers spread over `targets` targets, a mix of every-tick and 1 s timers.
void BM_SchedulerFrameWithKeyedTimers(benchmark::State& state) {
    const int targets = static_cast<int>(state.range(0));
    const int perTarget = 1000 / targets;
    eng::Scheduler scheduler;
    std::vector<int> owners(static_cast<size_t>(targets));
    long fired = 0;
    for (int t = 0; t < targets; ++t)
        for (int k = 0; k < perTarget; ++k)
            scheduler.schedule([&fired](float) { ++fired; }, &owners[static_cast<size_t>(t)], k % 2 ? 1.0f : 0.0f,
                               false, "KEY_TIMER_" + std::to_string(k));
    for (auto _ : state) scheduler.update(1.0f / 60.0f);
    benchmark::DoNotOptimize(fired);
    state.counters["timers"] = static_cast<double>(scheduler.totalTimerCount());
}
BENCHMARK(BM_SchedulerFrameWithKeyedTimers)->Arg(1)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Rescheduling a key every frame, as a game that re-arms its one-shot each tick does.
void BM_SchedulerRescheduleEveryFrame(benchmark::State& state) {
    eng::Scheduler scheduler;
    std::vector<int> owners(1000);
    for (auto& o : owners) scheduler.scheduleOnce([](float) {}, &o, 0.5f, "delayEnableTouch");
    for (auto _ : state) {
        for (auto& o : owners) scheduler.scheduleOnce([](float) {}, &o, 0.5f, "delayEnableTouch");
        scheduler.update(1.0f / 60.0f);
    }
}
BENCHMARK(BM_SchedulerRescheduleEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
