// The courtyard: building, walking, the depth order, friend cats talking and wandering, the harvest
// bubble, the tutorial's end and the ways out.
#include <algorithm>
#include <vector>

#include "CourtyardFixture.h"
#include "Courtyard/CatNode.h"
#include "Courtyard/PlantNode.h"
#include "GameData/CourtyardInfoManager.h"
#include "House/CatGameUILayer.h"
#include "House/GameViewController.h"
#include "Common/VirtualCurrencyLayer.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Actions.h"
#include "eng/Camera.h"
#include "eng/FileUtils.h"
#include "eng/armature/Armature.h"
#include "eng/EventListenerTouch.h"
#include "eng/Sprite.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/Button.h"
#include "eng/ui/Text.h"
#include "support/StageQueries.h"

namespace courtyardtest {
namespace {

using broloFramework::SceneType;

// The mask expected on whatever moves with the yard's camera; the bars keep mask 1. The cast
// brings the flag to the type the comparisons use.
constexpr unsigned short kYardMask = static_cast<unsigned short>(eng::CameraFlag::USER3);

// The helpers work on the yard that openYard leaves in the fixture, so a test opens it before
// using them. Setup that the yard reads while it is built, such as harvest times, needs and the
// task group, comes before openYard; changes to positions and actions come after it.
class CourtyardSceneTest : public CourtyardTest {
protected:
    eng::Node* roleNode() const { return yard->getRoleNode(); }
    // The friends walking the yard, in the order they are drawn.
    std::vector<CatNode*> friends() const { return testsupport::allOnStage<CatNode>(yard->getContentLayer()); }
    // What stands in the yard at a depth: the fountain, the cat, the plants and the friends.
    std::vector<eng::Node*> standing() const {
        // The fountain has no class of its own here, so it is found by its picture. The tests use
        // this list both for the total count and as the full set of nodes that get a depth order.
        std::vector<eng::Node*> nodes;
        for (eng::Sprite* sprite : testsupport::allOnStage<eng::Sprite>(yard->getContentLayer()))
            if (sprite->getResourceName() == "content/courtyard/fountain.png") nodes.push_back(sprite);
        nodes.push_back(roleNode());
        for (PlantNode* plant : testsupport::allOnStage<PlantNode>(yard.get())) nodes.push_back(plant);
        for (CatNode* cat : friends()) nodes.push_back(cat);
        return nodes;
    }
    // Every plant waits, so no bubble shows unless a test says otherwise.
    static void harvestEverything() {
        // Stores the test's start time as the last harvest of each catalogue plant. Tests call it
        // before openYard, so the plants are built from these times.
        for (CourtyardInfo* plant : CourtyardInfoManager::getInstance()->getCourtyardInfos())
            harvestedAt(plant->get_id(), kNow);
    }
    // Hands the ended touch straight to the yard's handler, without a touch on the screen. A
    // failed ASSERT here leaves this helper but not the calling test.
    void click(const char* name) {
        auto* button = dynamic_cast<eng::ui::Widget*>(yard->findByName(name));
        ASSERT_TRUE(button) << name;
        yard->onButtonClick(button, StudioLayer::TouchType::ENDED);
    }
    // Cameras are children of the scene too, so they are skipped to reach the screen itself. The
    // result is null when the scene holds nothing else.
    static eng::Node* running() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        for (eng::Node* child : scene->getChildren())
            if (!dynamic_cast<eng::Camera*>(child)) return child;
        return nullptr;
    }
};

TEST_F(CourtyardSceneTest, TheNeedBarsShowTheCatsNeedsWithNoRoomLitAndRedrawOnAChange) {
    RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    // 29 and 30 sit on either side of the warning limit, and 0 and 100 are the ends of the range.
    // They are set before opening, so the first drawing must already show them.
    cat->setMood(29);
    cat->setHunger(30);
    cat->setCleaness(100);
    cat->setSleepiness(0);
    openYard();
    struct Case {
        const char* need;
        const char* percent;
        bool warning;
    };
    const Case kCases[] = {
        {"mood", "29%", true}, {"hunger", "30%", false}, {"cleaness", "100%", false}, {"sleepiness", "0%", true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.need);
        eng::Node* need = yard->findByName(c.need);
        ASSERT_TRUE(need);
        EXPECT_EQ(dynamic_cast<eng::ui::Text*>(need->getChildByName("percent"))->getString(), c.percent);
        // The warning is visible as a different background picture, so the resource name tells
        // which side of the limit the bar took.
        EXPECT_EQ(dynamic_cast<eng::Sprite*>(need->getChildByName("main_plan_bg_1"))->getResourceName(),
                  c.warning ? "ui_public/main/sub/main_plan_bg2.png" : "ui_public/main/sub/main_plan_bg.png");
        eng::Node* light = need->getChildByName("light");
        ASSERT_TRUE(light);
        EXPECT_FALSE(light->isVisible());
    }
    // The yard stays open here: 30 - 18 must appear as 12% through the change alone, without
    // building the bars again.
    cat->changeHunger(-18);
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(yard->findByName("hunger")->getChildByName("percent"))->getString(), "12%");
}

