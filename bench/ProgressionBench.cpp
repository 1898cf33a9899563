// One frame of the achievement list: every shipped row's cell looping its timeline, with the currency
// display's five icons in flight above it.
#include <benchmark/benchmark.h>

#include "BroloFramework/Localization.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Progression/AchievementLayer.h"
#include "Progression/AchievementManager.h"
#include "Common/VirtualCurrencyLayer.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Scene.h"
#include "support/TestProcess.h"

namespace {

// Argument 0: pictures the assets lack are searched for each time they are asked; 1: the runner's stand-ins.
void BM_AchievementListFrame(benchmark::State& state) {
    testsupport::resetProcess();
    eng::Image::setStandInForMissing(state.range(0) == 1);
    broloFramework::SCREEN_SIZE = eng::Size(640, 960);
    broloFramework::Localization::getInstance();
    eng::FileUtils::getInstance()->addSearchPath("res-normal/csb");
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(eng::Scene::create());
    director->tick();
    VirtualCurrencyLayer* display = VirtualCurrencyLayer::create();
    director->getRunningScene()->addChild(display);
    AchievementLayer::show();
    director->runFor(0.5);
    const size_t cells = AchievementManager::getInstance()->getAllAchievementInfo().size();
    int frame = 0;
    for (auto _ : state) {
        // A new flight every 1.9 s of frames, so icons are always in the air.
        if (frame++ % 114 == 0) display->addVirtualCurrencyWithAction(60, kCurrencyGold, {320, 480}, true);
        director->tick();
    }
    state.counters["cells"] = static_cast<double>(cells);
    eng::Image::setStandInForMissing(false);
    testsupport::resetProcess();
}
BENCHMARK(BM_AchievementListFrame)->ArgName("standIns")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
