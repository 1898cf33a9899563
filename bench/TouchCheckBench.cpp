// The runner's touch check against a bare touch, on the living room: a tap on the cat given raw,
// checked against the cat's skeleton (reached through the house's touch layer), and checked against a
// button it does not reach (the path that walks the scene's draw order). A frame runs between taps,
// out of the timing, so the numbers are the taps' own.
#include <benchmark/benchmark.h>

#include <sstream>

#include "GameLaunch.h"
#include "House/GameViewController.h"
#include "Role/Role.h"
#include "TouchCheck.h"
#include "eng/TouchInput.h"
#include "eng/spine/SkeletonAnimation.h"
#include "support/StageQueries.h"

namespace {

using benchgame::finish;
using benchgame::frame;
const eng::Vec2 kOnTheCat(320, 400);

eng::Node* findNamed(eng::Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (eng::Node* child : node->getChildren())
        if (eng::Node* found = findNamed(child, name)) return found;
    return nullptr;
}

enum class Check { kRaw, kReached, kMissed };

void runnerTaps(benchmark::State& state, Check check) {
    GameViewController* house = benchgame::startHouse("bench-touch");
    Role* cat = testsupport::findOnStage<Role>(house);
    if (!cat) {
        state.SkipWithError("the house did not open");
        return;
    }
    host::Place place;
    place.point = kOnTheCat;
    if (check == Check::kReached) place.node = cat->getRoleSpine();
    if (check == Check::kMissed) place.node = findNamed(house, "btn_task");
    std::ostringstream sink;
    for (auto _ : state) {
        state.PauseTiming();
        frame();
        state.ResumeTiming();
        if (check == Check::kRaw) {
            eng::input::touchBegin(0, kOnTheCat.x, kOnTheCat.y);
        } else {
            benchmark::DoNotOptimize(host::putFingerDown(place, sink));
            sink.str("");
        }
        eng::input::touchEnd(0, kOnTheCat.x, kOnTheCat.y);
    }
    finish();
}

void BM_RunnerTapRaw(benchmark::State& state) { runnerTaps(state, Check::kRaw); }
void BM_RunnerTapChecked(benchmark::State& state) { runnerTaps(state, Check::kReached); }
void BM_RunnerTapCheckedMissed(benchmark::State& state) { runnerTaps(state, Check::kMissed); }
BENCHMARK(BM_RunnerTapRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunnerTapChecked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunnerTapCheckedMissed)->Unit(benchmark::kMicrosecond);

}  // namespace
