// The cat actor on the shipped skeleton: an idle frame, a frame with a tap on the cat (hit test,
// refresh, reaction, heart), and the hit test alone beside the six slot boxes it reads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "BroloFramework/ScreenGlobals.h"
#include "Role/Role.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Scene.h"
#include "eng/Scheduler.h"
#include "eng/Touch.h"
#include "eng/spine/SkeletonAnimation.h"
#include "support/ManagerTestEnv.h"

namespace {

const char* const kTouchSlots[] = {"body_1", "body_2", "face_1", "ear_1", "ear_2", "tail_1"};

// A running scene with one idle cat; the tutorial has ended, so taps count as a player's.
Role* idleCat() {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    // Each tap stores the cat's numbers with a flush: keep the disk's sync out of the frame.
    if (std::filesystem::is_directory("/dev/shm")) setenv("CATGAME_TEST_TMP", "/dev/shm/catgame-bench", 0);
    testenv::freshStore("bench-cat");
    eng::FileUtils::getInstance()->setAssetRoot(CATGAME_ASSETS_DIR);
    broloFramework::SCREEN_SIZE = eng::Size(640, 960);
    RoleAttributeManager::getInstance()->setGuidenceEnd();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    director->tick();
    Role* cat = Role::create();
    cat->setPosition(320, 300);
    scene->addChild(cat);
    cat->playIdleAnimation();
    director->tick();
    return cat;
}

// Stops the scene and removes the run's save folder.
void finish() {
    eng::Director::getInstance()->reset();
    std::error_code ignored;
    std::filesystem::remove_all(eng::FileUtils::getInstance()->getWritablePath(), ignored);
}

eng::Vec2 middleOf(Role* cat, const char* slot) {
    eng::Rect box = cat->getRoleSpine()->getSlotBoundingBox(slot);
    return {box.getMidX(), box.getMidY()};
}

void BM_IdleCatFrame(benchmark::State& state) {
    idleCat();
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) director->tick();
    finish();
}
BENCHMARK(BM_IdleCatFrame)->Unit(benchmark::kMicrosecond);

void BM_TapFrame(benchmark::State& state) {
    Role* cat = idleCat();
    eng::Director* director = eng::Director::getInstance();
    const eng::Vec2 body = middleOf(cat, "body_1");
    for (auto _ : state) {
        eng::Touch touch(1, body);
        cat->handleTouchBegan(&touch, nullptr);
        cat->handleTouchEnded(&touch, nullptr);
        director->tick();
    }
    // Every tap raised the mood: keep the numbers of later runs where they started.
    RoleAttributeManager::getInstance()->setMood(60);
    finish();
}
BENCHMARK(BM_TapFrame)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    Role* cat = idleCat();
    // The tail is the last slot read: the whole list is walked.
    const eng::Vec2 tail = middleOf(cat, "tail_1") + eng::Vec2(-20, 0);
    bool hit = false;
    for (auto _ : state) {
        hit = cat->hitTest(tail);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit"] = hit ? 1 : 0;
    finish();
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kNanosecond);

// The reference for the hit test: the six slot boxes alone.
void BM_SixSlotBoxes(benchmark::State& state) {
    Role* cat = idleCat();
    eng::SkeletonAnimation* spine = cat->getRoleSpine();
    for (auto _ : state) {
        for (const char* slot : kTouchSlots) {
            eng::Rect box = spine->getSlotBoundingBox(slot);
            benchmark::DoNotOptimize(box);
        }
    }
    finish();
}
BENCHMARK(BM_SixSlotBoxes)->Unit(benchmark::kNanosecond);

}  // namespace
