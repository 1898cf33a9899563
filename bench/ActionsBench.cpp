// The action manager with 10,000 running actions: one frame's action pass.
#include <benchmark/benchmark.h>

#include "eng/ActionManager.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Easing.h"
#include "eng/Scene.h"

namespace {

void BM_ActionPass(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    director->tick();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        eng::Node* node = eng::Node::create();
        scene->addChild(node);
        // A mix of what screens run: pulses, eased moves and fades.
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
    eng::ActionManager* actions = director->getActionManager();
    for (auto _ : state) actions->update(1.0f / 60);
    state.counters["actions"] = static_cast<double>(actions->getNumberOfRunningActions());
    director->reset();
}
BENCHMARK(BM_ActionPass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