TEST_F(CourtyardSceneTest, TheYardIsDrawnThroughItsCameraWhileTheBarsStayOnTheScreen) {
    harvestEverything();
    openYard();
    ASSERT_TRUE(yard->getCamera());
    // Being a child of the cat's node, the camera follows each step without any code that moves
    // it.
    EXPECT_EQ(yard->getCamera()->getParent(), roleNode());
    EXPECT_EQ(yard->getContentLayer()->getCameraMask(), kYardMask);
    EXPECT_EQ(yard->getUILayer()->getCameraMask(), 1);
    ASSERT_EQ(testsupport::allOnStage<PlantNode>(yard.get()).size(), CourtyardInfoManager::getInstance()->getCourtyardInfos().size());
    for (PlantNode* plant : testsupport::allOnStage<PlantNode>(yard.get())) EXPECT_EQ(plant->getCameraMask(), kYardMask);
    // An ASSERT, because other tests here take friends by index and count on there being enough of
    // them.
    ASSERT_EQ(friends().size(), 4u);
    // The fountain, the cat, the plants, the friends.
    EXPECT_EQ(standing().size(), 2 + testsupport::allOnStage<PlantNode>(yard.get()).size() + 4);
    eng::Node* gate = yard->findByName("gate");
    ASSERT_TRUE(gate);
    // The gate must be a child of the content layer, so that it moves with the yard and not with
    // the bars.
    EXPECT_EQ(gate->getParent(), yard->getContentLayer());
    EXPECT_EQ(gate->getCameraMask(), kYardMask);

    // The entrance walk: no steering until it ends, then the tutorial's anchor.
    EXPECT_FALSE(testsupport::takesTouches(yard.get()));
    // The start is read before the walk has moved the cat, so the 200 below is the whole length of
    // the entrance.
    const float startX = roleNode()->getPositionX();
    finishEntrance();
    EXPECT_FLOAT_EQ(roleNode()->getPositionX(), startX + 200);
    EXPECT_TRUE(testsupport::takesTouches(yard.get()));
    // Looked up among the yard's direct children, since the anchor's position is compared with a
    // screen point and must not be shifted by the content layer.
    eng::Node* flower = yard->getChildByName("guideFlowerNode");
    ASSERT_TRUE(flower);
    // Projecting through the yard's camera turns the cat's place in the yard into a screen point;
    // the anchor stands 100 above it.
    const eng::Vec2 seen = yard->getCamera()->project(roleNode()->getPosition3D());
    EXPECT_TRUE(flower->getPosition().equals(seen + eng::Vec2(0, 100)));
    // The camera rides on the cat: it keeps its screen point.
    EXPECT_NEAR(seen.x, 320, 0.01);
}

