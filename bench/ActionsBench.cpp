// The action manager with 10,000 running actions: one frame's action pass.
#include <benchmark/benchmark.h>

#include <string>

#include "eng/ActionManager.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Easing.h"
#include "eng/Scene.h"
#include "eng/Scheduler.h"

namespace {

// A mix of what screens run: pulses, eased moves and fades, one running action on each of `count` nodes.
eng::Scene* sceneWithRunningActions(int count) {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    director->tick();
    for (int i = 0; i < count; ++i) {
        eng::Node* node = eng::Node::create();
        scene->addChild(node);
        switch (i % 3) {
            case 0:
                node->runAction(eng::RepeatForever::create(
                    eng::Sequence::create(eng::ScaleTo::create(1, 1.3f), eng::ScaleTo::create(1, 1.0f))));
                break;
            case 1:
                node->runAction(eng::RepeatForever::create(
                    eng::EaseInOut::create(eng::MoveBy::create(0.7f, eng::Vec2(10, 5)), 2)));
                break;
            default:
                node->runAction(eng::RepeatForever::create(eng::Sequence::create(
                    eng::FadeTo::create(0.5f, 40), eng::FadeTo::create(0.5f, 255), eng::DelayTime::create(0.2f))));
                break;
        }
    }
    return scene;
}

void BM_ActionPass(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    sceneWithRunningActions(static_cast<int>(state.range(0)));
    eng::ActionManager* actions = director->getActionManager();
    for (auto _ : state) actions->update(1.0f / 60);
    state.counters["actions"] = static_cast<double>(actions->getNumberOfRunningActions());
    director->reset();
}
BENCHMARK(BM_ActionPass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The engine's own timed work in one frame: the action pass with 10,000 actions, then 1,000 keyed
// timers on the first hundred nodes, every-tick and 1 s ones mixed.
void BM_ActionsAndTimersFrame(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = sceneWithRunningActions(10000);
    eng::Scheduler* scheduler = director->getScheduler();
    long fired = 0;
    for (int k = 0; k < 1000; ++k)
        scheduler->schedule([&fired](float) { ++fired; }, scene->getChildren().at(static_cast<size_t>(k % 100)),
                            k % 2 ? 1.0f : 0.0f, false, "KEY_TIMER_" + std::to_string(k));
    eng::ActionManager* actions = director->getActionManager();
    for (auto _ : state) {
        actions->update(1.0f / 60);
        scheduler->update(1.0f / 60);
    }
    benchmark::DoNotOptimize(fired);
    director->reset();
}
BENCHMARK(BM_ActionsAndTimersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
