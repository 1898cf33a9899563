/*
 * Takes the guidance controller through its life cycle: refused and accepted starts, steps read
 * ahead, pause and resume, step reports and the end callback. SetUp() writes two tables with the
 * same three click steps, and a test rewrites a table or sets its done flag to tell the cases
 * apart. The short runFor() calls let a step come on show before it is reported or tapped.
 */
#include <gtest/gtest.h>

#include "GuidanceFixture.h"
#include "eng/Scene.h"
#include "eng/TouchInput.h"

namespace {

const char* const kTable = "configs/guide_a.csv";
const char* const kOther = "configs/guide_b.csv";

class GuidanceControllerTest : public guidetest::GuidanceTest {
protected:
    void SetUp() override {
        GuidanceTest::SetUp();
        // Two click steps on the whole screen (the unnamed scene), then one on a named node.
        const std::vector<std::string> rows = {"1,click,,,0,0,0,,0", "2,click,,,0,0,0,,0", "3,click,spot,,0,0,0,,0"};
        addTable(kTable, rows);
        addTable(kOther, rows);
    }
    // The point is the middle of the 640 x 960 screen, so it hits the whole-screen steps and also
    // a spot that covers the screen.
    static void tapScreen() {
        eng::input::tap(eng::Vec2(320, 480));
        eng::Director::getInstance()->tick();
    }
};

TEST_F(GuidanceControllerTest, StartsOnlyWhenNotDoneAndNothingRuns) {
    // The done flag is stored under a prefix followed by the table's path, so each table has its
    // own.
    eng::UserDefault::getInstance()->setBoolForKey("key_init_guidance_configs/guide_b.csv", true);
    EXPECT_FALSE(controller()->startGuidance(kOther));
    EXPECT_FALSE(controller()->startGuidance("configs/missing.csv"));
    // A table with a header and no rows has no step to show and is refused like a missing file.
    addTable("configs/empty.csv", {});
    EXPECT_FALSE(controller()->startGuidance("configs/empty.csv"));
    EXPECT_FALSE(controller()->isProgramGuiding());
    EXPECT_EQ(overlay(), nullptr);

    ASSERT_TRUE(controller()->startGuidance(kTable));
    GuidanceLayer* first = overlay();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(controller()->isProgramGuiding());
    EXPECT_EQ(first->getParent(), scene());
    EXPECT_EQ(first->getLocalZOrder(), GuidanceController::kOverlayZOrder);
    EXPECT_EQ(first->getConfigFile(), kTable);

    // A second start is dropped, for the same table and for another one.
    eng::UserDefault::getInstance()->setBoolForKey("key_init_guidance_configs/guide_b.csv", false);
    // The done flag of kOther has just been cleared, so only the running tutorial can be the
    // reason for the second refusal.
    EXPECT_FALSE(controller()->startGuidance(kTable));
    EXPECT_FALSE(controller()->startGuidance(kOther));
    EXPECT_EQ(overlay(), first);
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
}

// Steps read ahead are what the next start shows, once; a done table is not read ahead.
TEST_F(GuidanceControllerTest, AStartTakesTheStepsReadAheadOnce) {
    controller()->prepareGuidance(kTable);
    eng::UserDefault::getInstance()->setBoolForKey("key_init_guidance_configs/guide_b.csv", true);
    controller()->prepareGuidance(kOther);
    eng::UserDefault::getInstance()->setBoolForKey("key_init_guidance_configs/guide_b.csv", false);
    // Both files now hold one row. A step count of 3 therefore means the rows read ahead, and a
    // count of 1 means that the file was read at the start.
    addTable(kTable, {"1,click,,,0,0,0,,0"});
    addTable(kOther, {"1,click,,,0,0,0,,0"});

    ASSERT_TRUE(controller()->startGuidance(kTable));
    EXPECT_EQ(overlay()->getStepCount(), 3u);
    // Drops the running tutorial, which would otherwise make the next start fail.
    controller()->resetForTests();
    ASSERT_TRUE(controller()->startGuidance(kTable));
    EXPECT_EQ(overlay()->getStepCount(), 1u);
    controller()->resetForTests();
    ASSERT_TRUE(controller()->startGuidance(kOther));
    EXPECT_EQ(overlay()->getStepCount(), 1u);
}

TEST_F(GuidanceControllerTest, PauseResumeAndReportsOnlyActOnARunningOverlay) {
    // Idle: nothing to act on.
    controller()->pauseGuidance();
    controller()->resumeGuidance();
    controller()->setStepCompleted(1);
    EXPECT_EQ(overlay(), nullptr);

    ASSERT_TRUE(controller()->startGuidance(kTable));
    // The reference keeps the layer usable in the checks while it has no parent.
    eng::RefPtr<GuidanceLayer> layer(overlay());
    runFor(0.1);
    controller()->resumeGuidance();  // not paused: stays where it is
    EXPECT_EQ(layer->getParent(), scene());

    controller()->pauseGuidance();
    controller()->pauseGuidance();
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(overlay(), layer.get());
    EXPECT_TRUE(controller()->isProgramGuiding());
    controller()->setStepCompleted(1);  // dropped while paused
    EXPECT_EQ(layer->getCurrentIndex(), 0u);

    // The overlay moves to the new scene with its state.
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    // The new scene takes over on a tick, so it must run before resumeGuidance() looks for the
    // scene to join.
    eng::Director::getInstance()->tick();
    controller()->resumeGuidance();
    EXPECT_EQ(layer->getParent(), scene());
    EXPECT_EQ(layer->getLocalZOrder(), GuidanceController::kOverlayZOrder);
    runFor(0.1);
    controller()->setStepCompleted(2);  // not the step on show
    EXPECT_EQ(layer->getCurrentIndex(), 0u);
    controller()->setStepCompleted(1);
    EXPECT_EQ(layer->getCurrentIndex(), 1u);
}

TEST_F(GuidanceControllerTest, EndsWithTheFlagClearedAndTheOverlayGoneBeforeTheCallback) {
    int calls = 0;
    controller()->setOnGuidanceEnded([&] {
        ++calls;
        EXPECT_FALSE(controller()->isProgramGuiding());
        EXPECT_EQ(overlay(), nullptr);
        EXPECT_EQ(scene()->getChildrenCount(), 1u);  // the spot alone
    });
    // Step 3 names this node as its target. It is also the one child the callback finds in the
    // scene once the overlay has left.
    addNode("spot", eng::Rect(0, 0, 640, 960));
    ASSERT_TRUE(controller()->startGuidance(kTable));
    for (int step = 1; step <= 3; ++step) {
        runFor(0.1);
        controller()->setStepCompleted(step);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(controller()->isProgramGuiding());

    // Game reports never mark a tutorial done, so it starts again; the callback stays set.
    ASSERT_FALSE(storedDone(kTable));
    ASSERT_TRUE(controller()->startGuidance(kTable));
    runFor(0.1);
    for (int step = 1; step <= 3; ++step) {
        runFor(0.1);
        controller()->setStepCompleted(step);
    }
    EXPECT_EQ(calls, 2);
}

TEST_F(GuidanceControllerTest, AnEndCallbackMayReplaceItself) {
    int calls = 0;
    controller()->setOnGuidanceEnded([&] {
        ++calls;
        // Clears the stored function while it is being called. The controller has to cope with
        // that and must not put the old callback back afterwards, which the check for an empty one
        // below would catch.
        controller()->setOnGuidanceEnded(nullptr);
    });
    addNode("spot", eng::Rect(0, 0, 640, 960));
    ASSERT_TRUE(controller()->startGuidance(kTable));
    for (int step = 1; step <= 3; ++step) {
        runFor(0.1);
        tapScreen();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(controller()->getOnGuidanceEnded());
    // The same three steps done by touch do store the flag, unlike the game reports in the test
    // before.
    EXPECT_TRUE(storedDone(kTable));
}

}  // namespace
