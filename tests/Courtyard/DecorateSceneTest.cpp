// The decoration scene: browsing from the chosen item, buying, switching off, the bedroom's front
// parts and the living room's drag and glide.
#include "CourtyardFixture.h"
#include "Courtyard/DecorateScene.h"
#include "GameData/DecorateDataManager.h"
#include "GameData/VirtualCurrencyManager.h"
#include "House/DecorateLayer.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Sprite.h"
#include "eng/armature/Armature.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/Text.h"

namespace courtyardtest {
namespace {

using broloFramework::SceneType;

// The tests press tabs, buttons and the switch by calling the scene's handlers, and compare two
// things that can differ: the item on show, read with shownId, and the saved choice, read with
// chosen. Browsing moves the first; buying and the switch change the second.
class DecorateSceneTest : public CourtyardTest {
protected:
    // The level is stored before the scene is created, so locks are judged against it. The scene
    // gets a holder of its own, and the tick lets the director swap it in.
    DecorateScene* open(SceneType room, int level = 10) {
        store()->setIntegerForKey("KEY_CURRENT_LEVEL", level);
        scene = DecorateScene::create(room);
        EXPECT_TRUE(scene);
        eng::Scene* holder = eng::Scene::create();
        holder->addChild(scene.get());
        eng::Director::getInstance()->replaceScene(holder);
        tick();
        return scene.get();
    }
    // Sends a selected event for the tab of this type. A repeated call is a second press of the
    // same tab, which moves on by one item while the panel is open.
    void tab(const std::string& type) {
        auto* box = scene->findByName<eng::ui::CheckBox*>("btn_" + type);
        ASSERT_TRUE(box) << type;
        scene->onCheckBoxClick(box, eng::ui::CheckBox::EventType::SELECTED);
    }
    void button(const char* name) {
        scene->onButtonClick(scene->findByName(name), StudioLayer::TouchType::ENDED);
    }
    // The switch shares its handler with the tabs; the event type says whether it was turned on or
    // off.
    void toggle(bool on) {
        scene->onCheckBoxClick(scene->findByName("switch"), on ? eng::ui::CheckBox::EventType::SELECTED
                                                               : eng::ui::CheckBox::EventType::UNSELECTED);
    }
    // Reads the item on show, so a tab must have been chosen first.
    long shownId() { return scene->getCurrentDisplayDecorateInfo()->get_id(); }
    // Reads the saved choice for a room and type, which stays the same while items are browsed.
    static long chosen(SceneType room, const char* type) {
        return DecorateDataManager::getInstance()->getUserDecorateData(room, type);
    }
    // A missing label gives an empty string, so the comparison fails without stopping the test.
    std::string text(const char* name) {
        auto* label = dynamic_cast<eng::ui::Text*>(scene->findByName(name));
        return label ? label->getString() : "";
    }
    // A missing node counts as not shown, just like a hidden one.
    bool shown(const char* name) {
        eng::Node* node = scene->findByName(name);
        return node && node->isVisible();
    }
    // The scene is released before the base class takes down the environment it lives in.
    void TearDown() override {
        scene = nullptr;
        CourtyardTest::TearDown();
    }
    eng::RefPtr<DecorateScene> scene;
};

TEST_F(DecorateSceneTest, BrowsingStartsAtTheChosenItemAndWrapsBothWays) {
    // The choice is the middle one of three sofas, so starting at the first item by default would
    // be noticed.
    DecorateDataManager::getInstance()->saveUserDecorateData(SceneType::SceneType_LivingRoom, "sofa", 30302);
    open(SceneType::SceneType_LivingRoom);
    button("btn_next");
    EXPECT_FALSE(scene->getIsPanelShown()) << "no tab chosen yet";
    tab("sofa");
    EXPECT_EQ(shownId(), 30302);
    EXPECT_TRUE(scene->getIsPanelShown());
    // Pressing the open tab again works like the next button: 30302 moves on to 30303.
    tab("sofa");
    EXPECT_EQ(shownId(), 30303);
    // From the last sofa, next wraps to 30301, and previous from there wraps back to 30303.
    button("btn_next");
    EXPECT_EQ(shownId(), 30301);
    button("btn_previous");
    EXPECT_EQ(shownId(), 30303);
    // Diamonds when there is a diamond price; the bonus as a whole percentage.
    EXPECT_EQ(text("price"), "50");
    EXPECT_EQ(text("rate_number"), "5%");
    // The item is within the cat's level but not owned, so it can be bought and not yet switched.
    EXPECT_TRUE(shown("btn_buy"));
    EXPECT_FALSE(shown("switch"));
    // A chosen id whose place lies outside its list shows the first item.
    DecorateDataManager::getInstance()->saveUserDecorateData(SceneType::SceneType_LivingRoom, "lamp", 30409);
    // The lamp choice is saved while the scene is open, so the tab must read it when pressed and
    // not from a copy made at opening.
    tab("lamp");
    EXPECT_EQ(shownId(), 30401);
}

TEST_F(DecorateSceneTest, AnItemAboveTheCatsLevelIsLocked) {
    open(SceneType::SceneType_LivingRoom, 2);
    tab("sofa");
    // No sofa was chosen, so browsing starts at 30301 and two steps reach 30303.
    button("btn_next");
    button("btn_next");  // 30303 needs level 7
    EXPECT_TRUE(shown("class_lock"));
    auto* level = dynamic_cast<eng::ui::Text*>(scene->findByName("class_lock")->getChildByName("number"));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->getString(), "7级解锁");
    // A locked item offers neither buying nor switching; the level text takes their place.
    EXPECT_FALSE(shown("btn_buy"));
    EXPECT_FALSE(shown("switch"));
}

TEST_F(DecorateSceneTest, BuyingPaysUnlocksAndChoosesAndSwitchingOffPutsTheDefaultBack) {
    useTaskGroup(902);
    VirtualCurrencyManager* purse = VirtualCurrencyManager::getInstance();
    // The purse covers the 500 coins of one sofa but not the 50 diamonds of the other, so both
    // outcomes are met in one visit.
    purse->setGoldValue(1000);
    purse->setDiamondValue(40);
    open(SceneType::SceneType_LivingRoom);
    tab("sofa");
    button("btn_next");
    button("btn_next");  // 30303: 50 diamonds, too few
    // The refused purchase must leave both the diamonds and the lock as they were.
    button("btn_buy");
    EXPECT_EQ(purse->getDiamondValue(), 40);
    EXPECT_FALSE(DecorateDataManager::getInstance()->getDecorateInfo(30303)->isUnlock());
    button("btn_previous");  // 30302: 500 coins
    button("btn_buy");
    EXPECT_EQ(purse->getGoldValue(), 500);
    EXPECT_TRUE(DecorateDataManager::getInstance()->getDecorateInfo(30302)->isUnlock());
    // Buying also saves the item as the room's choice, without a press on the switch.
    EXPECT_EQ(chosen(SceneType::SceneType_LivingRoom, "sofa"), 30302);
    // The buy button was pressed twice, but the refused press does not count towards the task.
    EXPECT_EQ(taskCount(90205), 1);
    EXPECT_TRUE(shown("switch"));
    EXPECT_FALSE(shown("btn_buy"));

    // The bought sofa is already the choice, so switching it on changes nothing.
    toggle(true);
    EXPECT_EQ(chosen(SceneType::SceneType_LivingRoom, "sofa"), 30302);
    // Off does not leave the place empty: the first sofa, 30301, becomes the saved choice.
    toggle(false);
    EXPECT_EQ(chosen(SceneType::SceneType_LivingRoom, "sofa"), 30301);
    // One second gives the panel time to close. With it closed, the next press on the tab opens at
    // the choice and does not step on as a second press would.
    runFor(1);
    EXPECT_FALSE(scene->getIsPanelShown());
    tab("sofa");
    EXPECT_EQ(shownId(), 30301) << "the next browse starts at the choice again";
}

TEST_F(DecorateSceneTest, TheBedroomsFrontPartsFollowThePreview) {
    open(SceneType::SceneType_BedRoom);
    // The front parts stand over the room, straight on the scene's content.
    eng::Armature* front = nullptr;
    for (eng::Node* child : scene->getContentLayer()->getChildren())
        if (auto* armature = dynamic_cast<eng::Armature*>(child)) front = armature;
    ASSERT_TRUE(front);
    // Gives the picture a bone draws now, or an empty string when the bone shows no sprite.
    auto image = [front](const char* bone) {
        auto* sprite = dynamic_cast<eng::Sprite*>(front->getBone(bone)->getDisplayRenderNode());
        return sprite ? sprite->getResourceName() : "";
    };
    tab("nest");
    button("btn_next");
    // The nest on show was browsed to but not bought, so its id in the front picture proves that
    // the preview decides, not the saved choice.
    EXPECT_EQ(image("bedroom_nest_front_1"), "content/bedroom/nest_front/" + std::to_string(shownId()) + "_1.png");
    // The window was not browsed, so its front part keeps the picture without an id.
    EXPECT_EQ(image("window_1"), "content/bedroom/window_1.png");
}

TEST_F(DecorateSceneTest, TheLivingRoomDragStopsAtItsEndAndAFlickGlidesAtMostFiveHundred) {
    open(SceneType::SceneType_LivingRoom);
    eng::Node* content = scene->getContentLayer();
    eng::input::touchBegin(0, 600, 400);
    // Ten moves of 100 pull the room 1000 to the left, more than the 768 it can go, with a frame
    // before each move so that it is handled on its own.
    for (int x = 500; x >= -400; x -= 100) {
        tick();
        eng::input::touchMove(0, static_cast<float>(x), 400);
    }
    eng::input::touchEnd(0, -400, 400);
    // Longer than the longest glide of 500 / 700, about 0.71 s, so the room is at rest when it is
    // read.
    runFor(1);
    EXPECT_FLOAT_EQ(content->getPositionX(), -768) << "neither drag nor glide pass the end";

    // 300 to the right in 0.1 s: 2 x 300 / 0.1 clamped to 500, for 500 / 700 s.
    eng::input::touchBegin(0, 100, 400);
    // Six frames with 50 each make up the 300 in about 0.1 s. The raw result, 6000, is far over
    // the limit, so the clamp decides the glide.
    for (int i = 1; i <= 6; ++i) {
        tick();
        eng::input::touchMove(0, 100 + 50.0f * static_cast<float>(i), 400);
    }
    eng::input::touchEnd(0, 400, 400);
    // Measured from the release, so the 300 dragged by the finger is not part of the travel.
    EXPECT_NEAR(travelUntilStill(content), easedGlide(500, 500.0f / 700), 0.05f);
    // The right end is 0, the opposite limit to the -768 reached above.
    EXPECT_LE(content->getPositionX(), 0);
    const float rested = content->getPositionX();
    runFor(1);
    EXPECT_EQ(content->getPositionX(), rested) << "the glide is over";
}

}  // namespace
}  // namespace courtyardtest
