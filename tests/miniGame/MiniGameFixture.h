/*
 * Puts an empty scene on stage at the mini-game's screen size and lets tests tap nodes by name,
 * advance time and read back the sounds played. Setup runs the base fixture first, then fixes the
 * screen size and search paths, and starts the scene last. The screen size, overlays, ads
 * listeners and sound record are shared by the whole process, so teardown puts back or empties
 * what would leak into the next test. Effects are read by draining the sound record, so each read
 * covers what happened since the one before.
 */
#pragma once
// A running scene over the shipped mini-game layouts on a 640 x 960 screen, with sounds recorded.
#include <algorithm>
#include <string>
#include <vector>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/VirtualCurrencyManager.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Scene.h"
#include "eng/ui/TapHarness.h"
#include "support/EngineFixture.h"

namespace minigametest {

class MiniGameTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::setUpView({640, 960}, {640, 960});
        savedScreen_ = broloFramework::SCREEN_SIZE;
        broloFramework::SCREEN_SIZE = eng::Size(640, 960);
        GameUtils::resetOverlays();
        auto* files = eng::FileUtils::getInstance();
        files->addSearchPath("res-normal/csb");
        files->addSearchPath("res-normal");
        ZBAudioUtil::getInstance()->openAllAudio();
        auto* director = eng::Director::getInstance();
        director->runWithScene(eng::Scene::create());
        director->tick();
        // Comes after the first tick, so sounds from starting the scene do not count as the test's
        // own.
        eng::SimpleAudioEngine::getInstance()->clearCalls();
    }
    void TearDown() override {
        EXPECT_EQ(ZBAdsManager::getInstance()->delegateCount(), 0u) << "an ads listener outlived its test";
        // Clears after the check, so one leaked listener fails its own test and not the following
        // ones as well.
        ZBAdsManager::getInstance()->clearDelegates();
        GameUtils::resetOverlays();
        broloFramework::SCREEN_SIZE = savedScreen_;
        EngineTest::TearDown();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    static eng::Scene* scene() { return director()->getRunningScene(); }
    static void runFor(double seconds) { director()->runFor(seconds); }
    static void tick() { director()->tick(); }
    static bool tap(const std::string& name) { return eng::test::tapNode(name); }
    static VirtualCurrencyManager* purse() { return VirtualCurrencyManager::getInstance(); }

    // The effects played since the last call, in order.
    static std::vector<std::string> effects() {
        std::vector<std::string> played;
        for (const std::string& call : eng::SimpleAudioEngine::getInstance()->calls()) {
            const std::string prefix = "playEffect ";
            if (call.rfind(prefix, 0) != 0) continue;
            // Cuts out the name between the prefix and the next space: in "playEffect x.mp3 0" the
            // prefix is 11 long and the space is at 16, which leaves 5 characters. With no further
            // space the length is huge and substr stops at the end.
            played.push_back(call.substr(prefix.size(), call.find(' ', prefix.size()) - prefix.size()));
        }
        eng::SimpleAudioEngine::getInstance()->clearCalls();
        return played;
    }
    static bool played(const std::vector<std::string>& sounds, const std::string& sound) {
        return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
    }

private:
    eng::Size savedScreen_;
};

}  // namespace minigametest
