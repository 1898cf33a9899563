// Every target a player must reach lies on the screen and takes the touch where a finger meets it, at
// the three frames the layouts are made for: the controls and tools of every room, every screen the
// house opens, the courtyard's plants, gate and trip button once the cat has walked to them, and each
// step of the first-run tutorial where its hand points.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <tuple>
#include <typeinfo>

#include "Courtyard/CourtyardScene.h"
#include "Courtyard/PlantNode.h"
#include "House/DecorateLayer.h"
#include "House/GameBaseLayer.h"
#include "House/ShitNode.h"
#include "Journal/GuidanceController.h"
#include "Journal/GuidanceLayer.h"
#include "RoomsFixture.h"
#include "eng/Entry.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/armature/Armature.h"
#include "eng/ui/Widget.h"
#include "support/StageQueries.h"

namespace housetest {
namespace {

using broloFramework::SCREEN_SIZE;

const eng::Size kFrames[] = {{1080, 1920}, {1125, 2436}, {1536, 2048}};
constexpr const char* kTutorial = "configs/guidance_cfg.csv";
constexpr float kBowlCatch = 120;  // how near a dragged food must come to the bowl to be eaten
constexpr int kProbeTouch = 7;

eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }
eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

bool hasListener(const eng::Node* node) { return dispatcher()->getListenerCountForTarget(node) > 0; }

std::string pathOf(const eng::Node* node) { return eng::describe(node); }

eng::Node* findByName(eng::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (eng::Node* child : root->getChildren())
        if (eng::Node* found = findByName(child, name)) return found;
    return nullptr;
}

eng::Node* listenerWithin(eng::Node* node) {
    if (!node->isVisible()) return nullptr;
    if (hasListener(node)) return node;
    for (eng::Node* child : node->getChildren())
        if (eng::Node* found = listenerWithin(child)) return found;
    return nullptr;
}

// The node whose listener answers a target: the target, a node inside it, or one inside its nearest
// ancestor that holds one (a marker child of the slot or tool it marks).
eng::Node* servingNode(eng::Node* target) {
    for (eng::Node* node = target; node; node = node->getParent())
        if (eng::Node* found = listenerWithin(node)) return found;
    return nullptr;
}

eng::EventListenerTouchOneByOne* addProbe(eng::Node* node, bool& reached) {
    auto* probe = eng::EventListenerTouchOneByOne::create();
    probe->setSwallowTouches(true);
    probe->onTouchBegan = [&reached](eng::Touch*, eng::Event*) { return reached = true; };
    // Added last on its node, so it runs just before that node's own listeners.
    dispatcher()->addEventListenerWithSceneGraphPriority(probe, node);
    return probe;
}

// Whether a finger at the point reaches the node's own listeners. A swallowing probe stands first
// among them, so nothing of the node itself acts; the touch is then cancelled.
bool reaches(eng::Node* node, const eng::Vec2& point) {
    bool reached = false;
    eng::EventListenerTouchOneByOne* probe = addProbe(node, reached);
    dispatcher()->dispatchTouchBegan(kProbeTouch, point);
    dispatcher()->dispatchTouchCancelled(kProbeTouch, point);
    dispatcher()->removeEventListener(probe);
    return reached;
}

// The node whose listener takes a touch at the point before `serving` sees it: of the listening nodes
// the touch reaches, the one drawn lowest, since touches go to the topmost first.
std::string takerAt(eng::Node* serving, const eng::Vec2& point) {
    if (reaches(serving, point)) return {};
    std::vector<eng::Node*> drawn;
    runningScene()->walkInDrawOrder([&drawn](eng::Node* node) { drawn.push_back(node); });
    for (eng::Node* node : drawn)
        if (hasListener(node) && reaches(node, point)) return pathOf(node);
    return "no listener";
}

// The middle of a node where a finger sees it, through the camera that draws it.
eng::Vec2 screenPoint(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    const eng::Vec2 world = node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    const eng::Camera* camera = eng::findCameraForNode(node);
    return camera ? camera->project(world) : world;
}

// Whether the point lies on the node's own box, where its listener takes a touch.
bool insideNode(const eng::Node* node, const eng::Vec2& point) {
    const eng::Size& size = node->getContentSize();
    return eng::isScreenPointInRect(point, eng::findCameraForNode(node), node->getWorldToNodeTransform(),
                                    eng::Rect(0, 0, size.width, size.height));
}

bool isAncestor(const eng::Node* ancestor, const eng::Node* node) {
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

// Whether a list or a clipping panel shows the widget's middle; a cell scrolled past the list's edge
// is reached by scrolling first.
bool shownThroughClips(const eng::ui::Widget* widget, const eng::Vec2& point) {
    return widget->isClippingParentContainsPoint(point);
}

bool containsTouchableWidget(const eng::Node* node) {
    for (const eng::Node* child : node->getChildren()) {
        auto* widget = dynamic_cast<const eng::ui::Widget*>(child);
        if ((widget && widget->isTouchable()) || containsTouchableWidget(child)) return true;
    }
    return false;
}

// A panel that holds the screen's buttons, or a mask over the whole screen that holds back what lies
// behind a popup, is pressed through them, not at its middle.
bool isBackdrop(const eng::ui::Widget* widget) {
    if (containsTouchableWidget(widget)) return true;
    const eng::Size& size = widget->getContentSize();
    const eng::Vec2 low = widget->convertToWorldSpace(eng::Vec2::ZERO);
    const eng::Vec2 high = widget->convertToWorldSpace(eng::Vec2(size.width, size.height));
    return low.x <= 0 && low.y <= 0 && high.x >= SCREEN_SIZE.width && high.y >= SCREEN_SIZE.height;
}

bool insideScreen(const eng::Vec2& p) {
    return p.x >= 0 && p.y >= 0 && p.x <= SCREEN_SIZE.width && p.y <= SCREEN_SIZE.height;
}

std::string describe(const eng::Vec2& p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ") of " << SCREEN_SIZE.width << " x " << SCREEN_SIZE.height;
    return out.str();
}

std::set<const eng::Node*> shownNodes() {
    std::set<const eng::Node*> nodes;
    runningScene()->walkInDrawOrder([&nodes](eng::Node* node) { nodes.insert(node); });
    return nodes;
}

// What a press opened: the subtrees that were not there before, topmost last; a new scene's layers.
std::vector<eng::Node*> openedSince(const std::set<const eng::Node*>& before) {
    std::vector<eng::Node*> opened;
    runningScene()->walkInDrawOrder([&](eng::Node* node) {
        if (!before.count(node) && (!node->getParent() || before.count(node->getParent()))) opened.push_back(node);
    });
    if (opened.size() == 1 && opened.front() == runningScene())
        opened.assign(runningScene()->getChildren().begin(), runningScene()->getChildren().end());
    return opened;
}

class ReachTest : public RoomsTest {
protected:
    void TearDown() override {
        plat::shutdown();
        RoomsTest::TearDown();
    }

    // The phone's launch at that frame, up to the house.
    void launch(const eng::Size& frame) {
        frame_ = frame;
        eng::Director::getInstance()->reset();
        ASSERT_TRUE(plat::start(frame));
        eng::Director::getInstance()->tick(0);
        for (int i = 0; i < 600 && !(house = runningHouse()); ++i) tick();
        ASSERT_TRUE(house) << "the house did not open";
        runFor(2.5);  // the opening pan
    }
    static GameViewController* runningHouse() {
        eng::Scene* scene = runningScene();
        if (!scene) return nullptr;
        for (eng::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<GameViewController*>(child)) return found;
        return nullptr;
    }
    static CourtyardScene* runningYard() {
        eng::Scene* scene = runningScene();
        if (!scene) return nullptr;
        for (eng::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<CourtyardScene*>(child)) return found;
        return nullptr;
    }

    // A target a player must reach: on the screen, and the touch there reaches what answers it.
    static void expectReachable(eng::Node* target, eng::Node* serving, const std::string& where) {
        ASSERT_TRUE(target) << where;
        ASSERT_TRUE(serving) << where << ": nothing answers " << pathOf(target);
        const eng::Vec2 point = screenPoint(target);
        EXPECT_TRUE(insideScreen(point)) << where << ": " << pathOf(target) << " is off screen at " << describe(point);
        // A marker inside the tool or plant that answers it must lie on what the finger grabs there.
        if (serving != target && isAncestor(serving, target)) {
            EXPECT_TRUE(insideNode(serving, point)) << where << ": " << pathOf(target) << " at " << describe(point)
                                                    << " lies outside " << pathOf(serving);
        }
        const std::string taker = takerAt(serving, point);
        EXPECT_EQ(taker, "") << where << ": " << pathOf(target) << " at " << describe(point)
                             << " is covered; the touch was taken by " << taker;
    }
    static void expectReachable(eng::Node* target, const std::string& where) {
        expectReachable(target, target ? servingNode(target) : nullptr, where);
    }
    static void expectNamedReachable(const std::string& name, const std::string& where) {
        eng::Node* target = findByName(runningScene(), name);
        EXPECT_TRUE(target) << where << ": no " << name;
        if (target) expectReachable(target, where + " " + name);
    }

    // Every shown widget a finger can press, for one screen (under `root`, the whole scene unless told).
    static void expectWidgetsReachable(const std::string& where, const std::vector<std::string>& beyondTheEdge = {},
                                       eng::Node* root = nullptr) {
        std::vector<eng::ui::Widget*> widgets;
        std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
            if (!node->isVisible()) return;
            auto* widget = dynamic_cast<eng::ui::Widget*>(node);
            if (widget && widget->isTouchable() && !isBackdrop(widget) && shownThroughClips(widget, screenPoint(widget)) &&
                std::find(beyondTheEdge.begin(), beyondTheEdge.end(), node->getName()) == beyondTheEdge.end())
                widgets.push_back(widget);
            for (eng::Node* child : node->getChildren()) walk(child);
        };
        walk(root ? root : runningScene());
        EXPECT_FALSE(widgets.empty()) << where;
        for (eng::ui::Widget* widget : widgets) expectReachable(widget, widget, where);
    }

    // The house's own listener answers the room's furniture.
    eng::Node* houseTouchLayer() const {
        for (eng::Node* node : house->getContentLayer()->getChildren())
            if (typeid(*node) == typeid(eng::Layer) && hasListener(node)) return node;
        return nullptr;
    }
    eng::Node* bone(const std::string& name) const {
        DecorateLayer* room = testsupport::findOnStage<DecorateLayer>(house.get());
        eng::Armature* armature = testsupport::findOnStage<eng::Armature>(room);
        eng::Bone* found = armature ? armature->getBone(name) : nullptr;
        return found ? found->getDisplayRenderNode() : nullptr;
    }

    // Frames until the condition holds, at most that long; false when it never did.
    static bool runUntil(const std::function<bool()>& holds, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (holds()) return true;
            tick();
        }
        return holds();
    }

