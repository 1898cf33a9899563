// The courtyard on the shipped assets: a frame with the shipped plants, four friend cats wandering and the
// cat walking, with and without the depth sort and the conversation check; and a decoration frame while
// the living room glides.
#include <benchmark/benchmark.h>

#include "GameLaunch.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Courtyard/CourtyardScene.h"
#include "Courtyard/DecorateScene.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/TouchInput.h"

namespace {

using benchgame::finish;
using benchgame::frame;
using benchgame::kFrame;

template <class Layer>
Layer* open(Layer* layer) {
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    eng::Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < 150; ++i) frame();  // past the entrance walk
    return layer;
}

void courtyardFrames(benchmark::State& state, bool frameWork, bool standIns) {
    benchgame::launch("bench-courtyard", nullptr, standIns);
    CourtyardScene* yard = open(CourtyardScene::create(broloFramework::SceneType_LivingRoom));
    if (!yard) {
        state.SkipWithError("the courtyard did not open");
        finish();
        return;
    }
    yard->setFrameWorkEnabled(frameWork);
    bool right = true;
    for (auto _ : state) {
        // Keep the cat walking from one side of the yard to the other.
        if (yard->getRoleNode()->getNumberOfRunningActions() == 0) {
            yard->doWalkAnimation(eng::Vec2(right ? 600.0f : 40.0f, 500));
            right = !right;
        }
        frame();
    }
    finish();
}

// Argument 0: pictures the assets lack are searched for each time they are asked; 1: the runner's stand-ins.
void BM_CourtyardFrame(benchmark::State& state) { courtyardFrames(state, true, state.range(0) == 1); }
BENCHMARK(BM_CourtyardFrame)->ArgName("standIns")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CourtyardFrameWithoutSortOrTalk(benchmark::State& state) { courtyardFrames(state, false, true); }
BENCHMARK(BM_CourtyardFrameWithoutSortOrTalk)->Unit(benchmark::kMicrosecond);

// A decoration frame while the living room glides, a new flick whenever the glide ends; stand-ins as above.
void BM_DecorationGlideFrame(benchmark::State& state) {
    benchgame::launch("bench-courtyard", nullptr, state.range(0) == 1);
    DecorateScene* scene = open(DecorateScene::create(broloFramework::SceneType_LivingRoom));
    if (!scene) {
        state.SkipWithError("the decoration did not open");
        finish();
        return;
    }
    bool left = true;
    auto flick = [&left] {
        const float from = left ? 500.0f : 100.0f;
        const float step = left ? -40.0f : 40.0f;
        eng::input::touchBegin(0, from, 500);
        for (int i = 1; i <= 6; ++i) {
            plat::Clock::advance(kFrame);
            eng::input::touchMove(0, from + step * static_cast<float>(i), 500);
        }
        eng::input::touchEnd(0, from + step * 6, 500);
        left = !left;
    };
    flick();
    const int glide = benchgame::framesAGlide();
    int framesGliding = 0;
    for (auto _ : state) {
        if (framesGliding == glide) {
            state.PauseTiming();
            flick();
            framesGliding = 0;
            state.ResumeTiming();
        }
        frame();
        ++framesGliding;
    }
    finish();
}
BENCHMARK(BM_DecorationGlideFrame)->ArgName("standIns")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
