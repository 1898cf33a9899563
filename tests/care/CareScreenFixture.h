/*
 * Brings up a running scene on a 640 x 960 view before each test and gives tests short static
 * helpers to advance frames, tap nodes by name and look up what is on stage. The helpers go
 * through the engine's singletons and hold no state of their own, so they depend on SetUp having
 * run a scene first. Sounds are read from the audio engine's list of calls, which SetUp empties as
 * its last step and effects() empties on each read.
 */
#pragma once
// The cat's own screens over the shipped layouts and tables: a running 640 x 960 scene, stand-in
// pictures for the missing art, and the sounds recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BroloFramework/Localization.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"
#include "eng/ui/TapHarness.h"
#include "support/EngineFixture.h"

namespace caretest {

class CareScreenTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::setUpView({640, 960}, {640, 960});
        broloFramework::SCREEN_SIZE = eng::Size(640, 960);
        eng::Image::setStandInForMissing(true);
        // Built first: building the string table resets the search paths.
        broloFramework::Localization::getInstance();
        eng::FileUtils::getInstance()->addSearchPath("res-normal/csb");
        ZBAudioUtil::getInstance()->openAllAudio();
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        tick();
        // Comes last so that sounds from loading and from the first frame don't turn up in a
        // test's first effects().
        eng::SimpleAudioEngine::getInstance()->clearCalls();
    }

    static eng::Scene* scene() { return eng::Director::getInstance()->getRunningScene(); }
    static void tick(int frames = 1) { eng::Director::getInstance()->runFrames(frames, 1.0f / 60); }
    static void runFor(double seconds) { eng::Director::getInstance()->runFor(seconds); }
    static bool tap(const std::string& name) { return eng::test::tapNode(name); }
    static std::string stored(const char* key) { return eng::UserDefault::getInstance()->getStringForKey(key, ""); }
    template <class T>
    static std::vector<T*> onStage() {
        // Looks at the scene's direct children only; a T nested deeper is not found.
        std::vector<T*> found;
        for (eng::Node* child : scene()->getChildren())
            if (auto* popup = dynamic_cast<T*>(child)) found.push_back(popup);
        return found;
    }
    template <class T>
    static T find(const std::string& name) {
        // T is a pointer type here, unlike in onStage; a node of another type comes back as null.
        return dynamic_cast<T>(eng::test::findInRunningScene(name));
    }
    // The effects played since the last call, in order.
    static std::vector<std::string> effects() {
        std::vector<std::string> played;
        const std::string prefix = "playEffect ";
        for (const std::string& call : eng::SimpleAudioEngine::getInstance()->calls()) {
            if (call.rfind(prefix, 0) != 0) continue;
            // "playEffect a.mp3 0" gives "a.mp3": the prefix is 11 long and the next space is at
            // 16, so 5 characters are taken. With no further space the count is huge and substr
            // stops at the end.
            played.push_back(call.substr(prefix.size(), call.find(' ', prefix.size()) - prefix.size()));
        }
        eng::SimpleAudioEngine::getInstance()->clearCalls();
        return played;
    }
};

}  // namespace caretest
