// The achievement list: the grid from the top of its container, each cell's animation by state,
// collecting a reached level once, and the detail popup of every other cell.
#include <gtest/gtest.h>

#include "GameData/AchievementInfo.h"
#include "PopupFixture.h"
#include "Progression/AchievementItem.h"
#include "Progression/AchievementLayer.h"
#include "Progression/AchievementManager.h"
#include "Progression/AchievementPopup.h"
#include "eng/DurableSteps.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"

namespace {

using progressiontest::PopupTest;

// Longer than a cell's "in".
constexpr double kCollectDone = 1.0;

class AchievementListTest : public PopupTest {
protected:
    // Returns the list opened last. A second call stacks another list over the first, and both
    // work on the one achievement manager.
    AchievementLayer* open() {
        AchievementLayer::show();
        tick();
        return onStage<AchievementLayer>().back();
    }
    // Cells are found by node name, built from the achievement id; a missing cell comes back as
    // null.
    static AchievementItem* cell(AchievementLayer* list, int id) {
        return dynamic_cast<AchievementItem*>(list->getRootNode()->findByName("achievement_" + std::to_string(id)));
    }
    // Taps through the cell's own child, because the name "button" repeats from cell to cell and a
    // search of the whole scene could hit another one.
    static bool tapCell(AchievementItem* item) { return eng::test::tapNode(item->findByName("button")); }
    // The animation playing, by its first frame in achievement_icon.csb.
    static std::string looping(AchievementItem* item) {
        // The start frame identifies the animation even after it has advanced. An unlisted frame
        // gives "?", which fails the comparison with a readable value.
        switch (item->getTimeline()->getStartFrame()) {
            case 0: return "default1";
            case 2: return "default2";
            case 63: return "standby";
            case 65: return "in";
            default: return "?";
        }
    }
    static AchievementManager* achievements() { return AchievementManager::getInstance(); }
    static void reachFirstDressLevel() {
        // The clothes count starts at 1, so adding 2 makes it 3: enough for 110101 but not for
        // 110102, which the tests use as the open neighbour.
        achievements()->increaseAchievementOperationCount(AchievementManager::kClothesUnlocked, 2);
    }
};

TEST_F(AchievementListTest, CellsFillThreeColumnsFromTheTopOfTheContainer) {
    AchievementLayer* list = open();
    eng::Node* container = list->getRootNode()->findByName("container");
    const float top = container->getContentSize().height;
    struct Case { int id; float x, y; };
    // Positions are cell centres. The first is half a cell in from the left and the top (70 and 80
    // for 140 by 160), columns are 175 apart and rows 185. The fourth cell, index 3, wraps to
    // column 0 of row 1: x = 70, y = top - 80 - 185 = top - 265.
    const Case kCases[] = {{110101, 70, top - 80}, {110102, 245, top - 80}, {110301, 420, top - 80},
                           {110302, 70, top - 265}, {110401, 245, top - 265}};
    EXPECT_EQ(container->getChildrenCount(), 5u);
    for (const auto& c : kCases) {
        AchievementItem* item = cell(list, c.id);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(item->getParent(), container);
        EXPECT_FLOAT_EQ(item->getPositionX(), c.x) << c.id;
        EXPECT_FLOAT_EQ(item->getPositionY(), c.y) << c.id;
        EXPECT_EQ(item->getContentSize(), eng::Size(140, 160));
    }
}

TEST_F(AchievementListTest, AReachedLevelIsCollectedOnceAtTheEndOfItsAnimation) {
    // An empty purse makes the balance below equal to what was paid, so a double payment would
    // read 20 instead of 10.
    setPurse(0, 0);
    reachFirstDressLevel();
    AchievementLayer* list = open();
    AchievementLayer* other = open();
    AchievementItem* item = cell(other, 110101);
    // "default2" marks a level reached but not yet collected, "default1" one not reached.
    EXPECT_EQ(looping(item), "default2");
    EXPECT_EQ(looping(cell(list, 110102)), "default1");
    ASSERT_TRUE(tapCell(item));
    EXPECT_EQ(looping(item), "in");
    EXPECT_TRUE(item->findByName("award_coin")->isVisible());
    EXPECT_FALSE(item->findByName("award_diamond")->isVisible());
    // The same level collected in the list below meanwhile (the one on top takes the touches).
    AchievementItem* below = cell(list, 110101);
    below->onButtonClick(below->findByName("button"), eng::ui::Widget::TouchEventType::ENDED);
    // Both cells are now playing their animation and neither has paid: the credit belongs to the
    // end of "in", not to the tap.
    EXPECT_EQ(purse()->getGoldValue(), 0);
    // Both animations end within this run. The first to finish marks the level as viewed, and the
    // other must find it so and pay nothing.
    runFor(kCollectDone);
    EXPECT_EQ(purse()->getGoldValue(), 10);
    EXPECT_TRUE(achievements()->isAchievementViewed(110101));
    EXPECT_EQ(looping(item), "standby");
    EXPECT_TRUE(GameUtils::isRewardAnimationShowing);
    EXPECT_TRUE(onStage<AchievementPopup>().empty());
    // Collected now: a tap opens its details.
    ASSERT_TRUE(tapCell(item));
    EXPECT_EQ(onStage<AchievementPopup>().size(), 1u);
}

TEST_F(AchievementListTest, ALevelTheDiskRefusesStaysToCollect) {
    setPurse(0, 0);
    reachFirstDressLevel();
    AchievementItem* item = cell(open(), 110101);
    GameUtils::resetOverlays();
    ASSERT_TRUE(tapCell(item));
    // Armed after the tap, so that the refusal meets the write at the end of the animation and not
    // the start of it. 1 refuses from the first step on; 0 lifts the refusal.
    eng::durableSteps::refuseFromForTests(1);
    runFor(kCollectDone);
    eng::durableSteps::refuseFromForTests(0);
    EXPECT_EQ(purse()->getGoldValue(), 0);
    // Payment and viewed mark must fail together: a mark without coins would lose the reward, and
    // coins without a mark would let it be paid twice.
    EXPECT_FALSE(achievements()->isAchievementViewed(110101));
    EXPECT_EQ(looping(item), "default2") << "still offered, not shown as collected";
    EXPECT_FALSE(GameUtils::isRewardAnimationShowing);
    ASSERT_TRUE(tapCell(item));
    runFor(kCollectDone);
    // 10 and not 20: the refused attempt left nothing behind that a later success could pay as
    // well.
    EXPECT_EQ(purse()->getGoldValue(), 10);
    EXPECT_EQ(looping(item), "standby");
}

TEST_F(AchievementListTest, DetailsShowTitleAndDiamondsOnlyWhereTheyApply) {
    // Spending 100 diamonds reaches 110301, which gives the reached case with a diamond reward;
    // 110102 stays open and pays coins alone.
    achievements()->increaseAchievementOperationCount(AchievementManager::kDiamondsSpent, 100);
    struct Case { int id; bool reached; bool diamonds; const char* coins; };
    const Case kCases[] = {{110102, false, false, "/20"}, {110301, true, true, "/10"}};
    for (const auto& c : kCases) {
        AchievementPopup::show(achievements()->getAchievementInfo(c.id));
        tick();
        AchievementPopup* popup = onStage<AchievementPopup>().back();
        eng::Node* root = popup->getRootNode();
        EXPECT_EQ(root->findByName("name")->isVisible(), c.reached) << c.id;
        EXPECT_EQ(root->findByName("achievement_icon")->isVisible(), c.reached) << c.id;
        EXPECT_EQ(root->findByName("diamond_icon")->isVisible(), c.diamonds) << c.id;
        EXPECT_EQ(root->findByName("number_d")->isVisible(), c.diamonds) << c.id;
        EXPECT_EQ(dynamic_cast<eng::ui::TextAtlas*>(root->findByName("number_c"))->getString(), c.coins);
        // The condition text is shown in both cases, unlike the title and the icon, which need the
        // level to be reached.
        EXPECT_EQ(dynamic_cast<eng::ui::Text*>(root->findByName("text_target"))->getString(),
                  achievements()->getAchievementInfo(c.id)->get_conditiondes());
        // True means the popup takes the key for itself. It stays open all the same, as the tap on
        // its background still finds it.
        EXPECT_TRUE(popup->onBackKeyDown());
        ASSERT_TRUE(tap("bg"));
        runFor(1.0);
        EXPECT_TRUE(onStage<AchievementPopup>().empty());
    }
    // An open cell of the list opens its details too.
    AchievementLayer* list = open();
    ASSERT_TRUE(tapCell(cell(list, 110102)));
    EXPECT_EQ(onStage<AchievementPopup>().size(), 1u);
}

TEST_F(AchievementListTest, CloseActsOnce) {
    open();
    ASSERT_TRUE(tap("btn_close"));
    // These two taps are not asserted, since whether they land during the closing does not matter.
    // What counts is that they neither open anything that keeps the list nor disturb its removal.
    tap("btn_close");
    tap("btn_big_award");
    runFor(1.0);
    EXPECT_TRUE(onStage<AchievementLayer>().empty());
}

}  // namespace
