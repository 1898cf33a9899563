/*
 * Runs actions on nodes of a live scene, one fixed frame at a time, and checks the values, order,
 * counts and object lifetimes that result. The fixture starts the scene, tests hang new nodes in
 * it, and the director's ticks drive the action manager. Most expected numbers rest on one rule:
 * an action takes its start values in runAction, but its first step is at t = 0 on the next frame.
 * Small actions defined here stand for project code: one reads its start from a bar, one cannot be
 * copied, and one logs the order of steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "eng/ActionManager.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Easing.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "support/EngineFixture.h"

namespace {

using eng::Director;
using eng::Node;
using eng::Vec2;

// A node with a percentage, standing in for a loading bar.
struct BarNode : Node, eng::PercentageHolder {
    float percent = 0;
    float getPercentage() const override { return percent; }
    void setPercentage(float p) override { percent = p; }
};

// The project's own kind of action: progress taken from the bar at start.
struct LoadingBarProgressTo : eng::ProgressTo {
    static LoadingBarProgressTo* create(float duration, float percent) {
        auto* a = new LoadingBarProgressTo();
        a->initWithDuration(duration, percent);
        // Hands ownership to the pool, so the caller must run or retain the action and not delete
        // it.
        a->autorelease();
        return a;
    }
    void startWithTarget(Node* target) override {
        // Calls ActionInterval directly, past ProgressTo, because the start value is taken from
        // the bar on the next line.
        ActionInterval::startWithTarget(target);
        // The cast is unchecked, so this action may only run on a BarNode.
        from_ = static_cast<BarNode*>(target)->percent;
    }
    void update(float t) override { static_cast<BarNode*>(target_)->percent = from_ + (to_ - from_) * t; }
};

// A project action that implements neither clone nor reverse.
struct Wiggle : eng::ActionInterval {
    static Wiggle* create() {
        auto* a = new Wiggle();
        a->initWithDuration(1);
        a->autorelease();
        return a;
    }
};

// Logs its node's tag on every step and never ends.
struct StepLog : eng::ActionInterval {
    static StepLog* create(std::vector<int>* log) {
        auto* a = new StepLog();
        a->log_ = log;
        a->autorelease();
        return a;
    }
    // Never being done keeps the action in the manager until it is stopped or its node goes, so it
    // logs once per pass.
    bool isDone() const override { return false; }
    // Replaces the whole step, elapsed time included, which is why create() sets no duration.
    void step(float) override { log_->push_back(target_->getTag()); }
    // Borrowed from the test: the vector must outlive every tick in which the action still runs.
    std::vector<int>* log_ = nullptr;
};

class ActionsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Director::getInstance()->runWithScene(eng::Scene::create());
        Director::getInstance()->tick();
    }
    template <class T = Node>
    T* addNode() {
        // After addChild the scene keeps the node alive; once it is removed from there, the
        // returned pointer may dangle.
        T* node = new T();
        node->autorelease();
        Director::getInstance()->getRunningScene()->addChild(node);
        return node;
    }
};

TEST_F(ActionsTest, InterpolatedValuesAtChosenSteps) {
    // The first step has t = 0, so step n of 1/60 is at (n - 1) / 60 seconds.
    struct Case {
        const char* what;
        std::function<void(BarNode*)> setUp;
        // A factory and not a finished action, so each one is created right before runAction takes
        // it.
        std::function<eng::Action*()> make;
        int steps;
        std::function<float(BarNode*)> read;
        float expected;
    };
    auto scale = [](BarNode* n) { return n->getScaleX(); };
    auto pulse = [] {
        // Step 61 is 1 s, the top at 1.2; step 91 is 1.5 s, halfway back at 1.1; step 121 is 2 s,
        // back at 1.0.
        return eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(1, 1.2f), eng::ScaleTo::create(1, 1.0f)));
    };
    // Two blinks in 1 s make slots of 0.5 s, each hidden in its first half and shown in its
    // second. So 0.3 s is shown, 0.6 s hidden and 0.9 s shown. Step 80 lies past the end, where
    // the visibility from before the blink returns, even if that was hidden.
    auto blink = [] { return eng::Blink::create(1, 2); };
    auto visible = [](BarNode* n) { return n->isVisible() ? 1.0f : 0.0f; };
    auto bezier = [] {
        // Two control points, then the end point. At t = 0.5 the weights are 3/8, 3/8 and 1/8, so
        // x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 = 75.
        return eng::BezierTo::create(1, eng::BezierConfig{{0, 100}, {100, 100}, {100, 0}});
    };
    auto none = [](BarNode*) {};
    // For the bar, step 61 is 1 s of 2, so 30 + 70 * 0.5 = 65. The endless move is read at 1.5 s:
    // 60 from the first round plus 30 from the second, with no time lost at the seam. The spawn is
    // read at 0.75 s, when the move has finished at 10 and the turn stands at 67.5.
    const Case kCases[] = {
        {"bar from 30 after 1 s", [](BarNode* n) { n->percent = 30; }, [] { return LoadingBarProgressTo::create(2, 100); },
         61, [](BarNode* n) { return n->percent; }, 65},
        {"bar at the end", [](BarNode* n) { n->percent = 30; }, [] { return LoadingBarProgressTo::create(2, 100); }, 121,
         [](BarNode* n) { return n->percent; }, 100},
        {"bar backwards", [](BarNode* n) { n->percent = 80; }, [] { return eng::ProgressTo::create(2, 20); }, 61,
         [](BarNode* n) { return n->percent; }, 50},
        {"pulse at 1 s", none, pulse, 61, scale, 1.2f},
        {"pulse at 2 s", none, pulse, 121, scale, 1.0f},
        {"pulse at 1.5 s", none, pulse, 91, scale, 1.1f},
        {"blink starts hidden", none, blink, 1, visible, 0},
        {"blink at 0.3 s", none, blink, 19, visible, 1},
        {"blink at 0.6 s", none, blink, 37, visible, 0},
        {"blink at 0.9 s", none, blink, 55, visible, 1},
        {"blink restores visible", none, blink, 80, visible, 1},
        {"blink restores hidden", [](BarNode* n) { n->setVisible(false); }, blink, 80, visible, 0},
        {"bezier midpoint x", none, bezier, 31, [](BarNode* n) { return n->getPositionX(); }, 50},
        {"bezier midpoint y", none, bezier, 31, [](BarNode* n) { return n->getPositionY(); }, 75},
        {"fade in half way", [](BarNode* n) { n->setOpacity(0); }, [] { return eng::FadeIn::create(1); }, 31,
         [](BarNode* n) { return static_cast<float>(n->getOpacity()); }, 128},
        {"rotate 360 in 0.75 s", none, [] { return eng::RotateBy::create(0.75f, 360); }, 46,
         [](BarNode* n) { return n->getRotation(); }, 360},
        {"card flip", none, [] { return eng::ScaleTo::create(0.125f, 0, 1); }, 9, scale, 0},
        {"ease in r = 2", none, [] { return eng::EaseIn::create(eng::MoveBy::create(1, Vec2(100, 0)), 2); }, 31,
         [](BarNode* n) { return n->getPositionX(); }, 25},
        {"camera to the origin", [](BarNode* n) { n->setPosition3D({10, 20, 30}); },
         [] { return eng::MoveTo::create(2, eng::Vec3(0, 0, 0)); }, 61, [](BarNode* n) { return n->getPositionZ(); }, 15},
        {"forever carries the overshoot", none,
         [] { return eng::RepeatForever::create(eng::MoveBy::create(1, Vec2(60, 0))); }, 91,
         [](BarNode* n) { return n->getPositionX(); }, 90},
        {"spawn lasts as long as the longest", none,
         [] { return eng::Spawn::create(eng::MoveBy::create(0.5f, Vec2(10, 0)), eng::RotateBy::create(1, 90)); }, 46,
         [](BarNode* n) { return n->getPositionX() + n->getRotation(); }, 10 + 67.5f},
        // Longer sequences keep their parts outside the object.
        {"five-part sequence in its fourth part", none,
         [] {
             // Step 55 is 0.9 s. Two moves give 20, the delay adds nothing, and the fourth part
             // has run 0.15 s of its 0.25 s, which adds 6 and makes 26.
             auto move = [] { return eng::MoveBy::create(0.25f, Vec2(10, 0)); };
             return eng::Sequence::create(move(), move(), eng::DelayTime::create(0.25f), move(), move());
         },
         55, [](BarNode* n) { return n->getPositionX(); }, 26},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        auto* node = addNode<BarNode>();
        c.setUp(node);
        node->runAction(c.make());
        Director::getInstance()->runFrames(c.steps);
        EXPECT_NEAR(c.read(node), c.expected, 1e-3f);
        // Takes the node and any endless action away, so the next case starts with neither.
        node->removeFromParent();
    }
}

TEST_F(ActionsTest, EasingCurves) {
    struct Case { const char* what; std::function<float(float)> curve; float at25, at50, at100; };
    // Ease in is t to the power r, so 0.25 with r = 5 gives 0.0009765625. In-out applies that to
    // each half: at 0.25 with r = 2 it is 0.5 * 0.5 * 0.5 = 0.125. Back out passes 1 on its way
    // and returns to it.
    const Case kCases[] = {
        {"in r = 2", [](float t) { return eng::tween::easeIn(t, 2); }, 0.0625f, 0.25f, 1},
        {"in r = 5", [](float t) { return eng::tween::easeIn(t, 5); }, 0.0009765625f, 0.03125f, 1},
        {"in r = 2.5", [](float t) { return eng::tween::easeIn(t, 2.5f); }, 0.03125f, 0.1767767f, 1},
        {"in-out r = 1", [](float t) { return eng::tween::easeInOut(t, 1); }, 0.25f, 0.5f, 1},
        {"in-out r = 2", [](float t) { return eng::tween::easeInOut(t, 2); }, 0.125f, 0.5f, 1},
        {"back out", eng::tween::backOut, 0.817410f, 1.087698f, 1},
        {"exponential out", eng::tween::exponentialOut, 0.823223f, 0.96875f, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.curve(0.25f), c.at25, 1e-5f);
        EXPECT_NEAR(c.curve(0.5f), c.at50, 1e-5f);
        // Compared exactly, because an action must land on its target. The plain formula 1 -
        // 2^(-10t) gives about 0.99902 at t = 1, so the exponential curve has to treat the end
        // separately.
        EXPECT_EQ(c.curve(1.0f), c.at100);
    }
}

TEST_F(ActionsTest, RunActionStartsAtOnceButStepsOnTheNextFrame) {
    Node* node = addNode();
    node->setPosition(10, 0);
    int calls = 0;
    node->runAction(eng::MoveTo::create(1, Vec2(70, 0)));
    // Even an instant callback waits for the next pass; runAction must not call it from inside.
    node->runAction(eng::Sequence::create(eng::CallFunc::create([&] { ++calls; })));
    node->setPosition(40, 0);  // the move took its start already
    EXPECT_EQ(calls, 0);
    Director::getInstance()->tick();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);  // t = 0 on the first step
    Director::getInstance()->runFrames(30);
    // Halfway from 10 to 70. Had the move started from the later position 40, it would be at 55.
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3);
    // The callback sequence has finished and been dropped, so the move alone is left.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    Director::getInstance()->runFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 70);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Run under ASan: the removed node and the rest of the sequence are freed, never touched again.
TEST_F(ActionsTest, ACallbackThatRemovesItsOwnTargetEndsTheSequence) {
    // Taken before any node or action exists, so the comparison at the end catches a leak in the
    // popup, its child or any part of the sequences.
    const long before = eng::Ref::liveCount();
    bool secondRan = false;
    {
        Node* popup = addNode();
        Node* child = Node::create();
        popup->addChild(child);
        // An endless action on a child: it must go when its parent is removed, or the manager's
        // count below would not reach 0.
        child->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 90)));
        popup->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f),
                                               eng::CallFunc::create([popup] { popup->removeFromParent(); }),
                                               eng::CallFunc::create([&] { secondRan = true; })));
    }
    Director::getInstance()->runFor(1.0);
    // The sequence has to notice that its target is gone after the first callback and not move on
    // to the second.
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->getChildrenCount(), 0u);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(Director::getInstance()->getActionManager()->validate());
    EXPECT_EQ(eng::Ref::liveCount(), before);
}

TEST_F(ActionsTest, CallbacksMayStopAndRunActionsMidPass) {
    Node* a = addNode();
    Node* b = addNode();
    b->runAction(eng::MoveBy::create(1, Vec2(60, 0)));
    int started = 0;
    a->runAction(eng::CallFunc::create([&] {
        // Empties another node's action list while the manager is in the middle of its pass.
        b->stopAllActions();
        // Adds to the very node whose actions are being stepped; the pass must neither lose the
        // new action nor run it yet.
        a->runAction(eng::CallFunc::create([&] { ++started; }));
    }));
    Director::getInstance()->tick();
    EXPECT_EQ(started, 0);  // new actions wait for the next pass
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(Director::getInstance()->getActionManager()->validate());
    Director::getInstance()->tick();
    EXPECT_EQ(started, 1);
}

TEST_F(ActionsTest, TagsStopEarlyAndCountPerNode) {
    Node* a = addNode();
    Node* b = addNode();
    auto* blink = eng::Blink::create(1, 3);
    blink->setTag(20007);
    a->runAction(blink);
    a->runAction(eng::MoveBy::create(1, Vec2(1, 0)));
    b->runAction(eng::MoveBy::create(1, Vec2(1, 0)));
    // Looking up the tag returns the same object that was run, not a copy.
    EXPECT_EQ(a->getActionByTag(20007), blink);
    EXPECT_EQ(a->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u);

    Director::getInstance()->tick();
    // A blink begins with its hidden half, so one step is enough to hide the node.
    EXPECT_FALSE(a->isVisible());
    a->stopActionByTag(20007);  // stop runs on early removal and restores visibility
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->getActionByTag(20007), nullptr);
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, PassOrderAndLookupsSurviveManyTargetsComingAndGoing) {
    // Even nodes end their only action at once, so their records go and leave holes to close.
    std::vector<int> steps;
    std::vector<Node*> nodes;
    for (int i = 0; i < 100; ++i) {
        Node* node = addNode();
        node->setTag(i);
        nodes.push_back(node);
        if (i % 2 == 0)
            node->runAction(eng::CallFunc::create([] {}));
        else
            node->runAction(StepLog::create(&steps));
    }
    for (int k = 0; k < 3; ++k) nodes[1]->runAction(StepLog::create(&steps));  // more than fit inline
    auto* tagged = StepLog::create(&steps);
    tagged->setTag(20007);
    nodes[99]->runAction(tagged);

    std::vector<int> expected;
    // Pass order follows the order in which nodes first got an action. Each odd node logs its tag
    // once per action it carries: node 1 four times, node 99 twice, the rest once.
    for (int i = 1; i < 100; i += 2) expected.insert(expected.end(), i == 1 ? 4 : i == 99 ? 2 : 1, i);
    // The even nodes finish during the first pass; the later frames show that closing their gaps
    // keeps the order of the others.
    for (int frame = 0; frame < 3; ++frame) {
        steps.clear();
        Director::getInstance()->tick();
        EXPECT_EQ(steps, expected) << "frame " << frame;
        EXPECT_TRUE(Director::getInstance()->getActionManager()->validate()) << "frame " << frame;
    }
    // 48 odd nodes with one action each, 4 on node 1 and 2 on node 99 make 54; the even nodes no
    // longer count.
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 54u);
    EXPECT_EQ(nodes[99]->getActionByTag(20007), tagged);
    EXPECT_EQ(nodes[1]->getNumberOfRunningActions(), 4u);

    // A target whose record went comes back at the end of the pass.
    nodes[0]->runAction(StepLog::create(&steps));
    nodes[99]->stopActionByTag(20007);
    steps.clear();
    Director::getInstance()->tick();
    // Node 99 lost its tagged logger and now logs once. Node 0 was created first but is expected
    // last, because its old record went when its callback ended.
    expected.erase(expected.end() - 1);
    expected.push_back(0);
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(Director::getInstance()->getActionManager()->validate());
}

TEST_F(ActionsTest, ClonesRunIndependentlyAndCustomActionsCannotBeCloned) {
    Node* a = addNode();
    Node* b = addNode();
    b->setPosition(100, 0);
    auto* pulse = eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveBy::create(1, Vec2(10, 0)), eng::MoveBy::create(1, Vec2(-10, 0))));
    a->runAction(pulse);
    // The copy is made from an action already started on another node, so it must not take over
    // that node or its start position.
    b->runAction(pulse->clone());
    Director::getInstance()->runFrames(31);
    EXPECT_NEAR(a->getPositionX(), 5, 1e-3);
    // After 31 frames both have moved 0.5 s, so 5 each from their own start: 0 + 5 and 100 + 5.
    EXPECT_NEAR(b->getPositionX(), 105, 1e-3);

    // Emptied first, so the message found below must come from these failed copies.
    eng::clearLog();
    EXPECT_EQ(Wiggle::create()->clone(), nullptr);
    // One part that cannot be copied makes the whole sequence return null instead of a shortened
    // copy.
    EXPECT_EQ(eng::Sequence::create(eng::DelayTime::create(1), Wiggle::create())->clone(), nullptr);
    EXPECT_EQ(Wiggle::create()->reverse(), nullptr);
    EXPECT_TRUE(eng::logContains("clone"));
}

TEST_F(ActionsTest, ActionsOfAnExitedNodeWaitAndShowHideAreInstant) {
    Node* node = addNode();
    node->runAction(eng::Sequence::create(eng::Hide::create(), eng::DelayTime::create(1), eng::Show::create()));
    Director::getInstance()->tick();
    EXPECT_FALSE(node->isVisible());
    // Removal from the scene drops the parent's hold on the node, so this reference keeps it alive
    // until it is added back.
    eng::RefPtr<Node> keep(node);
    // Without cleanup the actions stay with the node and are paused; with it they would be dropped
    // and the node could never show again.
    node->removeFromParentAndCleanup(false);
    Director::getInstance()->runFor(2);
    // Two seconds exceed the one-second delay, so a node still hidden proves that its time stood
    // still off stage.
    EXPECT_FALSE(node->isVisible());
    Director::getInstance()->getRunningScene()->addChild(node);
    // Slightly longer than the whole delay, so Show has run by then even if none of the delay had
    // passed before the removal.
    Director::getInstance()->runFor(1.1);
    EXPECT_TRUE(node->isVisible());
}

}  // namespace
