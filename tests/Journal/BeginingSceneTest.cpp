/*
 * Plays the opening from start to end with simulated taps and passing time: the intro, the tap on
 * the box, the tutorial, the naming and at last the house. SetUp puts the scene on the director
 * and keeps its opening layer. The helpers then read the skeleton's tracks, the audio log and the
 * scene's children to tell which stage is reached. Order matters: the box takes a tap only after
 * the intro, and the house comes only after a name is confirmed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "Care/NameChangeLayer.h"
#include "GuidanceFixture.h"
#include "House/GameViewController.h"
#include "Journal/BeginingScene.h"
#include "eng/AudioEngine.h"
#include "eng/EventListenerTouch.h"
#include "eng/Log.h"
#include "eng/TouchInput.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/TapHarness.h"
#include "support/StageQueries.h"

namespace {

// The stored flag for a finished opening tutorial. Once it is true, opening the box leads straight
// to the naming.
const char* const kOpeningDoneKey = "key_init_guidance_configs/cat_born_guidance_cfg.csv";

class BeginingSceneTest : public guidetest::GuidanceTest {
protected:
    void SetUp() override {
        GuidanceTest::SetUp();
        ZBAudioUtil::getInstance()->openAllAudio();
        eng::Director::getInstance()->replaceScene(BeginingScene::createScene());
        eng::Director::getInstance()->tick();
        // The opening is expected as the scene's first child. The emptiness check comes first
        // because at(0) needs an element; a bare scene gives null, and the assertion below stops
        // the test.
        opening_ = scene()->getChildren().empty() ? nullptr : dynamic_cast<BeginingScene*>(scene()->getChildren().at(0));
        ASSERT_NE(opening_.get(), nullptr);
        ASSERT_NE(opening_->getSkeleton(), nullptr);
        // Sounds made while the scene was built are dropped, so meowed() answers for the test's
        // own taps.
        eng::SimpleAudioEngine::getInstance()->clearCalls();
    }
    // A track with nothing on it gives an empty string, so a comparison fails instead of following
    // a null entry.
    std::string animationOn(int track) const {
        const auto* entry = opening_->getSkeleton()->getCurrent(track);
        return entry && entry->animation ? entry->animation->name : std::string();
    }
    // The slot's box goes to tap() as it is, with no conversion, so it must already be in touch
    // coordinates.
    eng::Vec2 boxCentre() const {
        const eng::Rect box = opening_->getSkeleton()->getSlotBoundingBox(BeginingScene::kBoxSlot);
        return eng::Vec2(box.getMidX(), box.getMidY());
    }
    static void tap(const eng::Vec2& point) {
        eng::input::tap(point);
        eng::Director::getInstance()->tick();
    }
    // The call must begin with this text, so whatever follows the file name is ignored. The log is
    // not cleared here: after one meow this stays true.
    static bool meowed() {
        const auto calls = eng::SimpleAudioEngine::getInstance()->calls();
        return std::any_of(calls.begin(), calls.end(),
                           [](const std::string& c) { return c.find("playEffect sounds/cat/meow.mp3") == 0; });
    }
    // Looks at the scene's direct children alone; a popup nested deeper would not be found.
    static NameChangeLayer* namingPopup() {
        for (eng::Node* child : scene()->getChildren())
            if (auto* popup = dynamic_cast<NameChangeLayer*>(child)) return popup;
        return nullptr;
    }
    static bool askedForName() { return namingPopup() != nullptr; }
    // The player keeps the offered name.
    static void confirmName() {
        eng::test::tapNode("btn_exchange");
        eng::Director::getInstance()->tick();
    }
    static bool houseShown() {
        for (eng::Node* child : scene()->getChildren())
            if (dynamic_cast<GameViewController*>(child)) return true;
        return false;
    }
    // Intro played, box tapped, box opened.
    void openTheBox() {
        // The first wait lets the intro end, since a tap before that finds no touch listener. The
        // second lets the box finish opening, which is when the tutorial or the naming starts.
        runFor(1.5);
        tap(boxCentre());
        runFor(1.2);
    }

    // Held: the house replaces the opening once it is over.
    eng::RefPtr<BeginingScene> opening_;
};

TEST_F(BeginingSceneTest, ATapOnTheBoxOpensItAndStartsTheOpeningTutorial) {
    EXPECT_EQ(animationOn(BeginingScene::kIntroTrack), "idle1");
    EXPECT_FALSE(testsupport::takesTouches(opening_.get()));
    runFor(1.5);
    EXPECT_EQ(animationOn(0), "idle2");
    ASSERT_TRUE(testsupport::takesTouches(opening_.get()));

    // A miss neither plays the sound nor uses up the listener, so the box can still be tapped.
    tap(boxCentre() + eng::Vec2(0, 400));  // above the box
    EXPECT_FALSE(meowed());
    EXPECT_TRUE(testsupport::takesTouches(opening_.get()));

    tap(boxCentre());
    EXPECT_TRUE(meowed());
    EXPECT_EQ(animationOn(BeginingScene::kOpenTrack), "idle3");
    // Touches go off with the first hit, while idle3 still runs, so a second tap cannot open the
    // box again. The tutorial waits for the animation's end.
    EXPECT_FALSE(testsupport::takesTouches(opening_.get()));
    EXPECT_FALSE(controller()->isProgramGuiding());

    runFor(1.2);
    EXPECT_EQ(animationOn(0), "idle4");
    ASSERT_TRUE(controller()->isProgramGuiding());
    EXPECT_EQ(overlay()->getConfigFile(), GuidanceController::kOpeningTable);
    EXPECT_TRUE(controller()->getOnGuidanceEnded());

    // Two texts, then a tap anywhere ends it and the naming comes.
    runFor(6);
    EXPECT_FALSE(askedForName());
    tap(eng::Vec2(320, 480));
    EXPECT_FALSE(controller()->isProgramGuiding());
    EXPECT_FALSE(controller()->getOnGuidanceEnded());
    ASSERT_TRUE(askedForName());
    EXPECT_TRUE(storedDone(GuidanceController::kOpeningTable));
    // Only a name takes the player on: there is no close button.
    EXPECT_FALSE(eng::test::findInRunningScene("btn_close")->isVisible());
    // Time alone does not bring the house while the naming is open.
    runFor(0.5);
    EXPECT_FALSE(houseShown());
    confirmName();
    runFor(0.1);
    EXPECT_TRUE(houseShown());
}

TEST_F(BeginingSceneTest, AnOpeningTutorialDoneBeforeGoesStraightToTheNaming) {
    // The layer already exists by now, so this works because the flag is read later than the
    // scene's creation.
    eng::UserDefault::getInstance()->setBoolForKey(kOpeningDoneKey, true);
    openTheBox();
    EXPECT_FALSE(controller()->isProgramGuiding());
    EXPECT_FALSE(controller()->getOnGuidanceEnded());
    ASSERT_TRUE(askedForName());
    EXPECT_EQ(animationOn(0), "idle4");
    confirmName();
    runFor(0.1);
    EXPECT_TRUE(houseShown());
}

TEST_F(BeginingSceneTest, LeavingTheSceneTakesItsEndCallbackAlong) {
    openTheBox();
    ASSERT_TRUE(controller()->getOnGuidanceEnded());
    // opening_ still holds a reference, so the layer is not destroyed here. The callback has to be
    // cleared by leaving the stage, not by the destructor.
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    eng::Director::getInstance()->tick();
    EXPECT_FALSE(controller()->getOnGuidanceEnded());
}

}  // namespace
