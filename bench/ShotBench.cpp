// The runner's picture of the 1080 x 1920 house, past the tutorial, as `shot` takes it: composing the
// screen alone, and with the PNG encoding and the file.
#include <benchmark/benchmark.h>

#include "GameLaunch.h"
#include "Shot.h"
#include "eng/FileUtils.h"

namespace {

using benchgame::finish;
using benchgame::frame;

void BM_ShotHouse(benchmark::State& state) {
    if (!benchgame::startHouse("bench-shot")) {
        state.SkipWithError("the house did not open");
        return;
    }
    const std::string file = eng::FileUtils::getInstance()->getWritablePath() + "/house.png";
    for (auto _ : state) {
        if (state.range(0) == 0) {
            host::Picture picture;
            host::composeScreen(picture);
            benchmark::DoNotOptimize(picture.rgba.data());
        } else {
            std::string error;
            if (!host::writeShot(file, error)) state.SkipWithError(error.c_str());
        }
        // What a shot leaves for the end of its frame goes with one; without frames it would pile up.
        state.PauseTiming();
        frame();
        state.ResumeTiming();
    }
    finish();
}
// 0: composing the screen, 1: the whole shot to a file.
BENCHMARK(BM_ShotHouse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
