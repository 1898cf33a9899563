#pragma once
// A running scene over the shipped layout documents, with the overlays and sounds reset.
#include <algorithm>
#include <string>
#include <vector>

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Scene.h"
#include "support/EngineFixture.h"

namespace overlaytest {

class OverlayTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::FileUtils::getInstance()->addSearchPath("res-normal/csb");
        ZBAudioUtil::getInstance()->openAllAudio();
        runScene();
        eng::SimpleAudioEngine::getInstance()->clearCalls();
    }
    eng::Scene* runScene() {
        eng::Scene* scene = eng::Scene::create();
        auto* director = eng::Director::getInstance();
        if (director->getRunningScene()) director->replaceScene(scene);
        else director->runWithScene(scene);
        director->tick();
        return scene;
    }
    static eng::Scene* scene() { return eng::Director::getInstance()->getRunningScene(); }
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
};

}  // namespace overlaytest