// Each yard bone shows the picture named by its bone without the digits, whatever the file says.
TEST_F(CourtyardSceneTest, TheYardsBonesShowTheirNamesPicturesWithoutDigits) {
    // The overlay is in place before the yard loads its armature. The four bones name old.png in
    // the file, so a right picture can come from nothing but the bone's name.
    auto* files = eng::FileUtils::getInstance();
    files->addOverlayFile("animations/courtyardAnimation/yard/yard.ExportJson",
                          R"({"armatures": [{"name": "yard", "width": 100, "height": 100, "bones": [
      {"name": "tree1", "displays": [{"type": "skin", "image": "content/courtyard/old.png"}]},
      {"name": "tree2", "displays": [{"type": "skin", "image": "content/courtyard/old.png"}]},
      {"name": "pat10h", "displays": [{"type": "skin", "image": "content/courtyard/old.png"}]},
      {"name": "pond", "displays": [{"type": "skin", "image": "content/courtyard/old.png"}]}]}]})");
    for (const char* image : {"content/courtyard/old.png", "content/courtyard/tree.png", "content/courtyard/path.png",
                              "content/courtyard/pond.png"})
        files->addOverlayFile(image, "x");
    harvestEverything();
    openYard();
    // The ground is recognised by type among the background layer's direct children.
    eng::Armature* ground = nullptr;
    for (eng::Node* child : yard->getBgLayer()->getChildren())
        if (auto* armature = dynamic_cast<eng::Armature*>(child)) ground = armature;
    ASSERT_TRUE(ground);
    // Digits go wherever they stand: "pat10h" loses its 1 and 0 from the middle and becomes
    // "path", while "pond" has none and keeps its whole name.
    const struct {
        const char* bone;
        const char* image;
    } kCases[] = {{"tree1", "content/courtyard/tree.png"},
                  {"tree2", "content/courtyard/tree.png"},
                  {"pat10h", "content/courtyard/path.png"},
                  {"pond", "content/courtyard/pond.png"}};
    for (const auto& c : kCases) {
        eng::Bone* bone = ground->getBone(c.bone);
        ASSERT_TRUE(bone) << c.bone;
        auto* sprite = dynamic_cast<eng::Sprite*>(bone->getDisplayRenderNode());
        ASSERT_TRUE(sprite) << c.bone;
        EXPECT_EQ(sprite->getResourceName(), c.image) << c.bone;
    }
}

TEST_F(CourtyardSceneTest, TapsWalkTheCatWithinTheYardAndPickTheAnimations) {
    harvestEverything();
    openYard();
    finishEntrance();
    struct Case {
        eng::Vec2 from;
        eng::Vec2 tap;
        const char* walking;
        eng::Vec2 to;
        const char* idle;
    };
    // A tap counts as an offset from the screen centre (320, 480), added to the cat's place. Tap
    // (620, 580) is (300, 100) away, so (1000, 1000) leads to (1300, 1100). Tap (620, 480) from x
    // 2200 asks for 2500 and gets 2304. A tap with no sideways offset picks the left animation, as
    // the first and fifth cases show.
    const Case kCases[] = {
        {{1000, 1000}, {320, 480}, "cat_walk_L", {1000, 1000}, "cat_idle_L"},   // the centre: nowhere
        {{1000, 1000}, {620, 580}, "cat_walk_R", {1300, 1100}, "cat_idle_R"},
        {{2200, 1000}, {620, 480}, "cat_walk_R", {2304, 1000}, "cat_idle_R"},   // clamped right
        {{600, 1000}, {0, 480}, "cat_walk_L", {484, 1000}, "cat_idle_L"},       // clamped left
        {{1000, 2000}, {320, 900}, "cat_walk_L", {1000, 2100}, "cat_idle_L"},   // clamped top
        {{1000, 600}, {330, 0}, "cat_walk_R", {1010, 480}, "cat_idle_R"},       // clamped bottom
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.walking);
        // The node is placed directly, so each case has a known start whatever the last walk left
        // behind.
        roleNode()->setPosition(c.from);
        yard->doWalkAnimation(c.tap);
        // The animation is read before time passes: the tap itself must start the walk, even when
        // the target is where the cat already stands.
        EXPECT_EQ(testsupport::reportedState(*yard, "animation"), c.walking);
        runFor(0.001);
        // Ten seconds outlast the longest case: the last tap is about 480 away, which at 5 s for
        // 640 takes about 3.75 s.
        runFor(10);
        EXPECT_TRUE(roleNode()->getPosition().distance(c.to) < 0.01f)
            << roleNode()->getPositionX() << "," << roleNode()->getPositionY();
        EXPECT_EQ(testsupport::reportedState(*yard, "animation"), c.idle);
        // The arrow's state is "1" during a walk, as the next test checks, and must be back at "0"
        // on arrival.
        EXPECT_EQ(testsupport::reportedState(*yard, "walk_arrow"), "0");
    }
}

