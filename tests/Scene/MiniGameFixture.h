#pragma once
// The overlay fixture over the shipped mini-game layouts, checking that no ads listener outlives a test.
#include <string>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/OverlayFixture.h"

namespace minigametest {

class MiniGameTest : public overlaytest::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        auto* files = eng::FileUtils::getInstance();
        files->addSearchPath("csb");
        files->addSearchPath("res-normal");
    }
    void TearDown() override {
        EXPECT_EQ(ZBAdsManager::getInstance()->delegateCount(), 0u) << "an ads listener outlived its test";
        ZBAdsManager::getInstance()->clearDelegates();
        OverlayTest::TearDown();
    }

    // Taps a point of the node's own space.
    static void tapAt(const eng::Node* node, const eng::Vec2& point) {
        eng::input::tap(node->convertToWorldSpace(point));
        tick();
    }
};

}  // namespace minigametest
