// The runner's picture of the 1080 x 1920 house, past the tutorial, as `shot` takes it: composing the
// screen alone, and with the PNG encoding and the file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "House/GameViewController.h"
#include "Shot.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Entry.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"
#include "support/ManagerTestEnv.h"

namespace {

constexpr float kFrame = 1.0f / 60;

bool startHouse() {
    eng::Director::getInstance()->reset();
    if (std::filesystem::is_directory("/dev/shm")) setenv("CATGAME_TEST_TMP", "/dev/shm/catgame-bench", 0);
    testenv::freshStore("bench-shot");
    eng::FileUtils::getInstance()->setAssetRoot(CATGAME_ASSETS_DIR);
    eng::UserDefault::getInstance()->setBoolForKey("KEY_GAME_GUIDENCE", true);
    eng::Image::setStandInForMissing(true);
    plat::start(eng::Size(1080, 1920));
    for (int i = 0; i < 600; ++i) {
        plat::Clock::advance(kFrame);
        eng::Director::getInstance()->tick(kFrame);
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (scene && !scene->getChildren().empty() && dynamic_cast<GameViewController*>(scene->getChildren().at(0)))
            return true;
    }
    return false;
}

void finish() {
    plat::shutdown();
    eng::Image::setStandInForMissing(false);
    eng::Director::getInstance()->reset();
    std::error_code ignored;
    std::filesystem::remove_all(eng::FileUtils::getInstance()->getWritablePath(), ignored);
}

void BM_ShotHouse(benchmark::State& state) {
    if (!startHouse()) {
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
        plat::Clock::advance(kFrame);
        eng::Director::getInstance()->tick(kFrame);
        state.ResumeTiming();
    }
    finish();
}
// 0: composing the screen, 1: the whole shot to a file.
BENCHMARK(BM_ShotHouse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
