// The level-up popup: what each kind of level row shows, where its go-now buttons lead, how closing
// settles the reward, and level-ups that arrive while the shared overlay is busy.
#include <gtest/gtest.h>

#include "GameData/DecorateInfo.h"
#include "GameData/DecorateDataManager.h"
#include "GameData/FoodInfo.h"
#include "GameData/FoodInfoManager.h"
#include "PopupFixture.h"
#include "Progression/LevelRewardDebt.h"
#include "Progression/ModuleSettlementLayer.h"
#include "Role/RoleAttributeManager.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/DurableSteps.h"
#include "support/StoppedProcess.h"

namespace {

using progressiontest::PopupTest;

// Longer than the celebration.
constexpr double kCelebration = 2.5;

class UpgradeTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        auto& r = progression::routes();
        r.openDressUp = [this] { went.push_back("dress"); };
        r.openFoodShop = [this](int page) { went.push_back("food:" + std::to_string(page)); };
        r.openDecoration = [this](broloFramework::SceneType room) { went.push_back("room:" + std::to_string(room)); };
        r.startUpgradeGuidance = [this] { went.push_back("guidance"); };
    }
    UpgradeLayer* open(int level) {
        UpgradeLayer* popup = UpgradeLayer::create(level);
        if (popup) scene()->addChild(popup, 100);
        tick();
        return popup;
    }
    static bool shown(UpgradeLayer* popup, const std::string& name) {
        eng::Node* node = popup->getRootNode()->findByName(name);
        return node && node->isVisible();
    }
    static std::string text(UpgradeLayer* popup, const std::string& name) {
        eng::Node* node = popup->getRootNode()->findByName(name);
        if (auto* atlas = dynamic_cast<eng::ui::TextAtlas*>(node)) return atlas->getString();
        if (auto* label = dynamic_cast<eng::ui::Text*>(node)) return label->getString();
        return "?";
    }
    // Takes the reward of the reward popup on screen as it is.
    static void takeReward() {
        ASSERT_TRUE(tap("btn_get"));
        tick(2);
    }
    std::vector<std::string> went;
};

TEST_F(UpgradeTest, EachRowShowsItsItemsAndRewardArea) {
    struct Case { int level; int slots; bool reward; const char* before; };
    const Case kCases[] = {
        {2, 3, true, "1"},   // four items, three shown
        {3, 0, false, "2"},  // nothing unlocked, nothing given
        {4, 1, true, "3"},   // an id that is no number, one diamond
        {9, 0, false, "8"},  // no row at all
    };
    for (const auto& c : kCases) {
        UpgradeLayer* popup = open(c.level);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(text(popup, "level_befor"), c.before);
        EXPECT_EQ(text(popup, "level_after"), std::to_string(c.level));
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            for (const std::string& name : {"unlock_icon_" + n, "unlock_name_" + n, "btn_gonow_" + n, "gonow_" + n})
                EXPECT_EQ(shown(popup, name), i <= c.slots) << c.level << " " << name;
        }
        EXPECT_EQ(shown(popup, "award_title"), c.reward) << c.level;
        EXPECT_EQ(shown(popup, "Panel_8"), c.reward) << c.level;
        popup->removeFromParent();
    }
    // Ids the catalogues cannot hold lead nowhere and have no name.
    UpgradeLayer* six = open(6);
    EXPECT_EQ(text(six, "unlock_name_1"), "");
    EXPECT_EQ(text(six, "unlock_name_2"), "");
    ASSERT_TRUE(tap("gonow_2"));
    six->removeFromParent();
    GameUtils::resetOverlays();
    for (auto* reward : onStage<ModuleSettlementLayer>()) reward->removeFromParent();

    UpgradeLayer* two = open(2);
    EXPECT_EQ(text(two, "unlock_name_2"), FoodInfoManager::getInstance()->getFoodInfo(20401)->get_name());
    EXPECT_EQ(text(two, "unlock_name_3"), DecorateDataManager::getInstance()->getDecorateInfo(30102)->get_name());
    // The cat sits in its look in the popup's UI band, above the layout.
    eng::SkeletonAnimation* cat = two->getRoleSpine();
    ASSERT_NE(cat, nullptr);
    ASSERT_NE(cat->getCurrent(0), nullptr);
    EXPECT_TRUE(cat->getCurrent(0)->loop);
    EXPECT_EQ(cat->getParent(), two->getUILayer());
    EXPECT_FLOAT_EQ(cat->getPositionX(), 320);
    EXPECT_TRUE(went.empty());
    open(1);
    EXPECT_EQ(went, std::vector<std::string>{"guidance"});
}

