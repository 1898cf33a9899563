#pragma once
// A running 640 x 960 scene over the shipped layouts, with small tables of the care screens in
// place and the sounds recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BroloFramework/Localization.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Progression/ProgressionRoutes.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"
#include "eng/ui/TapHarness.h"
#include "support/EngineFixture.h"
#include "support/ManagerTestEnv.h"

namespace caretest {

class CareTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::setUpView({640, 960}, {640, 960});
        broloFramework::SCREEN_SIZE = eng::Size(640, 960);
        // Missing pictures load as stand-ins, as in the runner, so sprites and tools have areas.
        eng::Image::setStandInForMissing(true);
        addTables();
        // Built first: building the string table resets the search paths.
        broloFramework::Localization::getInstance();
        eng::FileUtils::getInstance()->addSearchPath("res-normal/csb");
        progression::resetRoutes();
        ZBAudioUtil::getInstance()->openAllAudio();
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        tick();
        eng::SimpleAudioEngine::getInstance()->clearCalls();
    }
    void TearDown() override {
        EngineTest::TearDown();
        progression::resetRoutes();
    }
    virtual void addTables() {}

    static eng::Scene* scene() { return eng::Director::getInstance()->getRunningScene(); }
    static void tick(int frames = 1) { eng::Director::getInstance()->runFrames(frames, 1.0f / 60); }
    static void runFor(double seconds) { eng::Director::getInstance()->runFor(seconds); }
    static bool tap(const std::string& name) { return eng::test::tapNode(name); }
    static VirtualCurrencyManager* purse() { return VirtualCurrencyManager::getInstance(); }
    static void setPurse(int coins, int diamonds) {
        purse()->setGoldValue(coins);
        purse()->setDiamondValue(diamonds);
    }
    static void setStored(const char* key, int value) {
        eng::UserDefault::getInstance()->setIntegerForKey(key, value);
        eng::UserDefault::getInstance()->flush();
    }
    template <class T>
    static std::vector<T*> onStage() {
        std::vector<T*> found;
        for (eng::Node* child : scene()->getChildren())
            if (auto* popup = dynamic_cast<T*>(child)) found.push_back(popup);
        return found;
    }
    template <class T>
    static T find(const std::string& name) {
        return dynamic_cast<T>(eng::test::findInRunningScene(name));
    }
    // The effects played since the last call, in order.
    static std::vector<std::string> effects() {
        std::vector<std::string> played;
        for (const std::string& call : eng::SimpleAudioEngine::getInstance()->calls()) {
            const std::string prefix = "playEffect ";
            if (call.rfind(prefix, 0) != 0) continue;
            played.push_back(call.substr(prefix.size(), call.find(' ', prefix.size()) - prefix.size()));
        }
        eng::SimpleAudioEngine::getInstance()->clearCalls();
        return played;
    }
    static bool played(const std::vector<std::string>& sounds, const std::string& sound) {
        return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
    }
};

}  // namespace caretest