    // The yard's cat stands where a walk brings it (within the walkable yard), the camera with it.
    static void standAt(CourtyardScene* yard, eng::Vec2 goal) {
        goal.x = std::clamp(goal.x, CourtyardScene::kMinX, CourtyardScene::kMaxX);
        goal.y = std::clamp(goal.y, SCREEN_SIZE.height / 2, CourtyardScene::kMaxY);
        yard->getRoleNode()->stopAllActions();
        yard->getRoleNode()->setPosition(goal);
        tick();
    }
    // The height the yard's cat stands at when a height of the yard shows at that height of the screen.
    static float catYShowing(float worldY, float screenY) {
        const float catOnScreen = SCREEN_SIZE.height / 2 - yardCatHalfHeight();
        return worldY - (screenY - catOnScreen);
    }
    static float yardCatHalfHeight() { return runningYard()->getRoleSpine()->getBoundingBox().size.height / 2; }

    // A finger across most of the screen's width, leftwards, slow enough to give no fling.
    static void slowDragLeft(float heightFraction) {
        std::vector<eng::Vec2> path;
        for (int i = 0; i <= 40; ++i)
            path.push_back(eng::Vec2(SCREEN_SIZE.width * (0.9f - 0.02f * i), SCREEN_SIZE.height * heightFraction));
        swipe(path);
    }