TEST_F(CourtyardSceneTest, AWalkTheSameWayKeepsItsAnimationAndTheClampedWalkTakesTheFullTime) {
    harvestEverything();
    openYard();
    finishEntrance();
    roleNode()->setPosition(2200, 1000);
    yard->doWalkAnimation(eng::Vec2(640, 480));
    // The track entry's address serves as the walk's identity: a restarted animation would put
    // another entry on track 0.
    eng::spine::TrackEntry* walk = yard->getRoleSpine()->getCurrent(0);
    EXPECT_EQ(testsupport::reportedState(*yard, "walk_arrow"), "1");
    runFor(1);
    // The second tap gives a new target from where the cat is now, and the time starts again. The
    // cat has covered 104 / 2.5 = 41.6 by then, so it stands near 2241.6 and asks for about
    // 2561.6, clamped to 2304 once more.
    yard->doWalkAnimation(eng::Vec2(640, 480));
    EXPECT_EQ(yard->getRoleSpine()->getCurrent(0), walk) << "the walk was restarted";
    // 320 unclamped at 5 s a screen width: 2.5 s, though only 104 are walked.
    runFor(2.4);
    // At 2.4 s after the second tap the cat must still be short of the edge, and at 2.6 s exactly
    // on it. Together the two checks bracket the 2.5 s.
    EXPECT_LT(roleNode()->getPositionX(), 2304);
    runFor(0.2);
    EXPECT_FLOAT_EQ(roleNode()->getPositionX(), 2304);
    // A tap left of the centre turns the cat, so the animation has to change at once.
    yard->doWalkAnimation(eng::Vec2(0, 480));
    EXPECT_EQ(testsupport::reportedState(*yard, "animation"), "cat_walk_L");
}

TEST_F(CourtyardSceneTest, ADragReTargetsOnlyAfterMoreThanFifteen) {
    harvestEverything();
    openYard();
    finishEntrance();
    // Far from the edges, so no clamping hides which target was used.
    roleNode()->setPosition(1000, 1000);
    // This goes through the engine's touch input, unlike the direct calls above, so the entrance
    // must be over for the yard to take the touch.
    eng::input::touchBegin(0, 400, 480);
    tick();
    // 8 from the start of the touch, within the limit, so the target stays.
    eng::input::touchMove(0, 408, 480);
    tick();
    eng::input::touchMove(0, 416, 480);  // 16: a new target from here
    tick();
    // Read one tick after the new target was set, which is why the final check allows a difference
    // of 2.
    const eng::Vec2 after = roleNode()->getPosition();
    eng::input::touchMove(0, 424, 480);
    tick();
    eng::input::touchMove(0, 430, 480);  // only 14 since
    tick();
    eng::input::touchEnd(0, 430, 480);
    tick();
    // Tap x 416 is 96 right of the centre. Had the move to 430 set a target as well, the cat would
    // have gone at least 14 further and fallen outside the allowance.
    runFor(10);
    // The last target was set from (416, 480) at the cat's position then.
    EXPECT_NEAR(roleNode()->getPositionX(), after.x + 96, 2);
}

TEST_F(CourtyardSceneTest, NodesLowerInTheYardAreDrawnInFront) {
    harvestEverything();
    openYard();
    finishEntrance();
    const std::vector<eng::Node*> nodes = standing();
    // Steps of 10 give the nodes different heights, so no tie leaves the order open. Node 0 at y
    // 600 is the lowest and should get the highest order; the last node should get 0.
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i]->setPosition(500, 600 + 10.0f * static_cast<float>(i));
    tick();
    // Each is sorted and nothing else is: their orders run from 0 without a gap.
    std::vector<int> orders;
    for (const eng::Node* node : nodes) orders.push_back(node->getLocalZOrder());
    std::sort(orders.begin(), orders.end());
    for (size_t i = 0; i < orders.size(); ++i) EXPECT_EQ(orders[i], static_cast<int>(i));
    // The heights are read again after the tick and compared as they are now. The strict
    // comparison takes a pair in one direction and skips equal heights.
    for (const eng::Node* a : nodes)
        for (const eng::Node* b : nodes)
            if (a->getPositionY() > b->getPositionY()) {
                EXPECT_LT(a->getLocalZOrder(), b->getLocalZOrder());
            }
}

