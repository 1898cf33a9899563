// Curing: the steps of each kind, the progress with the tap step first, in the middle and last,
// completing once, and reopening from the first step.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "CareFixture.h"
#include "Care/CureLayer.h"
#include "Component/helper/DragSprite.h"
#include "GameData/SicknessInfo.h"
#include "Role/Role.h"
#include "Role/RoleAttributeManager.h"
#include "Role/SicknessManager.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/ProgressTimer.h"
#include "eng/Rng.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/spine/Skeleton.h"
#include "support/StageQueries.h"

namespace {

// Status bits pick the row: 1 cold, 2 tetter, 4 unhappy, 8 stomach trouble, 16 eye inflammation.
const char* const kSicknessTable =
    "name,stepType,resource,responseBone\r\n"
    "cold,\"click,drag\",\"tap.png,a_1.png\",\"face,face_1\"\r\n"
    "tetter,smeartool,ointment.png,disease_1\r\n"
    "unhappy,\"drag,click,drag\",\"a_1.png,tap.png,b_1.png\",\"face_1,face,face_1\"\r\n"
    "stomachtrouble,\"drag,click\",\"a_1.png,tap.png\",\"body_1,face\"\r\n"
    "eyeinflammation,\"drag,showSlot,drag\",\"a_1.png,patch.png,b_1.png\",\"Red_eyes,necklace_1,nowhere\"\r\n";

// A finger holding the ointment by its middle, moving in small steps as a finger does; the ointment
// rubs with its lower-left corner.
class Rubbing {
public:
    // Takes hold of the tool at its middle with touch 0. grip_ is the world offset from the tool's
    // lower-left corner to the finger, so a finger at spot + grip_ puts that corner on the spot.
    Rubbing(DragSprite* tool, Role* cat) : cat_(cat) {
        const eng::Size size = tool->getContentSize();
        at_ = tool->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
        grip_ = at_ - tool->convertToWorldSpace(eng::Vec2::ZERO);
        touches()->dispatchTouchBegan(0, at_);
    }
    // Down onto the spot's middle from above and back up, passing over no other spot.
    void rubOn(const char* slot) {
        const eng::Rect box = cat_->getRoleSpine()->getSlotBoundingBox(slot);
        const eng::Vec2 spot = eng::Vec2(box.getMidX(), box.getMidY()) + grip_;
        // From wherever the finger was, it goes straight to a point 40 above the spot, and only
        // then down.
        moveTo(spot + eng::Vec2(0, 40));
        moveTo(spot);
        moveTo(spot + eng::Vec2(0, 40));
    }
    void lift() { touches()->dispatchTouchEnded(0, at_); }

private:
    static eng::EventDispatcher* touches() { return eng::Director::getInstance()->getEventDispatcher(); }
    void moveTo(const eng::Vec2& to) {
        // Steps are at most 4 long, so a distance of 10 is covered as 4, 4 and 2. The frame after
        // each move lets the stage update between touches, as it would under a real finger; one
        // jump could pass over a spot unseen.
        while (at_.distance(to) > 0.5f) {
            const eng::Vec2 step = to - at_;
            at_ = at_ + (step.length() > 4 ? step * (4 / step.length()) : step);
            touches()->dispatchTouchMoved(0, at_);
            eng::Director::getInstance()->runFrames(1, 1.0f / 60);
        }
    }
    // Not owned; the cat has to outlive the gesture.
    Role* cat_;
    // at_ is the finger's last world position, which lift() reports as the end of the touch.
    eng::Vec2 at_, grip_;
};

// Gives a cat one chosen sickness, opens the cure over it and drives the steps either through the
// tool's callbacks or through real touches.
class CureLayerTest : public caretest::CareTest {
protected:
    // The cure's progress in percent, as the screen reports it.
    int progress() const { return testsupport::reportedInt(*cure, "cure_progress"); }
    void addTables() override { testenv::addTable("configs/sickness.csv", kSicknessTable); }
    // illStatus must be a single status bit. The sickness is set before the layer is shown,
    // because a healthy cat opens none.
    void openWith(int illStatus) {
        SicknessManager* sickness = SicknessManager::getInstance();
        sickness->resetSicknessStatus();
        // Turns the status into its bit index: 1 gives 0, 4 gives 2 and 16 gives 4.
        int bit = 0;
        while ((1 << bit) < illStatus) ++bit;
        // The scripted draw makes randomSick pick exactly this sickness.
        plat::Rng::script({bit});
        sickness->randomSick();
        cat = Role::create();
        ASSERT_TRUE(cat);
        cat->setPosition(320, 400);
        scene()->addChild(cat.get());
        show();
    }
    // Looks the layer up again on every call and leaves cure null when none was opened, so tests
    // check it before use.
    void show() {
        CureLayer::show(cat.get());
        auto layers = onStage<CureLayer>();
        cure = layers.empty() ? nullptr : layers.front();
    }
    void TearDown() override {
        // The cat's reference goes before the base class takes the stage down.
        cat = nullptr;
        CareTest::TearDown();
    }
    // The current tool is the DragSprite among the children of "icon". The result is null while
    // none is built, for instance during the entry, and it changes with the step, so fetch it anew
    // after each action.
    DragSprite* tool() const {
        auto* icon = cure->findViewByName<eng::Node*>(cure->getRootNode(), "icon");
        for (eng::Node* child : icon->getChildren())
            if (auto* sprite = dynamic_cast<DragSprite*>(child)) return sprite;
        return nullptr;
    }
    void useTool() {
        DragSprite* t = tool();
        ASSERT_TRUE(t) << "no tool at step " << testsupport::reportedInt(*cure, "cure_step");
        // Calling the response directly completes the drop without any dragging, which keeps these
        // tests free of positions on the skeleton.
        t->getResponseCallback()(t);
    }
    void tapCat() { eng::test::tapNode(cat.get()); }
    float alpha(const char* slot) const { return cat->getRoleSpine()->findSlot(slot)->color.a; }