TEST_F(UpgradeTest, GoNowLeadsToTheItemsPlaceAndClosesAfterTheReward) {
    struct Case { const char* button; const char* place; };
    const Case kCases[] = {{"btn_gonow_1", "dress"}, {"gonow_2", "food:4"}, {"btn_gonow_3", "room:1"}};
    for (const auto& c : kCases) {
        went.clear();
        setPurse(0, 0);
        open(2);
        ASSERT_TRUE(tap(c.button));
        EXPECT_EQ(went, std::vector<std::string>{c.place});
        // The reward was still due: it shows before the level-up popup goes.
        EXPECT_EQ(onStage<UpgradeLayer>().size(), 1u);
        ASSERT_NE(ModuleSettlementLayer::m_pModuleSettlementLayer, nullptr);
        takeReward();
        EXPECT_TRUE(onStage<UpgradeLayer>().empty()) << c.button;
        EXPECT_EQ(purse()->getGoldValue(), 100);
        EXPECT_EQ(purse()->getDiamondValue(), 2);
        GameUtils::resetOverlays();
    }
    // An item of no kind leads nowhere.
    went.clear();
    open(4);
    tap("gonow_1");
    EXPECT_TRUE(went.empty());
}

TEST_F(UpgradeTest, ClosingSettlesTheRewardOnceWhateverTheOrder) {
    struct Case { int level; bool giftFirst; bool rewardOnClose; int coins, diamonds; };
    const Case kCases[] = {
        {3, false, false, 0, 0},  // nothing to give: gone at once
        {4, false, true, 0, 1},   // one diamond: the reward popup comes first
        {5, false, true, 50, 0},
        {5, true, false, 50, 0},  // the gift box was opened: closing goes at once
    };
    for (const auto& c : kCases) {
        GameUtils::resetOverlays();
        setPurse(0, 0);
        open(c.level);
        if (c.giftFirst) {
            ASSERT_TRUE(tap("giftbox"));
            takeReward();
            tap("giftbox");
            EXPECT_EQ(ModuleSettlementLayer::m_pModuleSettlementLayer, nullptr);
        }
        ASSERT_TRUE(tap("btn_close"));
        EXPECT_EQ(ModuleSettlementLayer::m_pModuleSettlementLayer != nullptr, c.rewardOnClose) << c.level;
        EXPECT_EQ(onStage<UpgradeLayer>().size(), c.rewardOnClose ? 1u : 0u) << c.level;
        // The back key stays with the popups.
        if (c.rewardOnClose) takeReward();
        EXPECT_TRUE(onStage<UpgradeLayer>().empty());
        EXPECT_EQ(purse()->getGoldValue(), c.coins) << c.level;
        EXPECT_EQ(purse()->getDiamondValue(), c.diamonds) << c.level;
    }
}

// Level 2 (100 coins, 2 diamonds) reached and its reward taken, killed after each durable step: the next
// start has the level with its reward paid once, or neither.
TEST_F(UpgradeTest, ALevelUpKilledAfterAnyDurableStepPaysItsRewardOnce) {
    // A new cat is at level 0, whose next level needs no experience.
    ASSERT_EQ(RoleAttributeManager::getInstance()->getCurrentLevel(), 0);
    bool finished = false;
    for (size_t n = 1; n <= 12 && !finished; ++n) {
        SCOPED_TRACE("killed after step " + std::to_string(n));
        testenv::freshStore();
        setPurse(0, 0);
        const testsupport::Stopped end = testsupport::runStoppedAfter(n, [this] {
            RoleAttributeManager::getInstance()->increaseUserExp(1);
            RoleAttributeManager::getInstance()->increaseUserExp(60);
            open(2);
            tap("btn_close");
            takeReward();
        });
        ASSERT_NE(end, testsupport::Stopped::kCrashed);
        finished = end == testsupport::Stopped::kFinished;
        testsupport::restartFromDisk();
        levelRewardDebt::payAtStart();
        const int level = eng::UserDefault::getInstance()->getIntegerForKey("KEY_CURRENT_LEVEL", 0);
        const int coins = purse()->getGoldValue();
        const int diamonds = purse()->getDiamondValue();
        EXPECT_TRUE((level == 2 && coins == 100 && diamonds == 2) || (level < 2 && coins == 0 && diamonds == 0))
            << "level " << level << ", " << coins << " coins, " << diamonds << " diamonds";
        if (finished) {
            EXPECT_EQ(level, 2);
        }
    }
    EXPECT_TRUE(finished);
}

// The house's answer to a level-up: the level is announced, then the popup is asked for.
struct LevelUpListener : RoleAttributeChangeDelegate {
    void onRoleAttributeChanged(AttributeType type) override {
        if (type == kAttributeLevelUp) UpgradeLayer::show();
    }
};

// Level 2 (100 coins, 2 diamonds) reached on a disk that takes the level-up's step or refuses it, with the
// overlay free (the celebration starts at once), busy (the level-up waits in the queue) or unreadable (the
// popup opens at once, inside the step).
struct DiskCase {
    const char* what;
    bool refused;
    bool busy;
    bool noCelebration;
};
const DiskCase kDiskCases[] = {{"stored", false, false, false},
                               {"storedOverlayBusy", false, true, false},
                               {"storedNoCelebration", false, false, true},
                               {"refused", true, false, false},
                               {"refusedOverlayBusy", true, true, false},
                               {"refusedNoCelebration", true, false, true}};