TEST_F(CourtyardSceneTest, OnlyTheFirstCloseFriendTalksAndEachLineCountsOnce) {
    useTaskGroup(901);
    harvestEverything();
    openYard();
    finishEntrance();
    // SetUp emptied this shared list, so lines found here were loaded since then by opening the
    // yard.
    ASSERT_FALSE(CourtyardScene::dialogueLines().empty());
    const std::vector<CatNode*> cats = friends();
    // A wandering friend could leave the cat or come close to it before the check, so their
    // actions are stopped first.
    for (CatNode* cat : cats) cat->stopAllActions();
    // One friend at 49 and one at 0 are both close enough to talk, yet a single tick must let just
    // one of them speak.
    cats[1]->setPosition(roleNode()->getPosition() + eng::Vec2(49, 0));
    cats[2]->setPosition(roleNode()->getPosition());
    tick();
    // One line said, and it is one near friend's (each line counts for the talk task).
    EXPECT_EQ(taskCount(90104), 1);
    const std::vector<std::string>& lines = CourtyardScene::dialogueLines();
    int talking = 0;
    for (CatNode* cat : cats) {
        auto* text = dynamic_cast<eng::ui::Text*>(cat->findByName("txt"));
        ASSERT_TRUE(text);
        // A bubble's text from the layout is not a spoken line, so a friend counts as talking when
        // its text is found in the loaded lines.
        if (std::find(lines.begin(), lines.end(), text->getString()) == lines.end()) continue;
        ++talking;
        EXPECT_TRUE(cat == cats[1] || cat == cats[2]) << "a far friend talks";
    }
    EXPECT_EQ(talking, 1);
}

TEST_F(CourtyardSceneTest, WithoutLinesAFriendSaysNothing) {
    useTaskGroup(901);
    harvestEverything();
    openYard();
    finishEntrance();
    // Emptied after opening, because opening the yard fills the list. The friend then stands on
    // the cat, so distance cannot be the reason for its silence.
    CourtyardScene::dialogueLines().clear();
    CatNode* cat = friends().front();
    cat->stopAllActions();
    cat->setPosition(roleNode()->getPosition());
    tick();
    EXPECT_EQ(taskCount(90104), 0) << "no line said";
}

TEST_F(CourtyardSceneTest, FriendsWanderToRandomPointsInTheYardThenRest) {
    harvestEverything();
    openYard();
    CatNode* cat = friends().front();
    // With no action left, this friend is the one due for a new walk.
    cat->stopAllActions();
    // The others stay busy for 100 s, far past the roughly 26 s this test runs, so that the
    // scripted draws go to the chosen friend.
    for (CatNode* other : friends())
        if (other != cat) other->runAction(eng::DelayTime::create(100));
    // randomI(484, 2304) = 484 + raw % 1821, randomI(480, 2100) = 480 + raw % 1621, then the rest.
    plat::Rng::script({1000 - 484, 480 - 480, 0});
    // The scripted draws give x 484 + 516 = 1000 and y 480 + 0 = 480. One second and a little more
    // is enough for the friend to set out.
    runFor(1.01);
    EXPECT_EQ(cat->getCatNodeSpine()->getCurrent(0)->animation->name, "cat_walk_R");
    // About 1060 at 15 s a screen width, then a rest of 1 s.
    runFor(25.2);
    // 1060 x 15 / 640 is about 24.8 s of walking, and the rest lasts until about 25.8 s. The check
    // after 25.2 s falls between them, before a new walk can replace the idle animation.
    EXPECT_TRUE(cat->getPosition().distance(eng::Vec2(1000, 480)) < 0.01f);
    EXPECT_EQ(cat->getCatNodeSpine()->getCurrent(0)->animation->name, "cat_idle_R");
}

TEST_F(CourtyardSceneTest, TheHarvestBubbleNamesAReadyPlantAndGoesOnExit) {
    struct Case {
        int plant;
        const char* icon;
    };
    // Plants 80104 and 80106 share an icon, so the picture is chosen by a mapping and not by one
    // file for each plant.
    const Case kCases[] = {{80103, "guidance_icon1"}, {80104, "guidance_icon2"}, {80106, "guidance_icon2"},
                           {80107, "guidance_icon3"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.plant);
        harvestEverything();
        // A plant with no stored harvest time is ready at once. The others were just harvested, so
        // the bubble can only mean this one.
        store()->deleteValueForKey(("PLANT_NODE_PREFIX_" + std::to_string(c.plant)).c_str());
        openYard();
        eng::Node* bubble = yard->findByName("dialog_0_root");
        ASSERT_TRUE(bubble);
        // As a child of the cat's node, the bubble moves along with the cat.
        EXPECT_EQ(bubble->getParent(), roleNode());
        auto* icon = dynamic_cast<eng::Sprite*>(bubble->getChildByName("icon"));
        ASSERT_TRUE(icon);
        EXPECT_NE(icon->getResourceName().find(c.icon), std::string::npos) << icon->getResourceName();
        // Leaving and coming back (a pushed scene) leaves one bubble, not two.
        const std::string name = bubble->getName();
        // The bubble goes with the exit, so its name was copied beforehand and the old pointer is
        // not used again.
        yard->onExit();
        EXPECT_FALSE(yard->findByName("dialog_0_root"));
        yard->onEnter();
        int bubbles = 0;
        // The comparison adds 1 for each child with the bubble's name. Counting is needed because
        // a lookup by name would not reveal a second one.
        for (eng::Node* child : roleNode()->getChildren()) bubbles += child->getName() == name;
        EXPECT_EQ(bubbles, 1);
        // The time runs from the second entry: after 10.1 s the bubble must have gone by itself.
        runFor(10.1);
        EXPECT_FALSE(yard->findByName("dialog_0_root"));
    }
}

