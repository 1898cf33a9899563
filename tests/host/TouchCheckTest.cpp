#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "FrameReport.h"
#include "Runner.h"
#include "eng/Actions.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "eng/ui/Button.h"
#include "eng/ui/Layout.h"
#include "support/EngineFixture.h"

namespace {

// A house screen as the game builds one: a room with a tool (a plain node the screen hit-tests through
// its touch layer, an empty layer on top of the room), and buttons over it.
class TouchCheckTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::setUpView(eng::Size(640, 960), eng::Size(640, 960));
        scene = eng::Scene::create();
        house = eng::Layer::create();
        house->setName("house");
        scene->addChild(house);
        eng::Layer* room = eng::Layer::create();
        room->setName("room");
        house->addChild(room);
        sponge = place(eng::Node::create(), room, "sponge", eng::Vec2(508, 188));
        eng::Layer* touchLayer = eng::Layer::create();
        house->addChild(touchLayer, 50);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++houseTouches;
            return true;
        };
        touchLayer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, touchLayer);
        ui = eng::Layer::create();
        ui->setName("main_root");
        house->addChild(ui, 100);
        courtyard = button(ui, "btn_courtyard", eng::Vec2(568, 248));
        button(ui, "btn_task", eng::Vec2(64, 767));
        eng::Director::getInstance()->runWithScene(scene);
        eng::Director::getInstance()->tick();
    }

    eng::Node* place(eng::Node* node, eng::Node* parent, const std::string& name, const eng::Vec2& at) {
        node->setName(name);
        node->setContentSize(eng::Size(64, 64));
        node->setPosition(at);
        parent->addChild(node);
        return node;
    }

    eng::ui::Button* button(eng::Node* parent, const std::string& name, const eng::Vec2& at) {
        auto* b = eng::ui::Button::create();
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize(eng::Size(96, 96));
        b->setTouchEnabled(true);
        place(b, parent, name, at);
        b->setContentSize(eng::Size(96, 96));
        return b;
    }

    // A popup over the house: a mask over the whole screen and a frame with its close button.
    eng::Layer* openPopup() {
        eng::Layer* popup = eng::Layer::create();
        popup->setName("popup");
        scene->addChild(popup, 10);
        auto* mask = eng::ui::Layout::create();
        mask->setAnchorPoint(eng::Vec2::ZERO);
        place(mask, popup, "mask", eng::Vec2::ZERO);
        mask->setContentSize(eng::Size(640, 960));
        mask->setTouchEnabled(true);
        eng::Node* frame = place(eng::Node::create(), popup, "frame", eng::Vec2(100, 300));
        frame->setContentSize(eng::Size(440, 400));
        button(frame, "btn_close", eng::Vec2(400, 360));
        return popup;
    }

    // True when the line ran without counting a failure.
    bool run(const std::string& line) {
        output.str("");
        const int before = host::failureCount();
        host::runCommand(line, output);
        return host::failureCount() == before;
    }

    bool said(const std::string& text) const { return output.str().find(text) != std::string::npos; }

    eng::Scene* scene = nullptr;
    eng::Layer* house = nullptr;
    eng::Layer* ui = nullptr;
    eng::Node* sponge = nullptr;
    eng::ui::Button* courtyard = nullptr;
    int houseTouches = 0;
    std::ostringstream output;
};

TEST_F(TouchCheckTest, APopupOverAHouseButtonTakesItsTouch) {
    EXPECT_TRUE(run("tap btn_task")) << output.str();
    openPopup();
    EXPECT_FALSE(run("tap btn_task"));
    EXPECT_TRUE(said("FAILED: tap btn_task: the touch was taken by popup/mask")) << output.str();
    // The popup's own button, inside it, is reached.
    EXPECT_TRUE(run("tap btn_close")) << output.str();
    EXPECT_TRUE(said("taken by popup/frame/btn_close (swallowed)")) << output.str();
    // A drag that starts on the covered button fails the same way.
    EXPECT_FALSE(run("drag btn_task 300 600"));
    EXPECT_TRUE(said("FAILED: drag btn_task: the touch was taken by popup/mask")) << output.str();
}

TEST_F(TouchCheckTest, AButtonOverARoomToolTakesItsTouch) {
    EXPECT_FALSE(run("tap sponge"));
    EXPECT_TRUE(said("FAILED: tap sponge: the touch was taken by house/main_root/btn_courtyard")) << output.str();
    EXPECT_EQ(houseTouches, 0);
    // Moved off the tool, the button leaves it to the house, whose touch layer hit-tests the room.
    courtyard->setPosition(568, 500);
    EXPECT_TRUE(run("tap sponge")) << output.str();
    EXPECT_EQ(houseTouches, 1);
    // A screen lock, a colour layer over the screen that takes every touch, is no touch layer: it covers.
    auto* lock = eng::LayerColor::create(eng::Color4B(255, 0, 0, 0), 640, 960);
    lock->setName("lock");
    house->addChild(lock, 200);
    auto* swallow = eng::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    lock->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, lock);
    EXPECT_FALSE(run("tap sponge"));
    EXPECT_TRUE(said("FAILED: tap sponge: the touch was taken by house/lock")) << output.str();
    lock->removeFromParent();
    // With its touches off a button is a picture its screen hit-tests, as the living room's game cabinet
    // is: the house's touch layer below it answers for it.
    courtyard->setTouchEnabled(false);
    EXPECT_TRUE(run("tap btn_courtyard")) << output.str();
    EXPECT_TRUE(said("taken by house/eng::Layer (swallowed)")) << output.str();
    EXPECT_FALSE(said("no listener of")) << output.str();
}

