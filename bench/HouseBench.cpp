// The house on the shipped assets: a living-room frame (idle cat, request bubble, menus, timelines and
// the cat's timers), a frame of a fling with the walk back, and the whole start from launch to the house.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "BroloFramework/ScreenGlobals.h"
#include "House/GameViewController.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Entry.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Scene.h"
#include "eng/TouchInput.h"
#include "eng/UserDefault.h"
#include "support/ManagerTestEnv.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void freshSave(const char* tag) {
    // Taps and timers flush the store: keep the disk's sync out of the frame.
    if (std::filesystem::is_directory("/dev/shm")) setenv("CATGAME_TEST_TMP", "/dev/shm/catgame-bench", 0);
    testenv::freshStore(tag);
    eng::FileUtils::getInstance()->setAssetRoot(CATGAME_ASSETS_DIR);
}

void finish() {
    plat::shutdown();
    eng::Image::setStandInForMissing(false);
    eng::Director::getInstance()->reset();
    std::error_code ignored;
    std::filesystem::remove_all(eng::FileUtils::getInstance()->getWritablePath(), ignored);
}

void frame() {
    plat::Clock::advance(kFrame);
    eng::Director::getInstance()->tick(kFrame);
}

// The real start up to the house, the tutorial over: what the phone shows after 3.95 s.
GameViewController* startHouse() {
    eng::Director::getInstance()->reset();
    freshSave("bench-house");
    eng::UserDefault::getInstance()->setBoolForKey("KEY_GAME_GUIDENCE", true);
    // As the runner plays it: pictures the assets lack stand in.
    eng::Image::setStandInForMissing(true);
    plat::start(eng::Size(1080, 1920));
    for (int i = 0; i < 600; ++i) {
        frame();
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) continue;
        if (auto* house = dynamic_cast<GameViewController*>(scene->getChildren().at(0))) return house;
    }
    return nullptr;
}

void BM_LivingRoomFrame(benchmark::State& state) {
    GameViewController* house = startHouse();
    if (!house) {
        state.SkipWithError("the house did not open");
        return;
    }
    if (!house->getRequirementDialog()) house->showRequirementDialog(GameViewController::kRequirementCooking);
    for (auto _ : state) frame();
    finish();
}
BENCHMARK(BM_LivingRoomFrame)->Unit(benchmark::kMicrosecond);

// A frame while the camera flings on after a quick swipe, restarted whenever the fling ends.
void BM_FlingFrame(benchmark::State& state) {
    GameViewController* house = startHouse();
    if (!house) {
        state.SkipWithError("the house did not open");
        return;
    }
    house->removeRequirementDialog();
    auto swipe = [house] {
        house->changePlace(broloFramework::SceneType_BedRoom);
        house->changePlace(broloFramework::SceneType_LivingRoom);
        eng::input::touchBegin(0, 500, 700);
        for (int i = 1; i <= 6; ++i) {
            plat::Clock::advance(kFrame);
            eng::input::touchMove(0, 500 - 30.0f * i, 700);
        }
        eng::input::touchEnd(0, 320, 700);
    };
    swipe();
    for (auto _ : state) {
        if (!house->getIsInertiaScrolling()) {
            state.PauseTiming();
            swipe();
            state.ResumeTiming();
        }
        frame();
    }
    finish();
}
BENCHMARK(BM_FlingFrame)->Unit(benchmark::kMicrosecond);

// Launch, logo, loading and the house's creation, measured as work: the 3.95 s of waiting are frames.
void BM_StartToHouse(benchmark::State& state) {
    for (auto _ : state) {
        if (!startHouse()) state.SkipWithError("the house did not open");
        state.PauseTiming();
        finish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToHouse)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