TEST_F(CourtyardSceneTest, TheTutorialsEndIsOursOnlyWhileTheYardIsShown) {
    // SetUp marks the tutorial as over, so it is reopened here, before the yard is built.
    store()->setBoolForKey("KEY_GAME_GUIDENCE", false);
    store()->setIntegerForKey("KEY_CURRENT_LEVEL", 10);
    harvestEverything();
    // The guiding flag has to be set before the yard opens, since the hidden layers below are
    // checked straight after opening.
    GuidanceController::getInstance()->setProgramGuiding(true);
    openYard();
    EXPECT_FALSE(testsupport::findOnStage<CatGameUILayer>(yard.get())->isVisible());
    EXPECT_FALSE(testsupport::findOnStage<VirtualCurrencyLayer>(yard.get())->isVisible());
    const int exp = RoleAttributeManager::getInstance()->getCurrentExp();
    // The callback is copied out, so it can still be called whatever happens to the controller's
    // own. The check comes first because an empty one cannot be called.
    auto ended = GuidanceController::getInstance()->getOnGuidanceEnded();
    ASSERT_TRUE(ended);
    // The controller ends its run before it calls the screen back.
    GuidanceController::getInstance()->setProgramGuiding(false);
    ended();
    EXPECT_TRUE(RoleAttributeManager::getInstance()->isGuidenceEnd());
    // The reward is compared with the value read before the callback, so it does not depend on
    // what the cat started with.
    EXPECT_EQ(RoleAttributeManager::getInstance()->getCurrentExp(), exp + 100);
    yard->onExit();
    // The controller must not keep a callback into a yard that has left the stage.
    EXPECT_FALSE(GuidanceController::getInstance()->getOnGuidanceEnded());
    // Pairs the direct exit with an entry, so the yard is on stage again when the fixture takes it
    // down.
    yard->onEnter();
}

TEST_F(CourtyardSceneTest, TheNeedButtonsOpenTheirRoomsAndTheGateTheRoomWeCameFrom) {
    struct Case {
        const char* button;
        SceneType room;
    };
    // The gate has no room of its own: it leads to the dining room because openYard is given that
    // room below. The need buttons keep their rooms whatever the yard was opened from.
    const Case kCases[] = {{"btn_mood", SceneType::SceneType_LivingRoom},
                           {"btn_hunger", SceneType::SceneType_DiningRoom},
                           {"btn_cleaness", SceneType::SceneType_BathRoom},
                           {"btn_sleepiness", SceneType::SceneType_BedRoom},
                           {"gate", SceneType::SceneType_DiningRoom}};
    harvestEverything();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.button);
        // Opened afresh in each pass, since the click before it replaced the running scene with
        // the house.
        openYard(SceneType::SceneType_DiningRoom);
        click(c.button);
        // Two frames let the change of scene finish before the running scene is read.
        tick(2);
        auto* house = dynamic_cast<GameViewController*>(running());
        ASSERT_TRUE(house);
        EXPECT_EQ(house->getCurrentSceneType(), c.room);
    }
}

TEST_F(CourtyardSceneTest, TheBackKeyIsConsumed) {
    harvestEverything();
    openYard();
    // The handler is called directly, and true is its answer that the key was dealt with.
    EXPECT_TRUE(yard->onBackKeyDown());
}

}  // namespace
}  // namespace courtyardtest
