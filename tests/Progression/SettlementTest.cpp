// The level reward popup: its two displays, the box that opens once, the single credit and the
// callback on the next frame, and the videos it did not ask for.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "Progression/ModuleSettlementLayer.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/TextAtlas.h"

namespace {

using progressiontest::PopupTest;

class SettlementTest : public PopupTest {
protected:
    // The callback only raises calledBack, so tests can see both when it runs and how often. The
    // tick gives the popup one frame on the stage before it is used.
    ModuleSettlementLayer* show(int coin, int diamond) {
        ModuleSettlementLayer* popup = ModuleSettlementLayer::showInNode(coin, diamond, [this] { ++calledBack; });
        tick();
        return popup;
    }
    // Searches inside the named holder because the same label name, AtlasLabel_1, occurs under
    // several of them. A missing holder or label gives "?", which matches no expected text, so the
    // check fails without a null access.
    static std::string label(eng::Node* root, const char* holder) {
        eng::Node* node = root->findByName(holder);
        auto* text = node ? dynamic_cast<eng::ui::TextAtlas*>(node->findByName("AtlasLabel_1")) : nullptr;
        return text ? text->getString() : "?";
    }
    // The fly-in on screen and those waiting.
    static size_t flyIns() { return (GameUtils::_tipNode ? 1 : 0) + GameUtils::pendingRewardCount(); }
    static std::string flyInLabel() {
        auto* text = GameUtils::_tipNode ? GameUtils::findViewByName<eng::ui::TextAtlas*>(GameUtils::_tipNode, "AtlasLabel_1")
                                         : nullptr;
        return text ? text->getString() : "";
    }
    int calledBack = 0;
};

TEST_F(SettlementTest, OneKindOrTwoAreShownAndTakenOnceWithTheCallbackOnTheNextFrame) {
    struct Case { int coin, diamond; bool single; const char* first; const char* second; const char* image; size_t flyIns; };
    // A single kind uses award1 with its own picture, and two kinds use icon_1 and icon_2. The 0
    // and 0 row falls to the diamond picture with "/0", and taking it adds nothing and starts no
    // fly-in.
    const Case kCases[] = {
        {50, 0, true, "/50", "", "ui_public/public/award/coin_icon.png", 1},
        {0, 5, true, "/5", "", "ui_public/public/award/diamond_icon.png", 1},
        {100, 2, false, "/100", "/2", "", 2},
        {0, 0, true, "/0", "", "ui_public/public/award/diamond_icon.png", 0},
    };
    for (const auto& c : kCases) {
        // Fly-ins left from the previous row would otherwise be added to this row's count.
        GameUtils::resetOverlays();
        calledBack = 0;
        setPurse(10, 1);
        ModuleSettlementLayer* popup = show(c.coin, c.diamond);
        ASSERT_NE(popup, nullptr);
        eng::Node* root = popup->getRootNode();
        EXPECT_EQ(root->findByName("award1")->isVisible(), c.single);
        EXPECT_EQ(root->findByName("award2")->isVisible(), !c.single);
        if (c.single) {
            EXPECT_EQ(label(root, "award1"), c.first);
            EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(root->findByName("award1"))->getTextureFile(), c.image);
        } else {
            EXPECT_EQ(label(root, "icon_1"), c.first);
            EXPECT_EQ(label(root, "icon_2"), c.second);
        }
        // Without a video the box opens with the plain take at hand.
        effects();
        ASSERT_TRUE(tap("bg"));
        EXPECT_TRUE(played(effects(), "sounds/ui/hd_fx_sys_newrecord.mp3")) << "the box opened";
        EXPECT_TRUE(root->findByName("btn_get")->isVisible());
        EXPECT_FALSE(root->findByName("btn_double")->isVisible());
        ASSERT_TRUE(tap("btn_get"));
        // A second tap in the same frame must not pay again: in the first row the purse goes from
        // 10 to 60, not to 110.
        tap("btn_get");
        EXPECT_EQ(purse()->getGoldValue(), 10 + c.coin);
        EXPECT_EQ(purse()->getDiamondValue(), 1 + c.diamond);
        EXPECT_EQ(flyIns(), c.flyIns);
        if (c.coin > 0) {
            EXPECT_EQ(flyInLabel(), "/" + std::to_string(c.coin)) << "coins fly in first";
        }
        // The credit is already in the purse while the callback is still outstanding; it runs in
        // the following tick, and the ten further ticks show that it does not repeat.
        EXPECT_EQ(calledBack, 0);
        tick();
        EXPECT_EQ(calledBack, 1);
        EXPECT_EQ(ModuleSettlementLayer::m_pModuleSettlementLayer, nullptr);
        EXPECT_TRUE(onStage<ModuleSettlementLayer>().empty());
        tick(10);
        EXPECT_EQ(calledBack, 1);
    }
}

TEST_F(SettlementTest, ASecondShowReturnsTheFirstAndDropsItsAmounts) {
    ModuleSettlementLayer* first = show(30, 0);
    int secondCalled = 0;
    // While a popup is up, another call gets that same popup back. Its 999 coins, 99 diamonds and
    // callback are all discarded, so the purse ends at 30 and only the first callback runs.
    EXPECT_EQ(ModuleSettlementLayer::showInNode(999, 99, [&] { ++secondCalled; }), first);
    EXPECT_EQ(onStage<ModuleSettlementLayer>().size(), 1u);
    setPurse(0, 0);
    tap("btn_get");
    tick(2);
    EXPECT_EQ(purse()->getGoldValue(), 30);
    EXPECT_EQ(secondCalled, 0);
    EXPECT_EQ(calledBack, 1);
}

TEST_F(SettlementTest, AVideoItDidNotAskForChangesNothing) {
    setPurse(0, 0);
    show(40, 0);
    ASSERT_TRUE(tap("bg"));
    // Another popup's video pays out: not this reward's.
    reward(false);
    tick(2);
    // Had the popup taken the event as its own, coins would be in the purse and the callback would
    // have run. It must stay on the stage with its 40 coins still untaken.
    EXPECT_EQ(purse()->getGoldValue(), 0);
    EXPECT_EQ(calledBack, 0);
    EXPECT_FALSE(onStage<ModuleSettlementLayer>().empty());
}

TEST_F(SettlementTest, LeavingBeforeTheCloseFreesTheSlotForTheNextReward) {
    ModuleSettlementLayer* first = show(10, 0);
    // Removes the popup without a take, so the static pointer has to be cleared on this path as
    // well. If it stayed set, the next show would return the departed popup instead of making a
    // new one.
    first->removeFromParent();
    tick();
    EXPECT_EQ(ModuleSettlementLayer::m_pModuleSettlementLayer, nullptr);
    EXPECT_NE(show(20, 0), nullptr);
}

}  // namespace
