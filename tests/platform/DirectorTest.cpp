/*
 * Tests the frame loop from view setup to application shutdown. Scenes are handed to the director,
 * which only queues them; the next tick makes the switch, so the tests tick before they look at
 * the running scene. Recording scenes, nodes and callbacks append to string vectors, and comparing
 * those vectors proves the order of lifecycle calls and of the phases inside a tick. Other tests
 * cover screen sizes, off-thread compositing, pausing, the link between frame time and wall clock,
 * and the release of everything a replaced scene held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/ActionManager.h"
#include "eng/Actions.h"
#include "eng/Application.h"
#include "eng/AudioEngine.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Entry.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/GLView.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/RenderTexture.h"
#include "eng/Scene.h"
#include "eng/Scheduler.h"
#include "eng/Sprite.h"
#include "support/EngineFixture.h"

namespace {

using eng::Director;
using eng::Size;
using eng::Vec2;

class DirectorTest : public testsupport::EngineTest {
protected:
    // Outlives the scenes, which the fixture ends after the test body.
    std::vector<std::string> events;
};

// The framework's screen adaptation: SCREEN_SIZE = frame / the smaller frame-to-design ratio.
Size screenSizeFor(const Size& frame, const Size& design) {
    // Dividing by the smaller ratio keeps the whole design area on screen and extends the other
    // side. For a 1536x2048 frame and a 640x960 design the ratios are 2.4 and 2.133, so the result
    // is 720x960.
    const float rx = frame.width / design.width, ry = frame.height / design.height;
    const float scale = rx > ry ? ry : rx;
    return Size(frame.width / scale, frame.height / scale);
}

TEST_F(DirectorTest, VisibleSizeEqualsTheScreenSizeForEveryFrame) {
    struct Case { Size frame, screen; };
    const Case kCases[] = {
        {{640, 960}, {640, 960}},
        {{1080, 1920}, {640, 1137.78f}},
        {{1536, 2048}, {720, 960}},
        {{1125, 2436}, {640, 1385.81f}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.frame.width);
        Size screen = screenSizeFor(c.frame, Size(640, 960));
        EXPECT_TRUE(screen.equals(c.screen, 0.01f));
        // The design size passed here already has the proportions of the frame, so nothing is
        // cropped: visible size and window size agree and the origin stays at zero, within float
        // error.
        testsupport::setUpView(c.frame, screen);
        Director* d = Director::getInstance();
        EXPECT_TRUE(d->getVisibleSize().equals(screen));
        EXPECT_TRUE(d->getWinSize().equals(screen));
        EXPECT_TRUE(d->getVisibleOrigin().equals(Vec2::ZERO, 1e-3f));
        EXPECT_FLOAT_EQ(d->getContentScaleFactor(), 1.0f);
    }
}

TEST_F(DirectorTest, NoBorderPolicyCropsTheLongerSide) {
    struct Case { Size frame; Size visible; Vec2 origin; };
    // This policy scales by the larger ratio. For 1080x1920 the ratios are 1.6875 and 2, so 540 of
    // the 640 design units fit across and the origin moves in by half the remaining 100, which is
    // 50. In the second case the height is cropped instead: (960 - 853.33) / 2 = 53.33.
    const Case kCases[] = {
        {{1080, 1920}, {540, 960}, {50, 0}},       // scale 2
        {{1536, 2048}, {640, 853.33f}, {0, 53.33f}},  // scale 2.4
    };
    for (const auto& c : kCases) {
        testsupport::setUpView(c.frame, Size(640, 960));
        Director* d = Director::getInstance();
        EXPECT_TRUE(d->getVisibleSize().equals(c.visible, 0.01f));
        EXPECT_TRUE(d->getVisibleOrigin().equals(c.origin, 0.01f));
        EXPECT_EQ(d->getWinSize(), Size(640, 960));
    }
}

// Logs each lifecycle call under the scene's name, after the base class has done its work. The
// vector is not owned and must outlive the scene, since exit and cleanup entries may come late.
struct RecordingScene : eng::Scene {
    std::vector<std::string>* events = nullptr;
    static RecordingScene* make(const std::string& name, std::vector<std::string>* events) {
        auto* scene = new RecordingScene();
        scene->init();
        scene->setName(name);
        // Set before the scene is handed out, because every override dereferences the pointer
        // unchecked.
        scene->events = events;
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        eng::Scene::onEnter();
        events->push_back(getName() + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        eng::Scene::onEnterTransitionDidFinish();
        events->push_back(getName() + ".enterDone");
    }
    void onExitTransitionDidStart() override {
        eng::Scene::onExitTransitionDidStart();
        events->push_back(getName() + ".exitStart");
    }
    void onExit() override {
        eng::Scene::onExit();
        events->push_back(getName() + ".exit");
    }
    void cleanup() override {
        eng::Scene::cleanup();
        events->push_back(getName() + ".cleanup");
    }
};

TEST_F(DirectorTest, PushThenPopRunsTheLifecycleAndResumesTimers) {
    Director* d = Director::getInstance();
    auto* house = RecordingScene::make("house", &events);
    int requests = 0;
    // The period is longer than either stretch for which the house runs, so the timer can fire
    // only if the time counted before the push survives it.
    house->schedule([&](float) { ++requests; }, 60.0f, "request");
    d->runWithScene(house);
    EXPECT_EQ(d->getRunningScene(), nullptr);  // switches at the next tick
    d->tick();
    EXPECT_EQ(events, (std::vector<std::string>{"house.enter", "house.enterDone"}));

    d->runFor(30);
    events.clear();
    // A push keeps the covered scene for later, so the house exits without a cleanup entry and its
    // timer stays registered.
    d->pushScene(RecordingScene::make("shop", &events));
    EXPECT_EQ(d->getRunningScene(), house);
    d->tick();
    EXPECT_EQ(events, (std::vector<std::string>{"house.exitStart", "house.exit", "shop.enter", "shop.enterDone"}));

    d->runFor(120);
    EXPECT_EQ(requests, 0);  // held while the shop is on top
    events.clear();
    d->popScene();
    d->tick();
    // The popped shop is gone for good and gets its cleanup before the house enters again.
    EXPECT_EQ(events, (std::vector<std::string>{"shop.exitStart", "shop.exit", "shop.cleanup", "house.enter",
                                                "house.enterDone"}));
    d->runFor(30);
    // 30 s before the push and 30 s after the pop add up to the 60 s period. Counting the 120 s
    // under the shop would have fired it earlier, and starting afresh would leave it at zero.
    EXPECT_EQ(requests, 1);

    // Emptied first so that the message found below must come from this pop. Popping the last
    // scene is refused with a log entry, and the house keeps running.
    eng::clearLog();
    d->popScene();
    d->tick();
    EXPECT_EQ(d->getRunningScene(), house);
    EXPECT_TRUE(eng::logContains("popScene"));
}

TEST_F(DirectorTest, ReplaceCleansUpTheOldScene) {
    Director* d = Director::getInstance();
    d->runWithScene(RecordingScene::make("logo", &events));
    d->tick();
    events.clear();
    d->replaceScene(RecordingScene::make("loading", &events));
    d->tick();
    EXPECT_EQ(events, (std::vector<std::string>{"logo.exitStart", "logo.exit", "logo.cleanup", "loading.enter",
                                                "loading.enterDone"}));
    // The new scene takes the old one's place on the stack instead of lying on top of it.
    EXPECT_EQ(d->getSceneStackSize(), 1u);
}

// Marks the per-frame update phase; order must be set before the node is scheduled.
struct UpdatingNode : eng::Node {
    std::vector<std::string>* order = nullptr;
    void update(float) override { order->push_back("update"); }
};

TEST_F(DirectorTest, TickRunsInputActionsUpdatesTimersQueueSwitchThenDrains) {
    Director* d = Director::getInstance();
    d->runWithScene(eng::Scene::create());
    d->tick();
    std::vector<std::string> order;
    auto* node = new UpdatingNode();
    node->order = &order;
    node->autorelease();
    d->getRunningScene()->addChild(node);
    node->scheduleUpdate();
    node->schedule([&](float) { order.push_back("timer"); }, "t");
    node->runAction(eng::CallFunc::create([&] { order.push_back("action"); }));
    d->getScheduler()->performFunctionInEngineThread([&] { order.push_back("queue"); });
    d->queueInput([&] { order.push_back("input"); });
    // The functions queued on either side of this call both run before the switch. The second one
    // proves it by finding events still empty, as the next scene has not entered yet.
    d->replaceScene(RecordingScene::make("next", &events));
    d->getScheduler()->performFunctionInEngineThread([&] { order.push_back(events.empty() ? "before switch" : "late"); });
    // Left with no owner but the autorelease pool, to show that the pool is drained by the end of
    // the tick. Afterwards the pointer serves only as a value to look up.
    eng::Node* pending = eng::Node::create();
    d->tick();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "action", "update", "timer", "queue", "before switch"}));
    // next.enter and next.enterDone: the switch took place within this same tick. The outgoing
    // scene is a plain one and records nothing.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FALSE(eng::AutoreleasePool::getInstance()->contains(pending));
}

// A canvas composited on a worker comes back at the start of a frame, before that frame's timers; a reset
// waits for the worker and publishes its drawing, but drops what waits on it.
TEST_F(DirectorTest, CompositesOffTheThreadArriveAtAFramesStartAndAResetDropsTheirWaiters) {
    Director* director = Director::getInstance();
    eng::RefPtr<eng::RenderTexture> canvas(eng::RenderTexture::create(64, 64));
    eng::RefPtr<eng::LayerColor> red(eng::LayerColor::create(eng::Color4B(255, 0, 0, 255), 64, 64));
    canvas->setCompositeOffThread(true);
    // With an interval of 0 the timer fires every frame, which gives each frame a mark to compare
    // the picture's arrival with.
    director->getScheduler()->schedule([this](float) { events.push_back("timer"); }, red.get(), 0, false, "each frame");
    canvas->begin();
    red->visit();
    canvas->end();
    canvas->whenComposited([this](eng::Image* picture) {
        events.push_back(picture->pixelAt(5, 5) == eng::Color4B(255, 0, 0, 255) ? "red picture" : "other picture");
        // The callback receives a reference of its own and has to give it back.
        picture->release();
    });
    while (canvas->isCompositing()) director->tick(1.0f / 60);
    // The loop stops after the tick that delivered the picture, so the last two entries belong to
    // that frame. Earlier frames may have added any number of timer entries, which is why only the
    // tail is checked.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], "red picture");
    EXPECT_EQ(events.back(), "timer");
    EXPECT_EQ(canvas->getTexture()->getPixels()[0], 255);

    // Without this the frame timer could add entries of its own, and the empty check after the
    // reset would no longer speak for the picture callback alone.
    director->getScheduler()->unscheduleAll();
    events.clear();
    eng::RefPtr<eng::LayerColor> blue(eng::LayerColor::create(eng::Color4B(0, 0, 255, 255), 64, 64));
    canvas->begin();
    blue->visit();
    canvas->end();
    canvas->whenComposited([this](eng::Image* picture) {
        events.push_back("dropped picture");
        picture->release();
    });
    director->reset();
    EXPECT_FALSE(canvas->isCompositing());
    EXPECT_TRUE(events.empty());
    // Byte 2 of the first pixel is its blue channel, which was 0 in the red drawing. 255 shows
    // that the second drawing reached the texture even though its waiter was dropped.
    EXPECT_EQ(canvas->getTexture()->getPixels()[2], 255);
}

TEST_F(DirectorTest, PausedDirectorHoldsActionsAndTimers) {
    Director* d = Director::getInstance();
    d->runWithScene(eng::Scene::create());
    d->tick();
    eng::Node* node = eng::Node::create();
    d->getRunningScene()->addChild(node);
    int fired = 0;
    node->schedule([&](float) { ++fired; }, "t");
    node->runAction(eng::MoveBy::create(1, Vec2(60, 0)));
    d->pause();
    d->runFrames(5);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(node->getPositionX(), 0);
    d->resume();
    d->runFrames(5);
    // Exactly one call per frame since resuming: the five paused frames are not made up for.
    EXPECT_EQ(fired, 5);
}

TEST_F(DirectorTest, RunForMovesTheWallClockWithFrameTime) {
    const long long start = plat::Clock::nowMillis();
    Director::getInstance()->runFor(2.0);
    EXPECT_NEAR(static_cast<double>(plat::Clock::nowMillis() - start), 2000.0, 1.0);
    // Two seconds at 60 frames per second. The count is absolute, so the test has to start with no
    // frames ticked.
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 120u);
}

// A scene full of popups, actions, timers and listeners leaves nothing behind when replaced.
TEST_F(DirectorTest, ReplacingABusySceneReturnsTheLiveCountToBaseline) {
    Director* d = Director::getInstance();
    d->runWithScene(eng::Scene::create());
    d->tick();
    // Measured with an empty scene running, the same state the test returns to at the end, so the
    // two counts can be compared directly.
    const long baseline = eng::Ref::liveCount();

    eng::Scene* busy = eng::Scene::create();
    for (int i = 0; i < 5; ++i) {
        eng::Layer* popup = eng::LayerColor::create(eng::Color4B(0, 0, 0, 128));
        busy->addChild(popup, INT_MAX);
        eng::Sprite* icon = eng::Sprite::create();
        popup->addChild(icon);
        // This action never finishes by itself, and the 10 s removal and 30 s timer below lie far
        // beyond the 1.5 s run. All of them are still pending at the replacement, so only scene
        // cleanup can remove them.
        icon->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(1, 1.2f), eng::ScaleTo::create(1, 1.0f))));
        popup->runAction(eng::Sequence::create(eng::DelayTime::create(10), eng::RemoveSelf::create()));
        popup->schedule([](float) {}, 1.0f, "standby");
        popup->scheduleOnce([](float) {}, 30.0f, "later");
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [popup](eng::Touch*, eng::Event*) { return popup->isVisible(); };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, popup);
    }
    d->replaceScene(busy);
    d->runFor(1.5);
    // Guards against an empty success: the five popups and five icons alone make ten objects,
    // before counting actions and listeners.
    EXPECT_GT(eng::Ref::liveCount(), baseline + 10);

    d->replaceScene(eng::Scene::create());
    d->runFrames(2);
    EXPECT_EQ(eng::Ref::liveCount(), baseline);
    EXPECT_EQ(d->getActionManager()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(d->getScheduler()->totalTimerCount(), 0u);
    EXPECT_EQ(d->getEventDispatcher()->getListenerCount(), 0u);
}

// Logs the host's callbacks in the order they come. The vector belongs to the test and must
// outlive the app.
struct TestApp : eng::Application {
    std::vector<std::string>* calls;
    explicit TestApp(std::vector<std::string>* c) : calls(c) {}
    bool applicationDidFinishLaunching() override {
        calls->push_back("launch");
        Director* d = Director::getInstance();
        // Creates a view only when the host has not set one already.
        if (!d->getOpenGLView()) d->setOpenGLView(eng::GLView::create("broloGL"));
        d->runWithScene(eng::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {
        calls->push_back("background");
        eng::SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    }
    void applicationWillEnterForeground() override { calls->push_back("foreground"); }
    void initGLContextAttrs() override {
        calls->push_back("attrs");
        eng::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
    }
};

TEST_F(DirectorTest, StartCreatesTheAppThenAsksForTheContextThenLaunches) {
    std::vector<std::string> calls;
    eng::Application* app = plat::start([&] { return new TestApp(&calls); }, Size(1536, 2048));
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(eng::Application::getInstance(), app);
    // The context attributes are asked for before launch, because launching creates the view that
    // needs them.
    EXPECT_EQ(calls, (std::vector<std::string>{"attrs", "launch"}));
    ASSERT_NE(Director::getInstance()->getOpenGLView(), nullptr);
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getViewName(), "broloGL");
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getFrameSize(), Size(1536, 2048));
    EXPECT_EQ(eng::GLView::getGLContextAttrs(), (eng::GLContextAttrs{8, 8, 8, 8, 24, 8}));
    // Launching only queued the first scene; it becomes the running one here.
    Director::getInstance()->tick();
    EXPECT_NE(Director::getInstance()->getRunningScene(), nullptr);

    plat::enterBackground();
    plat::enterBackground();  // the host may repeat it; the app hears it once
    plat::enterForeground();
    EXPECT_EQ(calls, (std::vector<std::string>{"attrs", "launch", "background", "foreground"}));

    EXPECT_STREQ(app->getCurrentLanguageCode(), "en");
    // The language is looked up on each query, so the change shows on an app that is already
    // running.
    eng::Application::setDeviceLanguageCode("zh");
    EXPECT_EQ(app->getCurrentLanguage(), eng::LanguageType::CHINESE);
    EXPECT_EQ(app->getTargetPlatform(), eng::Application::Platform::OS_ANDROID);
    EXPECT_NE(static_cast<int>(app->getTargetPlatform()), 5);
    plat::shutdown();
    EXPECT_EQ(eng::Application::getInstance(), nullptr);
}

}  // namespace
