/*
 * Runs whole tutorials on a stage and checks what the overlay shows, which touches it lets through
 * and when it moves on. start() writes the rows as a table and starts it through the controller;
 * time then passes in runFor(), and steps end by touch, by delay or by a game report. The helpers
 * find the overlay's parts by tag, name or type. The overlay goes away with its last step, so a
 * layer pointer from start() holds only while a step is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GuidanceFixture.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/Scale9Sprite.h"
#include "eng/Sprite.h"
#include "eng/TouchInput.h"
#include "eng/ui/Text.h"
#include "support/StageQueries.h"

namespace {

const char* const kTable = "configs/guide_test.csv";

class GuidanceLayerTest : public guidetest::GuidanceTest {
protected:
    GuidanceLayer* start(const std::vector<std::string>& rows) {
        addTable(kTable, rows);
        EXPECT_TRUE(controller()->startGuidance(kTable));
        return overlay();
    }
    // Static, like runFor(), so that lambdas without a capture can call it from a case table.
    static void tap(float x, float y) {
        eng::input::tap(eng::Vec2(x, y));
        eng::Director::getInstance()->tick();
    }
    // Gives null once the tutorial has ended, so a check for a missing mark needs no overlay.
    static eng::Node* child(int tag) { return overlay() ? overlay()->getChildByTag(tag) : nullptr; }
    // The line's bubble: the overlay's child with the bubble's background; null before the first line.
    static eng::Node* bubble(GuidanceLayer* layer) {
        for (eng::Node* child : layer->getChildren())
            if (child->findByName("hint_bg_1")) return child;
        return nullptr;
    }
    // What the overlay's clip lets through: the hole over the target first, then any end marks.
    static eng::Node* stencil(GuidanceLayer* layer) {
        auto* clip = testsupport::findOnStage<eng::ClippingNode>(layer);
        return clip ? clip->getStencil() : nullptr;
    }
    // Needs an overlay whose clip already exists, since the stencil is not checked for null.
    static eng::Node* hole(GuidanceLayer* layer) { return stencil(layer)->getChildren().at(0); }
    // Looks at direct children only. The overlay and its stencil both use kTagEndMark, so each is
    // counted on its own.
    static int countTag(eng::Node* parent, int tag) {
        const auto& kids = parent->getChildren();
        return static_cast<int>(std::count_if(kids.begin(), kids.end(), [&](eng::Node* n) { return n->getTag() == tag; }));
    }
    static int logCount(const std::string& part) {
        const auto lines = eng::logLines();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    // A listener below the overlay that counts the touches it is offered.
    int* countTouchesBelow() {
        auto* listener = eng::EventListenerTouchOneByOne::create();
        // The comma counts the touch first and then returns true, so the listener claims it. One
        // tap adds one.
        listener->onTouchBegan = [this](eng::Touch*, eng::Event*) { return ++reached_, true; };
        eng::Node* floor = addNode("floor", eng::Rect(0, 0, 640, 960));
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, floor);
        return &reached_;
    }

private:
    int reached_ = 0;
};

TEST_F(GuidanceLayerTest, ShowsEachStepAfterItsDelayAndAdvancesAutoStepsByThemselves) {
    addNode("spot", eng::Rect(100, 100, 200, 200));
    int ended = 0;
    controller()->setOnGuidanceEnded([&] { ++ended; });
    GuidanceLayer* layer = start({"1,text,,,0,0.5,9105001,\"C,C\",0", "2,click,spot,,0,1.5,0,,0",
                                  "3,text,,,0,0.25,9105002,,0"});
    runFor(0.45);
    EXPECT_EQ(bubble(layer), nullptr);
    runFor(0.1);  // step 1 shows at 0.5 s and hands over to step 2's delay
    ASSERT_NE(bubble(layer), nullptr);
    EXPECT_TRUE(bubble(layer)->isVisible());
    EXPECT_EQ(layer->getCurrentIndex(), 1u);
    // Step 2 is due at 0.5 + 1.5 = 2.0 s. The clock is now at 0.45 + 0.1 + 1.4 = 1.95 s, just
    // before it, and the next 0.1 s goes past it.
    runFor(1.4);
    EXPECT_EQ(layer->getTargetNode(), nullptr);
    runFor(0.1);  // 1.5 s after step 1 showed
    EXPECT_EQ(layer->getTargetNode(), scene()->getChildByName("spot"));
    EXPECT_FALSE(bubble(layer)->isVisible());  // step 2 has no text
    ASSERT_NE(child(GuidanceLayer::kTagTargetHand), nullptr);
    // The hand sits on the middle of the spot: 100 + 200 / 2 = 200 on both axes.
    EXPECT_EQ(child(GuidanceLayer::kTagTargetHand)->getPosition(), eng::Vec2(200, 200));

    tap(150, 150);
    EXPECT_EQ(child(GuidanceLayer::kTagTargetHand), nullptr);
    runFor(0.2);
    EXPECT_FALSE(bubble(layer)->isVisible());
    runFor(0.1);
    EXPECT_TRUE(bubble(layer)->isVisible());  // step 3 shown after its 0.25 s
    EXPECT_EQ(ended, 0);
    runFor(0.15);
    EXPECT_EQ(ended, 0);
    // Step 3 shows 0.25 s after the tap and ends the tutorial 0.25 s later. The checks fall at
    // 0.45 s, still running, and at 0.6 s, ended.
    runFor(0.15);  // the last auto step ends the tutorial after its own delay
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(GuidanceLayerTest, TouchCompletionsPastHalfTheRowsMarkTheTableDone) {
    struct Case {
        int rows;
        int gameSteps;       // completed through the controller first
        int firstDoneTouch;  // 1-based touch completion that stores the key; 0: never before the end
    };
    // The key is stored at the first touch completion that brings the finished steps above half:
    // the sixth of 10 rows, the fourth of 7. With 4 rows, three game steps are already above half
    // but store nothing, so the first touch after them does.
    const Case kCases[] = {{10, 0, 6}, {7, 0, 4}, {4, 3, 1}, {1, 0, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.rows);
        controller()->resetForTests();
        // The stored flag outlives resetForTests(), and a table marked done would not start again.
        eng::UserDefault::getInstance()->setBoolForKey("key_init_guidance_configs/guide_test.csv", false);
        std::vector<std::string> rows(static_cast<size_t>(c.rows), "1,click,,,0,0,0,,0");
        ASSERT_NE(start(rows), nullptr);
        runFor(0.05);
        for (int step = 1; step <= c.gameSteps; ++step) {
            // Each row says step 1, yet reports 1, 2 and 3 are all taken, so a report is matched
            // with the row's place in the table and not with its steps column.
            controller()->setStepCompleted(step);
            runFor(0.05);
        }
        EXPECT_FALSE(storedDone(kTable));
        for (int touch = 1; touch <= c.rows - c.gameSteps; ++touch) {
            tap(320, 480);
            EXPECT_EQ(storedDone(kTable), touch >= c.firstDoneTouch) << "touch " << touch;
            runFor(0.05);
        }
        EXPECT_FALSE(controller()->isProgramGuiding());
    }
    EXPECT_GE(eng::UserDefault::getInstance()->flushCount(), 1u);
}

TEST_F(GuidanceLayerTest, OnlyATouchBeginningOnTheTargetReachesTheGame) {
    int* reached = countTouchesBelow();
    eng::Node* spot = addNode("spot", eng::Rect(100, 100, 200, 200));
    // Three states in one table: a target that is never found, one that is there, and one whose
    // step is still waiting out its 1 s delay.
    GuidanceLayer* layer = start({"1,click,missing,,0,0,0,,0", "2,click,spot,,0,0,0,,0", "3,click,spot,,0,1,0,,0"});
    runFor(0.05);
    tap(150, 150);  // no target yet: everything is held back
    EXPECT_EQ(*reached, 0);
    // A report from the game finishes the step even though its target was never found.
    controller()->setStepCompleted(1);
    runFor(0.05);
    ASSERT_EQ(layer->getTargetNode(), spot);
    tap(500, 800);
    EXPECT_EQ(*reached, 0);
    EXPECT_EQ(layer->getCurrentIndex(), 1u);
    tap(150, 150);
    EXPECT_EQ(*reached, 1);
    EXPECT_EQ(layer->getCurrentIndex(), 2u);
    tap(150, 150);  // completed, the next step not shown yet
    EXPECT_EQ(*reached, 1);
    runFor(1.1);
    tap(150, 150);
    EXPECT_EQ(*reached, 2);
}

TEST_F(GuidanceLayerTest, AWidgetThatDidNotTakeThePressDoesNotCompleteItsStep) {
    eng::ui::Button* button = addButton("btn_go", eng::Rect(100, 100, 200, 100));
    int clicks = 0;
    button->addClickEventListener([&](eng::Ref*) { ++clicks; });
    button->setEnabled(false);
    // The second row keeps the overlay alive after the first step is done, so layer can still be
    // asked for its index.
    GuidanceLayer* layer = start({"1,click,btn_go,,0,0,0,,0", "2,click,btn_go,,0,0,0,,0"});
    runFor(0.05);
    tap(150, 150);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(layer->getCurrentIndex(), 0u);
    button->setEnabled(true);
    tap(150, 150);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(layer->getCurrentIndex(), 1u);
}

TEST_F(GuidanceLayerTest, AMoveStepShowsTheDragAndEndsOnlyByTheGame) {
    // The picture sizes are fixed here because the scale of the hole and the cap insets of the
    // arrow below are worked out from them.
    addImage("guidance/shade.png", 50, 50);
    addImage("guidance/shade_shadow.png", 60, 60);
    addImage("guidance/hint_move.png", 51, 86);
    addNode("food", eng::Rect(350, 280, 100, 40));
    addNode("bowl", eng::Rect(50, 250, 100, 100));
    GuidanceLayer* layer = start({"1,click,food,,1,0,0,,0", "2,move,food,bowl,1,0,0,,0", "3,click,bowl,,0,0,0,,0",
                                  "4,move,bowl,bowl,1,0.5,0,,0", "5,click,food,,1,0,0,,0"});
    runFor(0.05);
    // The hole is centred on the food: 350 + 100 / 2 = 400 and 280 + 40 / 2 = 300.
    EXPECT_EQ(hole(layer)->getPosition(), eng::Vec2(400, 300));
    EXPECT_FLOAT_EQ(hole(layer)->getScale(), 4);  // 2 x the larger of 100 / 50 and 40 / 50
    controller()->setStepCompleted(2);                  // not the step on show
    EXPECT_EQ(layer->getCurrentIndex(), 0u);
    controller()->setStepCompleted(1);
    runFor(0.05);

    // The drop point gets a hand, a hole and a rim; the arrow runs from the food to the bowl.
    EXPECT_EQ(countTag(layer, GuidanceLayer::kTagTargetHand), 1);
    EXPECT_EQ(countTag(layer, GuidanceLayer::kTagEndMark), 1);
    EXPECT_EQ(countTag(layer, GuidanceLayer::kTagEndRim), 1);
    EXPECT_EQ(countTag(stencil(layer), GuidanceLayer::kTagEndMark), 1);
    auto* arrow = dynamic_cast<eng::Scale9Sprite*>(child(GuidanceLayer::kTagArrow));
    ASSERT_NE(arrow, nullptr);
    // The middle of the bowl is (100, 300), so the drag goes 300 units straight left, which is a
    // rotation of 180.
    EXPECT_FLOAT_EQ(arrow->getRotation(), 180);
    EXPECT_EQ(arrow->getCapInsets().origin, eng::Vec2(0, 28));
    float longest = 0;
    // The arrow changes its width while it is animated, so the largest width over 40 frames is
    // compared with the drag length of 300, with a little room for the last growth step.
    for (int frame = 0; frame < 40; ++frame) {
        runFor(1.0 / 60);
        longest = std::max(longest, arrow->getContentSize().width);
    }
    EXPECT_GE(longest, 300);
    EXPECT_LT(longest, 311);

    tap(400, 300);  // a touch on the food does not finish a drag
    EXPECT_EQ(layer->getCurrentIndex(), 1u);
    controller()->setStepCompleted(2);
    EXPECT_EQ(child(GuidanceLayer::kTagArrow), nullptr);
    EXPECT_EQ(countTag(layer, GuidanceLayer::kTagEndMark), 0);
    EXPECT_EQ(countTag(layer, GuidanceLayer::kTagTargetHand), 0);
    EXPECT_FALSE(layer->isScheduled(GuidanceLayer::kArrowAnimationKey));
    // The next step needs no hole of its own, so the drop point's rim and hole stay for now.
    EXPECT_EQ(countTag(layer, GuidanceLayer::kTagEndRim), 1);
    EXPECT_EQ(countTag(stencil(layer), GuidanceLayer::kTagEndMark), 1);

    runFor(0.05);
    tap(100, 300);  // step 3 on the bowl, completed by touch; step 4 needs a hole
    EXPECT_EQ(countTag(layer, GuidanceLayer::kTagEndRim), 0);
    EXPECT_EQ(countTag(stencil(layer), GuidanceLayer::kTagEndMark), 0);
    EXPECT_EQ(hole(layer)->getPosition(), eng::Vec2(1280, 1920));  // parked off screen

    runFor(0.55);  // a drag of no length points nowhere in particular
    // The earlier arrow was removed with step 2, so its pointer must not be used again.
    arrow = dynamic_cast<eng::Scale9Sprite*>(child(GuidanceLayer::kTagArrow));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getRotation(), 0);
}

TEST_F(GuidanceLayerTest, TheBubbleFollowsTheLayoutCodesAndHidesWithoutText) {
    struct Case {
        const char* layout;
        float x, y;
    };
    // The bubble's background is 600 x 220 on a 640 x 960 screen.
    const Case kCases[] = {
        {"\"X,Y\"", 20, 0}, {"\"C,T\"", 20, 660}, {"\"R,C\"", 40, 370}, {"C", 20, 80}, {"\"L,T\"", 20, 660},
    };
    std::vector<std::string> rows;
    for (const Case& c : kCases) rows.push_back(std::string("1,text,,,0,1,9105001,") + c.layout + ",0");
    rows.push_back("9,text,,,0,1,0,\"C,C\",0");
    GuidanceLayer* layer = start(rows);
    // Moves the checks half a second off the steps. Row n shows at n seconds, so the first check
    // comes at 1.5 s, the next at 2.5 s, each in the middle of a step.
    runFor(0.5);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.layout);
        runFor(1.0);
        ASSERT_NE(bubble(layer), nullptr);
        EXPECT_TRUE(bubble(layer)->isVisible());
        // Across, C gives (640 - 600) / 2 = 20 and R gives 640 - 600 = 40. Upwards, C gives (960 -
        // 220) / 2 = 370 and T gives 960 - 220 - 80 = 660. A lone C has no second code and lands
        // at 80, while the unknown Y gives 0.
        EXPECT_EQ(bubble(layer)->getPosition(), eng::Vec2(c.x, c.y));
    }
    auto* text = bubble(layer)->findByName<eng::ui::Text*>("Text_1");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), broloFramework::Localization::getInstance()->getString(9105001));
    // Now at 6.5 s: the row without text came up at 6 s, and as the last step it holds the overlay
    // until 7 s.
    runFor(1.0);
    EXPECT_FALSE(bubble(layer)->isVisible());
}

TEST_F(GuidanceLayerTest, ATargetThatComesLaterIsFoundOnALaterFrame) {
    GuidanceLayer* layer = start({"1,click,room/late,,0,0,0,,0", "2,click,room/late,,0,0,0,,0"});
    runFor(0.5);
    EXPECT_EQ(layer->getTargetNode(), nullptr);
    // The search has failed on many frames by now, but the message is logged once.
    EXPECT_EQ(logCount("no node at room/late"), 1);
    eng::Node* room = addNode("room", eng::Rect(0, 0, 640, 960));
    eng::Node* late = addNode("late", eng::Rect(10, 10, 100, 100), room);
    // One frame is enough to find the target, and the step then shows its hand without being
    // started again.
    runFor(1.0 / 60);
    EXPECT_EQ(layer->getTargetNode(), late);
    EXPECT_EQ(countTag(layer, GuidanceLayer::kTagTargetHand), 1);
    tap(50, 50);
    EXPECT_EQ(layer->getCurrentIndex(), 1u);
}

TEST_F(GuidanceLayerTest, TheOverlayOutlivesEachOfItsOwnCallsThatEndIt) {
    struct Case {
        const char* name;
        const char* row;
        std::function<void()> finish;
    };
    // The three ways a step can end, each on a table of one row, so that the overlay is removed
    // while its own touch, timer or report call is still running.
    const Case kCases[] = {
        {"touch", "1,click,,,0,0,0,,0", [] { tap(320, 480); }},
        {"delay", "1,text,,,0,0.2,9105001,,0", [] { runFor(0.5); }},
        {"game", "1,move,,,0,0,0,,0", [] { controller()->setStepCompleted(1); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        controller()->resetForTests();
        eng::UserDefault::getInstance()->setBoolForKey("key_init_guidance_configs/guide_test.csv", false);
        const long nodes = eng::Node::liveNodeCount();
        int ended = 0;
        controller()->setOnGuidanceEnded([&] { ++ended; });
        // The pointer is not kept in a RefPtr, because a reference held by the test would hide an
        // overlay that goes away too early.
        ASSERT_NE(start({c.row}), nullptr);
        runFor(0.05);
        c.finish();
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(overlay(), nullptr);
        // Releases what still waits in the pool. If the overlay or one of its children were kept
        // by something, the node count would stay above its starting value.
        eng::drainPool();
        EXPECT_EQ(eng::Node::liveNodeCount(), nodes);
    }
}

}  // namespace