class UpgradeDiskTest : public UpgradeTest, public ::testing::WithParamInterface<DiskCase> {};

TEST_P(UpgradeDiskTest, ALevelUpTheDiskRefusesOffersNoPopupAndNoReward) {
    const DiskCase& c = GetParam();
    setPurse(0, 0);
    RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    // A new cat is at level 0, whose next level needs no experience.
    cat->increaseUserExp(1);
    ASSERT_EQ(cat->getCurrentLevel(), 1);
    LevelUpListener listener;
    cat->addDelegate(&listener);
    if (c.noCelebration) testenv::addTable("res-normal/csb/congratulate.csb", "not a layout");
    if (c.busy) GameUtils::showRewardGetAnimation("ui_public/public/award/coin_icon.png", 5);
    eng::durableSteps::refuseFromForTests(c.refused ? 1 : 0);
    cat->increaseUserExp(60);
    eng::durableSteps::refuseFromForTests(0);
    cat->removeDelegate(&listener);
    EXPECT_EQ(UpgradeLayer::pendingLevelCount(), c.busy && !c.refused ? 1u : 0u);
    if (!c.busy && !c.noCelebration) {
        EXPECT_EQ(GameUtils::_tipNode != nullptr, !c.refused) << "the celebration";
    }
    if (c.noCelebration) {
        EXPECT_EQ(onStage<UpgradeLayer>().size(), c.refused ? 0u : 1u) << "the popup at once";
    }
    for (int frame = 0; frame < 60 * 8 && onStage<UpgradeLayer>().empty(); ++frame) tick();
    if (c.refused) {
        EXPECT_TRUE(onStage<UpgradeLayer>().empty());
        EXPECT_EQ(cat->getCurrentLevel(), 1);
    } else {
        ASSERT_EQ(onStage<UpgradeLayer>().size(), 1u);
        EXPECT_EQ(onStage<UpgradeLayer>()[0]->getLevel(), 2);
        ASSERT_TRUE(tap("btn_close"));
        takeReward();
    }
    EXPECT_EQ(UpgradeLayer::pendingLevelCount(), 0u);
    testsupport::restartFromDisk();
    levelRewardDebt::payAtStart();
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("KEY_CURRENT_LEVEL", 0), c.refused ? 1 : 2);
    EXPECT_EQ(purse()->getGoldValue(), c.refused ? 0 : 100);
    EXPECT_EQ(purse()->getDiamondValue(), c.refused ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Disks, UpgradeDiskTest, ::testing::ValuesIn(kDiskCases),
                         [](const ::testing::TestParamInfo<DiskCase>& info) { return std::string(info.param.what); });

TEST_F(UpgradeTest, LevelUpsDuringABusyOverlayWaitAndEachPaysItsOwnRow) {
    setPurse(0, 0);
    GameUtils::showRewardGetAnimation("ui_public/public/award/coin_icon.png", 5);
    UpgradeLayer::showLevel(2);
    UpgradeLayer::showLevel(5);
    EXPECT_EQ(UpgradeLayer::pendingLevelCount(), 2u);
    std::vector<int> levels;
    for (int round = 0; round < 2; ++round) {
        for (int frame = 0; frame < 60 * 8 && onStage<UpgradeLayer>().empty(); ++frame) tick();
        ASSERT_EQ(onStage<UpgradeLayer>().size(), 1u) << round;
        UpgradeLayer* popup = onStage<UpgradeLayer>()[0];
        levels.push_back(popup->getLevel());
        EXPECT_TRUE(popup->onBackKeyDown());
        ASSERT_TRUE(tap("btn_close"));
        takeReward();
        // The reward's fly-ins hold the overlay: the next level waits for them.
        runFor(kCelebration);
    }
    EXPECT_EQ(levels, (std::vector<int>{2, 5}));
    EXPECT_EQ(purse()->getGoldValue(), 150);
    EXPECT_EQ(purse()->getDiamondValue(), 2);
    EXPECT_EQ(UpgradeLayer::pendingLevelCount(), 0u);
}

TEST_F(UpgradeTest, ACelebrationClearedBeforeItsEndIsTriedAgain) {
    UpgradeLayer::showLevel(3);
    tick();
    ASSERT_NE(GameUtils::_tipNode, nullptr);
    // A scene change clears the overlays without running the celebration's callback.
    GameUtils::resetOverlays();
    for (int frame = 0; frame < 60 * 6 && onStage<UpgradeLayer>().empty(); ++frame) tick();
    ASSERT_EQ(onStage<UpgradeLayer>().size(), 1u);
    EXPECT_EQ(onStage<UpgradeLayer>()[0]->getLevel(), 3);
}

}  // namespace
