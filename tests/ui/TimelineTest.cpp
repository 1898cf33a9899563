#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/ui/LayoutLoader.h"

namespace {

using eng::RefPtr;
using eng::ui::Timeline;

constexpr const char* kDocument = R"(#layout 1
Node root
  Sprite bg
  Node light visible=false
timeline fps=60
  anim in 0 20
  anim standby 21 80
  anim out 81 100
  anim countdown 0 210
  anim single 5 5
  event 25 three
  event 85 two
  event 145 one
  event 205 go
  event 0 begin
  key 0 bg scale=0.1 opacity=0 pos=0,0
  key 20 bg scale=1 opacity=255 pos=100,50
  key 10 light visible=true
  key 15 light visible=false
)";

class TimelineTest : public uitest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        eng::FileUtils::getInstance()->addOverlayFile("anim.csb", kDocument);
        root = eng::ui::loadLayout("anim.csb");
        timeline = eng::ui::loadTimeline("anim.csb");
        ASSERT_TRUE(root);
        ASSERT_TRUE(timeline);
        scene()->addChild(root.get());
        root->runAction(timeline.get());
        timeline->setLastFrameCallFunc([this] { ++lastFrameCalls; });
        timeline->setFrameEventCallFunc([this](int frame, const std::string& name) {
            frames.push_back(frame);
            names.push_back(name);
        });
    }

    RefPtr<eng::Node> root;
    RefPtr<Timeline> timeline;
    int lastFrameCalls = 0;
    std::vector<int> frames;
    std::vector<std::string> names;
};

TEST_F(TimelineTest, LastFrameCallsPerAnimationLoopAndStep) {
    struct Case {
        const char* animation;
        bool loop;
        float dt;
        int ticks;
        int calls;
        int restsOn;  // -1 while still playing
    };
    const Case kCases[] = {
        {"in", false, 1.0f / 60, 19, 0, -1},
        {"in", false, 1.0f / 60, 20, 1, 20},
        {"in", false, 1.0f / 60, 200, 1, 20},
        {"in", false, 0.5f, 1, 1, 20},
        {"in", false, 1.0f / 120, 39, 0, -1},
        {"in", false, 1.0f / 120, 40, 1, 20},
        {"standby", true, 1.0f / 60, 58, 0, -1},
        {"standby", true, 1.0f / 60, 59, 1, -1},
        {"standby", true, 1.0f / 60, 118, 1, -1},
        {"standby", true, 1.0f / 60, 119, 2, -1},
        {"standby", true, 1.0f / 60, 599, 10, -1},
        {"standby", true, 2.0f, 1, 2, -1},  // 120 frames in one step: two ends, none skipped
        {"single", false, 1.0f / 60, 3, 1, 5},
        {"single", true, 1.0f / 60, 3, 4, -1},
    };
    for (const Case& c : kCases) {
        lastFrameCalls = 0;
        timeline->play(c.animation, c.loop);
        tick(c.ticks, c.dt);
        EXPECT_EQ(lastFrameCalls, c.calls) << c.animation << " " << c.ticks << " x " << c.dt;
        EXPECT_EQ(timeline->isPlaying(), c.restsOn < 0) << c.animation << " " << c.ticks;
        if (c.restsOn >= 0) {
            EXPECT_EQ(timeline->getCurrentFrame(), c.restsOn) << c.animation;
        }
    }
}

TEST_F(TimelineTest, CallbackClearsItselfAndPlaysStandby) {
    int calls = 0;
    timeline->setLastFrameCallFunc([&] {
        ++calls;
        timeline->clearLastFrameCallFunc();
        timeline->play("standby", true);
    });
    timeline->play("in", false);
    tick(20);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 21);
    tick(300);
    EXPECT_EQ(calls, 1);
    EXPECT_GE(timeline->getCurrentFrame(), 21);
    EXPECT_LE(timeline->getCurrentFrame(), 80);
}

TEST_F(TimelineTest, CallbackMayRemoveTheRoot) {
    timeline->setLastFrameCallFunc([&] {
        root->removeFromParent();
        root.reset();
    });
    timeline->play("in", false);
    tick(40, 0.5f);
    EXPECT_FALSE(root);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(TimelineTest, FrameEventsAreNeverSkipped) {
    const std::vector<int> expected = {0, 25, 85, 145, 205};
    for (float dt : {1.0f / 60, 0.5f, 10.0f}) {
        frames.clear();
        names.clear();
        timeline->play("countdown", false);
        tick(dt < 1 ? static_cast<int>(4 / dt) : 1, dt);
        EXPECT_EQ(frames, expected) << dt;
        EXPECT_EQ(names, (std::vector<std::string>{"begin", "three", "two", "one", "go"})) << dt;
    }
    // A loop hears its start frame again on every cycle.
    frames.clear();
    timeline->gotoFrameAndPlay(0, 30, true);
    tick(61);
    EXPECT_EQ(frames, (std::vector<int>{0, 25, 0, 25}));
}

TEST_F(TimelineTest, PauseResumeAndGotoFrame) {
    timeline->play("countdown", false);
    tick(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    timeline->pause();
    tick(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    EXPECT_FALSE(timeline->isPlaying());
    timeline->resume();
    tick(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    timeline->gotoFrameAndPause(30);
    tick(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_TRUE(frames == (std::vector<int>{0}));

    eng::clearLog();
    timeline->play("nope", true);
    EXPECT_TRUE(eng::logContains("nope"));
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
}

TEST_F(TimelineTest, KeyFramesInterpolateLinearly) {
    eng::Node* bg = root->findByName("bg");
    eng::Node* light = root->findByName("light");
    timeline->play("in", false);
    EXPECT_FLOAT_EQ(bg->getScaleX(), 0.1f);
    tick(10);
    EXPECT_FLOAT_EQ(bg->getScaleX(), 0.55f);
    EXPECT_EQ(bg->getOpacity(), 128);
    EXPECT_TRUE(bg->getPosition().equals(eng::Vec2(50, 25)));
    EXPECT_TRUE(light->isVisible());
    tick(5);
    EXPECT_FALSE(light->isVisible());
    tick(20);
    EXPECT_FLOAT_EQ(bg->getScaleY(), 1.0f);
    EXPECT_EQ(bg->getOpacity(), 255);
    timeline->gotoFrameAndPause(12);
    EXPECT_TRUE(light->isVisible());
}

}  // namespace
