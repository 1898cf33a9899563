/*
 * Drives the launch delegate through start-up, the choice of resolution type and the switch to
 * background and back. The results are read from the engine's singletons and from the globals in
 * broloFramework, which outlive a single app object. The frame size has to be in place before the
 * app is called, because the screen globals are computed from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BroloFramework/LaunchDelegate.h"
#include "BroloFramework/ScreenGlobals.h"
#include "support/EngineFixture.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/GLView.h"
#include "eng/UserDefault.h"

namespace bf = broloFramework;

namespace {

// Supplies the design size, 640 by 960, and the HD switch; the behaviour under test comes from the
// base class.
class TestApp : public bf::LaunchDelegate {
public:
    explicit TestApp(bool hd = false) : hd_(hd) {}
    eng::Size initDesignSize() override { return {640, 960}; }
    bool isEnableHDDisplay() override { return hd_; }

private:
    bool hd_;
};

class LaunchDelegateTest : public testsupport::EngineTest {
protected:
    // Installs a view of the given size in the Director, so the app finds one there and measures
    // that frame.
    static void useFrame(float w, float h) {
        eng::GLView* view = eng::GLView::create("device");
        view->setFrameSize(w, h);
        eng::Director::getInstance()->setOpenGLView(view);
    }
};

TEST_F(LaunchDelegateTest, LaunchCreatesTheViewAndComputesTheGlobals) {
    eng::GLView::setDefaultFrameSize({1080, 1920});
    TestApp app;
    app.initGLContextAttrs();
    EXPECT_EQ(eng::GLView::getGLContextAttrs(), (eng::GLContextAttrs{8, 8, 8, 8, 24, 8}));
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "broloGL");
    EXPECT_DOUBLE_EQ(eng::Director::getInstance()->getAnimationInterval(), 1.0 / 60);
    // The design width of 640 is kept and the height follows the frame: 1920 * 640 / 1080 =
    // 1137.78.
    EXPECT_NEAR(bf::SCREEN_SIZE.height, 1137.78, 0.01);
    EXPECT_NEAR(view->getDesignResolutionSize().height, 1137.78, 0.01);
    EXPECT_EQ(view->getResolutionPolicy(), eng::ResolutionPolicy::NO_BORDER);
    EXPECT_FALSE(eng::FileUtils::getInstance()->getSearchPaths().empty()) << "the string table set the folders";
}

TEST_F(LaunchDelegateTest, AnExistingViewIsKept) {
    useFrame(2436, 1125);
    eng::GLView* existing = eng::Director::getInstance()->getOpenGLView();
    TestApp app;
    app.applicationDidFinishLaunching();
    EXPECT_EQ(eng::Director::getInstance()->getOpenGLView(), existing);
    EXPECT_TRUE(bf::IPHONE_X);
    // On this wide frame the height of 960 is kept and the width grows instead: 2436 * 960 / 1125
    // = 2078.72.
    EXPECT_NEAR(bf::SCREEN_SIZE.width, 2078.72, 0.01);
    EXPECT_NEAR(bf::SCREEN_SIZE.height, 960, 0.01);
}

TEST_F(LaunchDelegateTest, HighDefinitionOnlyOnPlatformFive) {
    struct Case {
        eng::Application::Platform platform;
        float frameW, frameH;
        int before, after;
    };
    // A large iPad frame raises the type from 0 to 1, a smaller one leaves the earlier value as it
    // was, and Android resets it to 0 even with the HD switch on and a large frame.
    const Case cases[] = {
        {eng::Application::Platform::OS_IPAD, 1536, 2048, 0, 1},
        {eng::Application::Platform::OS_IPAD, 1080, 1920, 1, 1},
        {eng::Application::Platform::OS_IPAD, 1080, 1920, 0, 0},
        {eng::Application::Platform::OS_ANDROID, 1536, 2048, 1, 0},
    };
    for (const auto& c : cases) {
        eng::Application::setDeviceTargetPlatform(c.platform);
        useFrame(c.frameW, c.frameH);
        // The type is a global that carries over between cases, and the outcome can depend on it,
        // so each case sets its own start value.
        bf::RESOLUTION_TYPE = c.before;
        TestApp app(true);
        app._initialBroloResolution();
        EXPECT_EQ(bf::RESOLUTION_TYPE, c.after) << c.frameW << " platform " << static_cast<int>(c.platform);
    }
}

TEST_F(LaunchDelegateTest, BackgroundPausesMusicFirstAndForegroundResumesEffectsFirst) {
    auto* audio = eng::SimpleAudioEngine::getInstance();
    audio->clearCalls();
    TestApp app;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    // One list spans both transitions, so it checks the order within each as well as the calls
    // themselves.
    EXPECT_EQ(audio->calls(), (std::vector<std::string>{"pauseBackgroundMusic", "pauseAllEffects", "resumeAllEffects",
                                                         "resumeBackgroundMusic"}));
}

}  // namespace
