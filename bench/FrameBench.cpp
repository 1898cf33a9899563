// A whole frame: Director::tick over a scene of sprites, labels and nested layers, a share of them moving,
// with keyed timers. Screen benchmarks quote this as "a frame".
#include <benchmark/benchmark.h>

#include <string>

#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "eng/Scheduler.h"
#include "eng/Sprite.h"
#include "eng/ui/Text.h"

namespace {

// Groups of ten under nested layers: six sprites, three labels and a layer holding them; one node in five
// runs an action, and 1,000 keyed timers tick on the first layers.
eng::Scene* buildScene(int nodes) {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    director->tick();
    int made = 0;
    eng::Node* outer = nullptr;
    while (made < nodes) {
        if (made % 100 == 0) {
            outer = eng::Layer::create();
            outer->setPosition(static_cast<float>(made % 640), static_cast<float>(made % 960));
            scene->addChild(outer, made % 7);
            ++made;
        }
        eng::Node* group = eng::Layer::create();
        group->setPosition(10, 20);
        outer->addChild(group);
        ++made;
        for (int k = 0; k < 9 && made < nodes; ++k, ++made) {
            eng::Node* child = k < 6 ? static_cast<eng::Node*>(eng::Sprite::create())
                                     : eng::ui::Text::create("label " + std::to_string(made), "", 24);
            child->setName(k < 6 ? "sprite" : "label");
            child->setPosition(static_cast<float>(k * 12), static_cast<float>(k * 7));
            child->setRotation(static_cast<float>(k * 5));
            group->addChild(child, k % 3 - 1);
            if (made % 5 == 0)
                child->runAction(eng::RepeatForever::create(
                    eng::Sequence::create(eng::MoveBy::create(0.7f, eng::Vec2(10, 5)), eng::MoveBy::create(0.7f, eng::Vec2(-10, -5)))));
        }
    }
    eng::Scheduler* scheduler = director->getScheduler();
    for (int k = 0; k < 1000; ++k) {
        eng::Node* target = scene->getChildren().at(static_cast<size_t>(k) % scene->getChildren().size());
        scheduler->schedule([](float) {}, target, k % 2 ? 1.0f : 0.0f, false, "KEY_TIMER_" + std::to_string(k));
    }
    return scene;
}

void BM_DirectorTickFrame(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    buildScene(static_cast<int>(state.range(0)));
    for (auto _ : state) director->tick(1.0f / 60);
    state.counters["ns_per_node"] = benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    director->reset();
}
BENCHMARK(BM_DirectorTickFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The drawing share of that frame: the scene visited into the renderer's records.
void BM_DrawPass(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    buildScene(static_cast<int>(state.range(0)));
    director->tick(1.0f / 60);
    for (auto _ : state) director->render();
    state.counters["ns_per_node"] = benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    director->reset();
}
BENCHMARK(BM_DrawPass)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