    // Through the room's need button, as a player goes there.
    void enterRoom(const char* button) {
        eng::Node* need = findByName(runningScene(), button);
        ASSERT_TRUE(need) << button;
        eng::input::tap(screenPoint(need));
        tick();
        runFor(1);
    }

    std::string at(const char* screen) const {
        std::ostringstream out;
        out << frame_.width << " x " << frame_.height << " " << screen;
        return out.str();
    }

    eng::Size frame_;
};

class ReachableTargetsTest : public ReachTest, public ::testing::WithParamInterface<eng::Size> {};

std::string frameName(const eng::Size& frame) {
    return std::to_string(static_cast<int>(frame.width)) + "x" + std::to_string(static_cast<int>(frame.height));
}

TEST_P(ReachableTargetsTest, EveryRoomsControlsAndToolsTakeTheTouch) {
    // One dropping: several lie at random and may cover each other, as they do on a phone.
    eng::UserDefault::getInstance()->setIntegerForKey("KEY_STORED_VAULE_SHIT", 1);
    launch(GetParam());
    if (HasFatalFailure()) return;
    // The cat's request bubble stays: it covers nothing a player must reach.
    ASSERT_TRUE(findByName(runningScene(), "btn_requirement"));
    expectWidgetsReachable(at("living room"));
    expectReachable(bone("livingroom_toy_1"), houseTouchLayer(), at("living room toy"));
    // The mini-game cabinet stands further right in the room: two slow drags to the left bring it in,
    // and the cat, with its bubble, walks to the middle of the screen.
    for (int drag = 0; drag < 2; ++drag) {
        slowDragLeft(0.6f);
        runFor(3);
    }
    expectReachable(findByName(runningScene(), "Button_1"), houseTouchLayer(), at("living room mini-game cabinet"));

    enterRoom("btn_hunger");
    expectWidgetsReachable(at("dining room"));
    expectNamedReachable("FoodGuideNode", at("dining room"));
    expectReachable(bone("diningroom_cabinets_1"), houseTouchLayer(), at("dining room cabinet"));

    enterRoom("btn_cleaness");
    expectWidgetsReachable(at("bathroom"));
    expectNamedReachable("sponge", at("bathroom"));
    expectNamedReachable("shower", at("bathroom"));
    int droppings = 0;
    for (eng::Node* node : testsupport::findOnStage<GameBaseLayer>(house.get())->getContentLayer()->getChildren()) {
        if (!dynamic_cast<ShitNode*>(node)) continue;
        ++droppings;
        expectReachable(node, at("bathroom dropping"));
    }
    EXPECT_EQ(droppings, 1);

    enterRoom("btn_sleepiness");
    expectWidgetsReachable(at("bedroom"));
}

