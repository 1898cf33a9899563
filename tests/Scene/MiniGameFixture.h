#pragma once
// The overlay fixture's running scene, over the shipped mini-game layouts on a 640 x 960 screen.
#include <algorithm>
#include <string>
#include <vector>

#include "BroloFramework/Localization.h"
#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/ScreenGlobals.h"
#include "GameData/VirtualCurrencyManager.h"
#include "eng/Image.h"
#include "eng/TouchInput.h"
#include "eng/ui/TapHarness.h"
#include "BroloFramework/OverlayFixture.h"

namespace minigametest {

class MiniGameTest : public overlaytest::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        testsupport::setUpView({640, 960}, {640, 960});
        savedScreen_ = broloFramework::SCREEN_SIZE;
        broloFramework::SCREEN_SIZE = eng::Size(640, 960);
        // Its first construction replaces the search paths, so the fixture adds its own after it.
        broloFramework::Localization::getInstance();
        auto* files = eng::FileUtils::getInstance();
        files->addSearchPath("csb");
        files->addSearchPath("res-normal/csb");
        files->addSearchPath("res-normal");
    }
    void TearDown() override {
        EXPECT_EQ(ZBAdsManager::getInstance()->delegateCount(), 0u) << "an ads listener outlived its test";
        ZBAdsManager::getInstance()->clearDelegates();
        broloFramework::SCREEN_SIZE = savedScreen_;
        OverlayTest::TearDown();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    static void runFor(double seconds) { director()->runFor(seconds); }
    static void tick() { director()->tick(); }
    static bool tap(const std::string& name) { return eng::test::tapNode(name); }
    static VirtualCurrencyManager* purse() { return VirtualCurrencyManager::getInstance(); }
    // Taps a point of the node's own space.
    static void tapAt(const eng::Node* node, const eng::Vec2& point) {
        eng::input::tap(node->convertToWorldSpace(point));
        tick();
    }
    // A flat picture of that size in the file overlay.
    static void addPicture(const std::string& path, int width, int height) {
        const std::vector<unsigned char> pixels(static_cast<size_t>(width * height) * 4, 200);
        std::string png;
        if (eng::Image::encodePng(pixels.data(), width, height, false, png))
            eng::FileUtils::getInstance()->addOverlayFile(path, png);
    }
    static bool played(const std::vector<std::string>& sounds, const std::string& sound) {
        return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
    }

private:
    eng::Size savedScreen_;
};

}  // namespace minigametest