TEST_F(TouchCheckTest, AListenerThatDoesNotSwallowLetsTheTouchThrough) {
    // The tutorial's overlay takes every touch, and swallows only those outside its hole.
    auto* overlay = eng::Layer::create();
    overlay->setName("guidance");
    scene->addChild(overlay, 20);
    bool inHole = true;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        listener->setSwallowTouches(!inHole);
        return true;
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, overlay);
    EXPECT_TRUE(run("tap btn_task")) << output.str();
    EXPECT_TRUE(said("taken by guidance, house/main_root/btn_task (swallowed)")) << output.str();
    inHole = false;
    EXPECT_FALSE(run("tap btn_task"));
    EXPECT_TRUE(said("the touch was taken by guidance")) << output.str();
}

TEST_F(TouchCheckTest, ATouchNothingTakesIsPrintedNotFailed) {
    eng::Node* plain = place(eng::Node::create(), scene, "plain", eng::Vec2(300, 600));
    house->removeFromParent();
    EXPECT_TRUE(run("tap plain")) << output.str();
    EXPECT_TRUE(said("nothing took the touch")) << output.str();
    EXPECT_TRUE(run("touch 10 10")) << output.str();
    EXPECT_TRUE(said("nothing took the touch")) << output.str();
    // A disabled button lets the touch through to the mask below it: reached, and let go.
    house = nullptr;
    openPopup();
    static_cast<eng::ui::Button*>(scene->getChildByName("popup")->getChildByName("frame")->getChildByName("btn_close"))
        ->setEnabled(false);
    EXPECT_TRUE(run("tap btn_close")) << output.str();
    EXPECT_TRUE(said("no listener of popup/frame/btn_close took the touch")) << output.str();
    (void)plain;
}

TEST_F(TouchCheckTest, PointsOffTheFrameFail) {
    place(eng::Node::create(), house, "far", eng::Vec2(2000, 600));
    struct Case { const char* line; const char* says; };
    const Case kCases[] = {
        {"tap far", "far is off screen, at (2032,632)"},
        {"touch 700 10", "(700 10) is off screen"},
        {"touch 10 -1", "(10 -1) is off screen"},
        {"drag 10 10 700 10", "(700 10) is off screen"},
        {"swipe 600 500 -200 500 20", "(-200 500) is off screen"},
        {"drag far 300 300", "far is off screen"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        EXPECT_FALSE(run(c.line));
        EXPECT_TRUE(said(c.says)) << output.str();
    }
    // The frame's edges are on it.
    EXPECT_TRUE(run("touch 0 0")) << output.str();
    EXPECT_TRUE(run("touch 640 960")) << output.str();
}

TEST_F(TouchCheckTest, AScriptWaitsForANodeToComeOnScreen) {
    eng::Node* balloon = place(eng::Node::create(), ui, "balloon", eng::Vec2(300, -200));
    EXPECT_TRUE(run("expect onscreen:balloon 0")) << output.str();
    // Rising at 200 points a second, it lies wholly in the frame once its bottom edge reaches it, after 1 s.
    balloon->runAction(eng::MoveBy::create(2.0f, eng::Vec2(0, 400)));
    const int64_t start = plat::Clock::nowMillis();
    EXPECT_TRUE(run("until onscreen:balloon 1 3")) << output.str();
    const int64_t waited = plat::Clock::nowMillis() - start;
    EXPECT_GE(waited, 1000);
    EXPECT_LE(waited, 1040);
    EXPECT_TRUE(run("tap balloon")) << output.str();
    // A name nothing on stage has is never on screen.
    EXPECT_TRUE(run("expect onscreen:nothing 0")) << output.str();
}

// A tap's handler runs between the runner's ticks; on a phone it runs inside the frame, so the longest
// frame counts it, and charges it to the line that tapped.
TEST_F(TouchCheckTest, ATapsHandlerCountsInTheLongestFrame) {
    host::reportLongestFrame(true);
    courtyard->addClickEventListener([](eng::Ref*) { std::this_thread::sleep_for(std::chrono::milliseconds(30)); });
    EXPECT_TRUE(run("frames 2")) << output.str();
    EXPECT_TRUE(run("tap btn_courtyard")) << output.str();
    EXPECT_TRUE(run("frames 2")) << output.str();
    std::ostringstream report;
    host::printLongestFrame(report);
    host::reportLongestFrame(false);
    const std::string text = report.str();
    const std::string lead = "longest frame of 5: ";
    ASSERT_NE(text.find(lead), std::string::npos) << text;
    EXPECT_GE(std::stoll(text.substr(text.find(lead) + lead.size())), 30000) << text;
    EXPECT_NE(text.find("frame 3, during: tap btn_courtyard\n"), std::string::npos) << text;
}

}  // namespace