// The first-run tutorial followed where its hand points, step by step: the hand lies on the screen
// over what takes the touch, a drag's second hand on the bowl or on the cat, and doing what the hand
// shows finishes the step, up to the courtyard's flower and the end.
TEST_P(ReachableTargetsTest, TheFirstRunTutorialsHandPointsAtWhatTakesTheTouch) {
    setTutorialOver(false);
    launch(GetParam());
    if (HasFatalFailure()) return;
    GuidanceController* tutorial = GuidanceController::getInstance();
    ASSERT_TRUE(runUntil([tutorial]() { return tutorial->getGuidanceLayer(); }, 5));
    std::vector<int> pointed;
    while (GuidanceLayer* overlay = tutorial->getGuidanceLayer()) {
        const unsigned index = overlay->getCurrentIndex();
        const std::string step = at("step ") + std::to_string(index + 1);
        // A text step goes on by itself; a step with a hand waits for the player.
        auto handShown = [tutorial, index]() {
            GuidanceLayer* now = tutorial->getGuidanceLayer();
            return !now || now->getCurrentIndex() != index ||
                   (now->getParent() && now->getChildByTag(GuidanceLayer::kTagTargetHand));
        };
        ASSERT_TRUE(runUntil(handShown, 10)) << step << " never showed";
        if (tutorial->getGuidanceLayer() != overlay || overlay->getCurrentIndex() != index) continue;
        pointed.push_back(static_cast<int>(index + 1));

        eng::Node* target = overlay->getTargetNode();
        ASSERT_TRUE(target) << step;
        const eng::Vec2 hand = overlay->getChildByTag(GuidanceLayer::kTagTargetHand)->getPosition();
        // The courtyard's marker points at the flower planted below it.
        eng::Node* serving = target->getName() == "guideFlowerNode" ? findByName(runningScene(), "plant_80102")
                                                                     : servingNode(target);
        ASSERT_TRUE(serving) << step;
        EXPECT_TRUE(insideScreen(hand)) << step << ": the hand is off screen at " << describe(hand);
        EXPECT_TRUE(insideNode(serving, hand)) << step << ": the hand at " << describe(hand) << " misses "
                                               << pathOf(serving);
        EXPECT_EQ(takerAt(serving, hand), "") << step << ": the hand at " << describe(hand) << " is covered";

        eng::Node* endHand = nullptr;
        for (eng::Node* child : overlay->getChildren())
            if (child->getTag() == GuidanceLayer::kTagEndMark) endHand = child;
        if (!endHand) {
            eng::input::tap(hand);
            tick();
        } else {
            const eng::Vec2 end = endHand->getPosition();
            EXPECT_TRUE(insideScreen(end)) << step << ": the drop point is off screen at " << describe(end);
            Role* cat = testsupport::findOnStage<Role>(house.get());
            if (index + 1 == 4) {
                const eng::Rect bowl = cat->getRoleSpine()->getSlotBoundingBox("bowl_1");
                const eng::Camera* camera = eng::findCameraForNode(cat);
                ASSERT_TRUE(camera);
                const eng::Vec2 bowlSeen = camera->project(eng::Vec2(bowl.getMidX(), bowl.getMidY()));
                EXPECT_LT(end.distance(bowlSeen), kBowlCatch) << step << ": the hand at " << describe(end)
                                                              << " is off the bowl at " << describe(bowlSeen);
            } else {
                EXPECT_TRUE(cat->hitTest(end)) << step << ": the hand at " << describe(end) << " is off the cat";
            }
            // Drag to the second hand and rub there, as often as the step asks.
            for (int stroke = 0; stroke < 6 && tutorial->getGuidanceLayer() == overlay &&
                                 overlay->getCurrentIndex() == index; ++stroke) {
                std::vector<eng::Vec2> path;
                for (int i = 0; i <= 10; ++i) path.push_back(hand + (end - hand) * (i / 10.0f));
                for (int i = 0; i < 30; ++i) path.push_back(end + eng::Vec2(i % 2 ? 24.0f : -24.0f, (i % 4) * 6.0f));
                swipe(path);
                tick();
                runFor(1);
            }
        }
        ASSERT_TRUE(runUntil([tutorial, overlay, index]() {
            return tutorial->getGuidanceLayer() != overlay || overlay->getCurrentIndex() != index;
        }, 10)) << step << ": doing what the hand shows did not finish the step";
    }
    EXPECT_EQ(pointed, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey((std::string(GuidanceLayer::kDoneKeyPrefix) + kTutorial).c_str()));
}

