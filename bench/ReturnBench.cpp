// The first second back in the house after time away: the needs applied once, the droppings owed for every
// whole two hours settled, and a second of frames. Argument: days away.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "House/GameViewController.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Entry.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Rng.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"
#include "support/ManagerTestEnv.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFramesASecond = 60;
constexpr long long kDay = 86400;

void frame() {
    plat::Clock::advance(kFrame);
    eng::Director::getInstance()->tick(kFrame);
}

GameViewController* startHouse() {
    eng::Director::getInstance()->reset();
    if (std::filesystem::is_directory("/dev/shm")) setenv("CATGAME_TEST_TMP", "/dev/shm/catgame-bench", 0);
    testenv::freshStore("bench-return");
    eng::FileUtils::getInstance()->setAssetRoot(CATGAME_ASSETS_DIR);
    eng::UserDefault::getInstance()->setBoolForKey("KEY_GAME_GUIDENCE", true);
    eng::Image::setStandInForMissing(true);
    plat::start(eng::Size(1080, 1920));
    for (int i = 0; i < 600; ++i) {
        frame();
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) continue;
        if (auto* house = dynamic_cast<GameViewController*>(scene->getChildren().at(0))) {
            house->removeRequirementDialog();
            return house;
        }
    }
    return nullptr;
}

void finish() {
    plat::shutdown();
    eng::Image::setStandInForMissing(false);
    eng::Director::getInstance()->reset();
    std::error_code ignored;
    std::filesystem::remove_all(eng::FileUtils::getInstance()->getWritablePath(), ignored);
}

void BM_FirstSecondBack(benchmark::State& state) {
    if (!startHouse()) {
        state.SkipWithError("the house did not open");
        return;
    }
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
