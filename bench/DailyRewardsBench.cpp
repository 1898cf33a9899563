// One frame of the fortune wheel while it spins: the eased rotation, both countdowns, the wheel's
// coin display with five icons in flight.
#include <benchmark/benchmark.h>

#include "BroloFramework/Localization.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Progression/FortuneWheel.h"
#include "Progression/GetTipNode.h"
#include "Common/VirtualCurrencyLayer.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"
#include "support/TestProcess.h"

namespace {

// Argument 0: pictures the assets lack are searched for each time they are asked; 1: the runner's stand-ins.
void BM_FortuneWheelSpinFrame(benchmark::State& state) {
    testsupport::resetProcess();
    eng::Image::setStandInForMissing(state.range(0) == 1);
    broloFramework::SCREEN_SIZE = eng::Size(640, 960);
    broloFramework::Localization::getInstance();
    eng::FileUtils::getInstance()->addSearchPath("res-normal/csb");
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(eng::Scene::create());
    director->tick();
    // A free spin taken a minute ago and a video wait running, so both countdowns tick.
    const long long now = testsupport::kStartSeconds;
    eng::UserDefault::getInstance()->setStringForKey("key_timer", std::to_string(now - 60));
    eng::UserDefault::getInstance()->setStringForKey("KEY_VIDEO_TIME", std::to_string(now - 10));
    FortuneWheel::show(nullptr);
    director->runFor(0.5);
    FortuneWheel* wheel = nullptr;
    for (eng::Node* child : director->getRunningScene()->getChildren())
        if (auto* found = dynamic_cast<FortuneWheel*>(child)) wheel = found;
    auto* display = wheel ? broloFramework::findViewByName<VirtualCurrencyLayer*>(wheel, VirtualCurrencyLayer::kCommonName)
                          : nullptr;
    int frame = 0;
    for (auto _ : state) {
        // A new spin every 5 s of frames, so the wheel is always turning; the prize popups are cleared.
        if (frame++ % 300 == 0 && wheel) {
            for (eng::Node* child : director->getRunningScene()->getChildren())
                if (auto* tip = dynamic_cast<GetTipNode*>(child)) tip->removeFromParent();
            wheel->stopAllActions();
            wheel->startWheel(FortuneWheel::drawSlot());
            if (display) display->addVirtualCurrencyWithAction(60, kCurrencyGold, {320, 480}, true);
        }
        director->tick();
    }
    eng::Image::setStandInForMissing(false);
    testsupport::resetProcess();
}
BENCHMARK(BM_FortuneWheelSpinFrame)->ArgName("standIns")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