// The courtyard's controls, and its plants, gate and trip button once the cat has walked to them.
TEST_P(ReachableTargetsTest, TheCourtyardsPlantsGateAndTripTakeTheTouchOnceTheCatIsThere) {
    launch(GetParam());
    if (HasFatalFailure()) return;
    house->removeRequirementDialog();
    eng::Node* courtyardButton = findByName(runningScene(), "btn_courtyard");
    ASSERT_TRUE(courtyardButton);
    eng::input::tap(screenPoint(courtyardButton));
    tick();
    CourtyardScene* yard = nullptr;
    ASSERT_TRUE(runUntil([&yard]() { return (yard = runningYard()); }, 3));
    runFor(3);  // the entrance walk
    expectWidgetsReachable(at("courtyard"), {"gate", "btn_go"});

    for (PlantNode* plant : testsupport::allOnStage<PlantNode>(yard)) {
        standAt(yard, plant->getPosition() - eng::Vec2(0, 150));
        expectReachable(plant, at("courtyard ") + plant->getName());
    }
    // At the yard's left edge, up the yard until the gate on the house shows below the side menu.
    eng::Node* gate = findByName(runningScene(), "gate");
    ASSERT_TRUE(gate);
    standAt(yard, eng::Vec2(CourtyardScene::kMinX, catYShowing(gate->getPositionY(), SCREEN_SIZE.height * 0.2f)));
    expectReachable(gate, at("courtyard gate"));
    // At the right edge, level with the trip's sign.
    standAt(yard, eng::Vec2(CourtyardScene::kMaxX, catYShowing(1400, SCREEN_SIZE.height / 2)));
    expectNamedReachable("btn_go", at("courtyard"));
    // The trip's popup, opened there.
    const std::set<const eng::Node*> before = shownNodes();
    eng::input::tap(screenPoint(findByName(runningScene(), "btn_go")));
    tick();
    runFor(1.5);
    const std::vector<eng::Node*> opened = openedSince(before);
    EXPECT_FALSE(opened.empty());
    for (eng::Node* popup : opened) expectWidgetsReachable(at("courtyard trip"), {}, popup);
}

