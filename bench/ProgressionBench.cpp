// One frame of the achievement list: every shipped row's cell looping its timeline, with the currency
// display's five icons in flight above it.
#include <benchmark/benchmark.h>

#include "BroloFramework/Localization.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Progression/AchievementLayer.h"
#include "Progression/AchievementManager.h"
#include "Progression/VirtualCurrencyLayer.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Scene.h"
#include "support/TestProcess.h"

namespace {

void BM_AchievementListFrame(benchmark::State& state) {
    testsupport::resetProcess();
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
    testsupport::resetProcess();
}
BENCHMARK(BM_AchievementListFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