    eng::RefPtr<Role> cat;
    // A plain pointer, valid while the layer lives; a test that reads it around the closing holds
    // a RefPtr of its own.
    CureLayer* cure = nullptr;
};

TEST_F(CureLayerTest, OpensOnlyWhileIllAtTheTopAndShowsTheFirstStepAfterTheEntry) {
    // This cat is not ill, so show() has to leave the stage without a layer.
    cat = Role::create();
    CureLayer::show(cat.get());
    EXPECT_TRUE(onStage<CureLayer>().empty());
    cat = nullptr;

    openWith(4);
    ASSERT_TRUE(cure);
    EXPECT_EQ(cure->getLocalZOrder(), 2147483647);
    // The tool is built after the entry, for which half a second is enough.
    EXPECT_FALSE(tool());
    runFor(0.5);
    ASSERT_TRUE(tool());
    EXPECT_EQ(tool()->getName(), "drag");
    EXPECT_EQ(tool()->getAnchorPoint(), eng::Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(tool()->getResponstDistance(), 50);
}

TEST_F(CureLayerTest, ProgressReachesFullWhereverTheTapStepStands) {
    struct Case {
        const char* name;
        int status;
        const char* actions;  // t a tool reaching its target, c a tap on the cat
    };
    // A tap step takes five taps and a tool one action, so the rows have 6, 7 and 6 actions.
    const Case cases[] = {
        {"taps first", 1, "cccccd"},
        {"taps in the middle", 4, "dcccccd"},
        {"taps last", 8, "dccccc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWith(c.status);
        ASSERT_TRUE(cure);
        // Keeps the layer's memory valid for this row even after it leaves the stage.
        eng::RefPtr<CureLayer> keep(cure);
        runFor(0.5);
        const std::string actions = c.actions;
        const float total = static_cast<float>(actions.size());
        // A known mood before the cure: it must end at 40, so the cost of 50 is taken once.
        RoleAttributeManager::getInstance()->setMood(90);
        for (size_t i = 0; i < actions.size(); ++i) {
            if (actions[i] == 'c') tapCat();
            else useTool();
            // Progress is rounded to the nearest percent: the first of 6 actions gives 16.67,
            // shown as 17, and the first of 7 gives 14.
            EXPECT_EQ(progress(), std::lround((i + 1) * 100 / total)) << "after action " << i + 1;
            // The cat stays ill up to the last action and is well right after it, before the layer
            // closes.
            EXPECT_EQ(SicknessManager::getInstance()->isInIllStatus(), i + 1 < actions.size());
        }
        EXPECT_EQ(RoleAttributeManager::getInstance()->getMood(), 40);
        // A tap after the cure changes nothing.
        tapCat();
        EXPECT_EQ(progress(), 100);
        runFor(1.5);
        EXPECT_TRUE(onStage<CureLayer>().empty());
        // Clears the scene for the next row, which adds a cat of its own.
        cat->removeFromParent();
    }
}

TEST_F(CureLayerTest, TapsCountOnlyOnTheCatDuringATapStepAndTheHintGoesOnce) {
    openWith(1);
    runFor(0.5);
    auto* hint = cure->getChildByName("tap_hint");
    ASSERT_TRUE(hint);
    // Drops the sounds of the opening, so the checks below see those of the taps.
    effects();
    // A tap inside the layer but off the cat: no progress and no sound.
    eng::test::tapNode(cure->findViewByName<eng::Node*>(cure->getRootNode(), "plant_bg_2"));
    EXPECT_EQ(progress(), 0);
    EXPECT_FALSE(played(effects(), "sounds/ui/appear_gift.mp3"));
    tapCat();
    EXPECT_EQ(progress(), 17) << "one tap of the six actions";
    EXPECT_TRUE(played(effects(), "sounds/ui/appear_gift.mp3"));
    EXPECT_FALSE(cure->getChildByName("tap_hint"));
    // The hint is gone after the first tap, and a second one must not bring it back.
    tapCat();
    EXPECT_FALSE(cure->getChildByName("tap_hint"));
}

TEST_F(CureLayerTest, OintmentRubbedByAFingerCountsEachSpotOnceInAnyOrder) {
    openWith(2);
    runFor(0.5);
    DragSprite* smear = tool();
    ASSERT_TRUE(smear);
    // Keeps the tool alive through the whole gesture, since the last spot ends the step before the
    // finger is lifted.
    eng::RefPtr<DragSprite> keep(smear);
    EXPECT_TRUE(cure->getChildByName("tip_disease_2"));
    // The tool responds at its lower-left corner, the same corner Rubbing measures its grip from.
    EXPECT_EQ(smear->getTriggerAnchorPosition(), eng::Vec2(0, 0));
    Rubbing finger(smear, cat.get());
    // The first spot is where the tool's response point lies.
    finger.rubOn("disease_1");
    // Rubbing a treated spot again adds nothing: after three rubs on two spots the step is still
    // 1.
    finger.rubOn("disease_1");
    finger.rubOn("disease_3");
    EXPECT_EQ(testsupport::reportedInt(*cure, "cure_step"), 1);
    // A treated spot swaps its slots: the ointment becomes visible, the sore invisible, and its
    // arrow goes while the untreated spot keeps its own.
    EXPECT_FLOAT_EQ(alpha("unguent_1"), 1);
    EXPECT_FLOAT_EQ(alpha("disease_3"), 0);
    EXPECT_FALSE(cure->getChildByName("tip_disease_1"));
    EXPECT_TRUE(cure->getChildByName("tip_disease_2"));
    finger.rubOn("disease_2");
    finger.lift();
    // This sickness has one step, so 2 is one past the end and means cured.
    EXPECT_EQ(testsupport::reportedInt(*cure, "cure_step"), 2);
    EXPECT_FALSE(SicknessManager::getInstance()->isInIllStatus());
}

TEST_F(CureLayerTest, ShownSlotBuildsTheNextStepAndEyeArrowsNeverPileUp) {
    openWith(16);
    runFor(0.5);
    // Counts the arrows by name, each match adding one, so a duplicate left by a rebuilt step
    // shows up as 2.
    auto arrows = [&] {
        int n = 0;
        for (eng::Node* child : cure->getChildren()) n += child->getName() == "tip_Red_eyes";
        return n;
    };
    EXPECT_EQ(arrows(), 1);
    EXPECT_EQ(tool()->getTriggerAnchorPosition(), eng::Vec2(0.5f, 1));
    useTool();
    // Finishing the first tool leaves one arrow, neither removed nor doubled.
    EXPECT_EQ(arrows(), 1);
    ASSERT_EQ(tool()->getName(), "showSlot");
    useTool();
    EXPECT_FLOAT_EQ(alpha("necklace_1"), 1);
    // The last tool is built though its target names no slot.
    ASSERT_TRUE(tool());
    EXPECT_EQ(testsupport::reportedInt(*cure, "cure_step"), 3);
    EXPECT_EQ(arrows(), 1);
}

TEST_F(CureLayerTest, HeldToolShowsItsPressedImage) {
    openWith(8);
    runFor(0.5);
    DragSprite* t = tool();
    // The touch callbacks are called directly: pressing swaps a_1.png for a_u.png, and letting go
    // restores it.
    t->getTouchBeginCallback()(t);
    EXPECT_EQ(t->getResourceName(), "ui_public/cure/a_u.png");
    t->getTouchEndCallback()(t);
    EXPECT_EQ(t->getResourceName(), "ui_public/cure/a_1.png");
}

TEST_F(CureLayerTest, ClosingUndoesNothingAndReopeningStartsOver) {
    openWith(4);
    runFor(0.5);
    useTool();
    EXPECT_EQ(testsupport::reportedInt(*cure, "cure_step"), 2);
    ASSERT_TRUE(tap("btn_close"));
    EXPECT_TRUE(onStage<CureLayer>().empty());
    EXPECT_TRUE(SicknessManager::getInstance()->isInIllStatus());
    // The closed layer is gone, so cure has to be set again before anything reads it. The illness
    // remains, which is why a new layer opens.
    show();
    ASSERT_TRUE(cure);
    EXPECT_EQ(testsupport::reportedInt(*cure, "cure_step"), 1);
    EXPECT_EQ(progress(), 0);
}

}  // namespace

namespace {

// The shipped sickness table on the shipped skeleton: every sickness is cured by its own steps, and
// each kind of step, both tools that start an animation among them, is met on the way.
class ShippedCureTest : public CureLayerTest {
protected:
    // Adds nothing, so the shipped table is read instead of the one above.
    void addTables() override {}
};

TEST_F(ShippedCureTest, EverySicknessIsCuredByItsSteps) {
    struct Case {
        int status;
        const char* shownSlot;  // revealed by the last step, "" when none
    };
    const Case kCases[] = {{1, ""}, {2, "bandage_1"}, {4, ""}, {8, ""}, {16, "eye_patch_1"}};
    // Collects the kinds of step really met, so a table that no longer holds one of them fails at
    // the end instead of passing with less covered.
    std::set<std::string> met;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.status);
        openWith(c.status);
        ASSERT_TRUE(cure);
        eng::RefPtr<CureLayer> keep(cure);
        const SicknessInfo* sickness = SicknessManager::getInstance()->getCurrentSicknessInfo();
        ASSERT_TRUE(sickness);
        runFor(0.5);
        const std::vector<std::string> kinds = sickness->get_stepType();
        for (size_t i = 0; i < kinds.size(); ++i) {
            SCOPED_TRACE(kinds[i]);
            ASSERT_EQ(testsupport::reportedInt(*cure, "cure_step"), static_cast<int>(i) + 1);
            // An animation tool is recorded with its sickness, so that the two such tools count
            // separately.
            met.insert(kinds[i] == "animationtool" ? kinds[i] + " " + sickness->get_name() : kinds[i]);
            if (kinds[i] == "click") {
                // The count comes from the layer itself, so this test follows a change of it.
                for (int tap = 0; tap < CureLayer::kTapsPerStep; ++tap) tapCat();
            } else if (kinds[i] == "smeartool") {
                ASSERT_TRUE(tool());
                eng::RefPtr<DragSprite> held(tool());
                Rubbing finger(held.get(), cat.get());
                for (const char* spot : {"disease_1", "disease_2", "disease_3"}) finger.rubOn(spot);
                finger.lift();
            } else {
                useTool();
                if (kinds[i] == "animationtool") {
                    EXPECT_FALSE(cure->getChildByName("tip_Red_eyes")) << "the arrow goes with the tool";
                    // Dropping an animation tool does not finish the step; it moves on after the
                    // effect, within the 3.5 seconds run next.
                    EXPECT_EQ(testsupport::reportedInt(*cure, "cure_step"), static_cast<int>(i) + 1) << "the effect plays first";
                    runFor(3.5);
                }
            }
        }
        EXPECT_FALSE(SicknessManager::getInstance()->isInIllStatus());
        if (*c.shownSlot) {
            EXPECT_FLOAT_EQ(alpha(c.shownSlot), 1);
        }
        runFor(1.5);
        EXPECT_TRUE(onStage<CureLayer>().empty());
        cat->removeFromParent();
    }
    // A set ignores order and repeats: it asks that every kind came up and no unknown one did.
    EXPECT_EQ(met, (std::set<std::string>{"click", "drag", "showSlot", "smeartool", "animationtool unhappy",
                                          "animationtool eyeinflammation"}));
}

}  // namespace
