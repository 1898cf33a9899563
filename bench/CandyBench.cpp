// The candy game's frame on a full board: a resting frame (the update's dead-board test and removal
// scan), the same tick without the update, the frame in the middle of a bomb's cascade that explodes a
// third of the board, and one accepted swap resolved to rest through its cascades, with its mean and
// worst frame in CPU time (after one resolution that warms the layout and texture caches).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "BroloFramework/Localization.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Scene/miniGame/Candy/CandyGameScene.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Scene.h"
#include "eng/Scheduler.h"
#include "support/EngineFixture.h"
#include "support/TestProcess.h"

namespace {

constexpr int kRows = CandyGameScene::kRows, kColumns = CandyGameScene::kColumns;
// The swap's moves take 0.2 s: the twelfth frame runs the removal pass that explodes the bomb's candies.
constexpr int kFramesBeforeRemoval = 12;

// This thread's CPU time: a worst frame on a shared machine is otherwise the other processes' time slice.
double threadMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// A 640 x 960 candy scene over the shipped layouts and levels; its board is laid by the benchmark.
// Without `standIns`, the pictures the assets lack are searched for each time they are asked.
CandyGameScene* candyScene(bool standIns = false) {
    testsupport::resetProcess();
    eng::Image::setStandInForMissing(standIns);
    testsupport::setUpView({640, 960}, {640, 960});
    broloFramework::SCREEN_SIZE = eng::Size(640, 960);
    broloFramework::Localization::getInstance();
    auto* files = eng::FileUtils::getInstance();
    files->addSearchPath("res-normal/csb");
    files->addSearchPath("res-normal/content/miniGame/CandyGame");
    files->addOverlayFile("res-normal/content/miniGame/CandyGame/candy.pvr.ccz", "stand-in");
    files->addOverlayFile("res-normal/csb/objectives.csb", "the benchmark lays its own board");
    // The picture the phone ships, so the frame does not measure the search for a missing file.
    files->addOverlayFile("res-normal/content/miniGame/CandyGame/circle.png", "stand-in");
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    director->tick();
    CandyGameScene* candy = CandyGameScene::create();
    scene->addChild(candy);
    director->tick();
    return candy;
}

// Kinds along the diagonals leave no move, so the dead-board test walks almost every cell; one move is
// left in the top right corner: moving (7, 4) right lines up (7, 5), (6, 5) and (5, 5).
void layNearlyDead(CandyGameScene* scene) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) scene->placeCandy(r, c, (r + c) % 3);
    scene->placeCandy(7, 4, 5);
    scene->placeCandy(6, 5, 5);
    scene->placeCandy(5, 5, 5);
    scene->setAnimating(false);
}

// A bomb swapped with a candy of kind 1 on the nearly dead board: a third of the board explodes, flies
// to the missions and falls again.
void swapBomb(CandyGameScene* scene) {
    CandySprite* bomb = scene->placeCandy(3, 3, 0, DISPLAY_MODE_FIVE);
    scene->setAnimating(false);
    scene->setSwapCandies(bomb, scene->candyAt(3, 4), false);
    scene->swapCandy();
}

// Arguments: the update scheduled or not; the runner's stand-ins or not.
void BM_CandyRestingFrame(benchmark::State& state) {
    CandyGameScene* scene = candyScene(state.range(1) == 1);
    layNearlyDead(scene);
    const bool update = state.range(0) != 0;
    if (update) scene->scheduleUpdate();
    eng::Director* director = eng::Director::getInstance();
    director->tick();
    for (auto _ : state) director->tick();
    state.counters["dead"] = scene->checkDeadGame() ? 1 : 0;
    state.SetLabel(update ? "with the update" : "update unscheduled");
    eng::Image::setStandInForMissing(false);
    testsupport::endScenes();
}
BENCHMARK(BM_CandyRestingFrame)
    ->ArgNames({"update", "standIns"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond);

void BM_CandyCascadeFrame(benchmark::State& state) {
    CandyGameScene* scene = candyScene();
    scene->scheduleUpdate();
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        scene->setMovesLeft(10);
        layNearlyDead(scene);
        swapBomb(scene);
        for (int frame = 0; frame < kFramesBeforeRemoval; ++frame) director->tick();
        state.ResumeTiming();
        director->tick();
    }
    testsupport::endScenes();
}
BENCHMARK(BM_CandyCascadeFrame)->Unit(benchmark::kMicrosecond);

void BM_CandySwapToRest(benchmark::State& state) {
    CandyGameScene* scene = candyScene();
    scene->scheduleUpdate();
    eng::Director* director = eng::Director::getInstance();
    double total = 0, worst = 0;
    long frames = 0;
    scene->setMovesLeft(10);
    layNearlyDead(scene);
    swapBomb(scene);
    director->runFor(10);
    for (auto _ : state) {
        state.PauseTiming();
        scene->setMovesLeft(10);
        layNearlyDead(scene);
        swapBomb(scene);
        state.ResumeTiming();
        // To rest: nothing moving, no fill and no flight pending, for a whole frame.
        for (int frame = 0; frame < 60 * 20; ++frame) {
            const double start = threadMicros();
            director->tick();
            const double us = threadMicros() - start;
            total += us;
            worst = std::max(worst, us);
            ++frames;
            if (!scene->isAnimating() && !scene->isFillNeeded() && scene->getFlightsPending() == 0 &&
                scene->isTouchEnabled())
                break;
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["mean_frame_us"] = frames ? total / static_cast<double>(frames) : 0;
    state.counters["worst_frame_us"] = worst;
    testsupport::endScenes();
}
BENCHMARK(BM_CandySwapToRest)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