// Each screen the house opens: every button of the popup or scene it shows takes the touch.
struct Opened {
    const char* menu;    // pressed first when the button lies in a menu or chooser; null for none
    const char* button;  // what opens the screen
    int dragsLeft;       // slow drags to the left that bring the next page or the rest of a wide room in
    bool seenFirst;      // checked before the drags too (a wide room's tabs lie to the right)
    const char* closes;  // the button of a first popup over the screen, pressed after checking it
};
const Opened kOpened[] = {
    {nullptr, "btn_class", 0, true, nullptr},         {nullptr, "btn_daily", 0, true, nullptr},
    {nullptr, "btn_task", 0, true, nullptr},          {nullptr, "btn_achievement", 0, true, nullptr},
    {nullptr, "btn_game", 0, true, nullptr},          {nullptr, "btn_diary", 0, true, nullptr},
    {nullptr, "btn_setting", 0, true, nullptr},       {"btn_store", "btn_food", 1, true, nullptr},
    {"btn_store", "btn_ornament", 2, false, nullptr}, {"btn_store", "btn_closet", 0, true, nullptr},
    // The candy game opens with its guide over the board.
    {"btn_game", "btn_game1", 0, true, "btn_close"},  {"btn_game", "btn_game2", 0, true, nullptr},
    {"btn_game", "btn_game3", 0, true, nullptr},      {"btn_game", "btn_game4", 0, true, nullptr},
};

class ReachableScreensTest : public ReachTest, public ::testing::WithParamInterface<std::tuple<eng::Size, Opened>> {};

TEST_P(ReachableScreensTest, EveryButtonOfTheScreenTakesTheTouch) {
    const auto& [frame, opened] = GetParam();
    // A cat of a high level, so that no store page or item is locked.
    eng::UserDefault::getInstance()->setIntegerForKey("KEY_CURRENT_LEVEL", 30);
    launch(frame);
    if (HasFatalFailure()) return;
    house->removeRequirementDialog();
    if (opened.menu) {
        eng::Node* menu = findByName(runningScene(), opened.menu);
        ASSERT_TRUE(menu);
        eng::input::tap(screenPoint(menu));
        tick();
        runFor(1);
    }
    const std::set<const eng::Node*> before = shownNodes();
    eng::Node* button = findByName(runningScene(), opened.button);
    ASSERT_TRUE(button);
    eng::input::tap(screenPoint(button));
    tick();
    runFor(1.5);
    std::vector<eng::Node*> opens = openedSince(before);
    ASSERT_FALSE(opens.empty()) << at(opened.button) << " opened nothing";
    if (opened.closes) {
        // The popup on top first; the screen below once it is closed.
        ASSERT_GE(opens.size(), 2u);
        expectWidgetsReachable(at(opened.button), {}, opens.back());
        eng::Node* close = findByName(opens.back(), opened.closes);
        ASSERT_TRUE(close) << opened.closes;
        eng::input::tap(screenPoint(close));
        tick();
        runFor(1.5);
        opens.pop_back();
    }
    if (opened.seenFirst)
        for (eng::Node* screen : opens) expectWidgetsReachable(at(opened.button), {}, screen);
    if (opened.dragsLeft == 0) return;
    for (int drag = 0; drag < opened.dragsLeft; ++drag) {
        slowDragLeft(0.4f);
        runFor(1);
    }
    for (eng::Node* screen : opens) expectWidgetsReachable(at(opened.button), {}, screen);
}

INSTANTIATE_TEST_SUITE_P(Screens, ReachableScreensTest, ::testing::Combine(::testing::ValuesIn(kFrames), ::testing::ValuesIn(kOpened)),
                         [](const ::testing::TestParamInfo<std::tuple<eng::Size, Opened>>& param) {
                             const Opened& opened = std::get<1>(param.param);
                             return frameName(std::get<0>(param.param)) + "_" +
                                    (opened.menu ? std::string(opened.menu) + "_" : std::string()) + opened.button;
                         });

INSTANTIATE_TEST_SUITE_P(Frames, ReachableTargetsTest, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<eng::Size>& frame) { return frameName(frame.param); });

}  // namespace
}  // namespace housetest
