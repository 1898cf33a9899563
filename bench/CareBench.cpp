// The food store: opening it over the shipped stores (every page and card built), one frame of the open
// store with every card looping its "default" timeline, and one purchase (paid, stocked and counted on disk).
#include <benchmark/benchmark.h>

#include "BroloFramework/Localization.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Care/FoodShop.h"
#include "GameData/VirtualCurrencyManager.h"
#include "BroloFramework/Utils/ViewFinder.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Scene.h"
#include "eng/ui/TapHarness.h"
#include "support/TestProcess.h"

namespace {

eng::Director* startScene(bool standIns = true) {
    testsupport::resetProcess();
    broloFramework::SCREEN_SIZE = eng::Size(640, 960);
    broloFramework::Localization::getInstance();
    eng::FileUtils::getInstance()->addSearchPath("res-normal/csb");
    // Pictures load as the runner's stand-ins, so each is looked up once, as shipped art would be.
    eng::Image::setStandInForMissing(standIns);
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(eng::Scene::create());
    director->tick();
    return director;
}

void BM_FoodStoreOpen(benchmark::State& state) {
    eng::Director* director = startScene();
    // The first opening reads the tables and layouts once, as the game's first visit does.
    FoodShop::show(1, 100);
    for (auto _ : state) {
        // The last store goes with a frame, as it would on the phone, so closed stores do not pile up.
        state.PauseTiming();
        eng::Node* open = nullptr;
        for (eng::Node* child : director->getRunningScene()->getChildren())
            if (dynamic_cast<FoodShop*>(child)) open = child;
        if (open) open->removeFromParent();
        director->tick();
        state.ResumeTiming();
        FoodShop::show(1, 100);
    }
    testsupport::resetProcess();
}
BENCHMARK(BM_FoodStoreOpen)->Unit(benchmark::kMicrosecond);

// Argument 0: pictures the assets lack are searched for each time they are asked; 1: the runner's stand-ins.
void BM_FoodStoreFrame(benchmark::State& state) {
    eng::Director* director = startScene(state.range(0) == 1);
    FoodShop::show(1, 100);
    director->runFor(0.5);
    for (auto _ : state) director->tick();
    eng::Image::setStandInForMissing(false);
    testsupport::resetProcess();
}
BENCHMARK(BM_FoodStoreFrame)->ArgName("standIns")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FoodStoreBuy(benchmark::State& state) {
    eng::Director* director = startScene();
    VirtualCurrencyManager::getInstance()->setGoldValue(1000000000);
    FoodShop::show(1, 100);
    director->runFor(0.5);
    eng::Node* buy = broloFramework::findViewByName<eng::Node*>(
        eng::test::findInRunningScene("food_20101"), "btn_buy");
    if (!buy) state.SkipWithError("no buy button on food 20101");
    for (auto _ : state) {
        if (!eng::test::tapNode(buy)) state.SkipWithError("the buy button took no tap");
    }
    testsupport::resetProcess();
}
BENCHMARK(BM_FoodStoreBuy)->Unit(benchmark::kMicrosecond);

}  // namespace
