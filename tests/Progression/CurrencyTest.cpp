// The currency display and the exchange: redraws on every balance change, the five-icon fly-in and
// its single credit, the exchange arithmetic and its once-only buttons.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "Common/ExchangePopup.h"
#include "Common/VirtualCurrencyLayer.h"
#include "eng/Sprite.h"
#include "eng/ui/TextAtlas.h"

namespace {

using progressiontest::PopupTest;

class CurrencyTest : public PopupTest {
protected:
    VirtualCurrencyLayer* addDisplay() {
        VirtualCurrencyLayer* display = VirtualCurrencyLayer::create();
        if (display) scene()->addChild(display);
        return display;
    }
    // Both holders have a child called number, so the search starts from the holder. A missing
    // label gives "?" and fails the comparison instead of crashing.
    static std::string shown(VirtualCurrencyLayer* display, const char* holder) {
        auto* node = display->findViewByName<eng::Node*>(display->getRootNode(), holder);
        auto* label = display->findViewByName<eng::ui::TextAtlas*>(node, "number");
        return label ? label->getString() : "?";
    }
    // Expects one open popup and reads the label inside the given holder, as the diamond and the
    // coin side share the child name.
    static std::string exchangeLabel(const char* holder) {
        auto* popup = onStage<ExchangePopup>().at(0);
        auto* node = popup->findViewByName<eng::Node*>(popup->getRootNode(), holder);
        return popup->findViewByName<eng::ui::TextAtlas*>(node, "number")->getString();
    }
    // Flying icons are told from the display's other children by being sprites directly under it
    // with local z order 65534.
    static size_t flyingIcons(VirtualCurrencyLayer* display) {
        size_t count = 0;
        for (eng::Node* child : display->getChildren())
            if (dynamic_cast<eng::Sprite*>(child) && child->getLocalZOrder() == 65534) ++count;
        return count;
    }
};

TEST_F(CurrencyTest, EveryDisplayOnStageRedrawsOnAnyBalanceChange) {
    setPurse(120, 3);
    VirtualCurrencyLayer* first = addDisplay();
    VirtualCurrencyLayer* second = addDisplay();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getName(), "VirtualCurrencyLayerCommonName");
    EXPECT_EQ(shown(first, "coin"), "120");
    // 120 - 20 = 100 coins and 3 + 4 = 7 diamonds, changed on the purse alone; the displays are
    // not told directly.
    purse()->costGold(20);
    purse()->addDiamond(4);
    for (auto* display : {first, second}) {
        EXPECT_EQ(shown(display, "coin"), "100");
        EXPECT_EQ(shown(display, "diamond"), "7");
    }
    // Off stage (as under a pushed scene) it stops listening, and catches up when it comes back.
    second->retain();
    // Without cleanup the node keeps its actions for a later return. The retain before it keeps
    // the display alive while the scene no longer holds it.
    second->removeFromParentAndCleanup(false);
    purse()->addGold(5);
    EXPECT_EQ(shown(second, "coin"), "100");
    scene()->addChild(second);
    second->release();
    EXPECT_EQ(shown(second, "coin"), "105");
}

TEST_F(CurrencyTest, TheFlyInCreditsOnceAtTheFifthArrivalUnlessAlreadyAdded) {
    // With alreadyAdded the flight is pure show: the caller has credited the purse, so the landing
    // must leave the balance at 100.
    for (bool alreadyAdded : {false, true}) {
        setPurse(100, 0);
        VirtualCurrencyLayer* display = addDisplay();
        // Empties the recorded sounds, so that the count below covers this flight alone.
        effects();
        display->addVirtualCurrencyWithAction(200, kCurrencyGold, {320, 480}, alreadyAdded);
        EXPECT_EQ(flyingIcons(display), 5u);
        // Arrivals at 1.0 to 1.4 s, the credit with the last.
        runFor(1.35);
        // At 1.35 s four icons have landed, at 1.0, 1.1, 1.2 and 1.3, which makes four sounds and
        // still no credit.
        const std::vector<std::string> sounds = effects();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound/ui/coin_in_bag.mp3"), 4);
        EXPECT_EQ(shown(display, "coin"), "100");
        // Reaches 1.45 s, just past the fifth landing at 1.4.
        runFor(0.1);
        EXPECT_EQ(purse()->getGoldValue(), alreadyAdded ? 100 : 300);
        EXPECT_EQ(shown(display, "coin"), alreadyAdded ? "100" : "300");
        runFor(0.6);
        EXPECT_EQ(flyingIcons(display), 0u);
        EXPECT_EQ(purse()->getGoldValue(), alreadyAdded ? 100 : 300);
        display->removeFromParent();
    }
}

TEST_F(CurrencyTest, ADisplayLeavingMidFlightCreditsOnceThere) {
    setPurse(0, 0);
    VirtualCurrencyLayer* display = addDisplay();
    display->retain();
    display->addVirtualCurrencyWithAction(7, kCurrencyDiamond, {0, 0}, false);
    // A flight of nothing must be harmless: the gold is still 0 at the end.
    display->addVirtualCurrencyWithAction(0, kCurrencyGold, {0, 0}, false);
    runFor(0.5);
    // Off stage as under a pushed scene: the icons stay, paused, with the display.
    display->removeFromParentAndCleanup(false);
    // Leaving the stage pays at once instead of waiting for a landing that may never come, so the
    // coins or diamonds in flight are not lost.
    EXPECT_EQ(purse()->getDiamondValue(), 7);
    // Back on stage, the last icon lands without paying again.
    scene()->addChild(display);
    display->release();
    runFor(2.0);
    EXPECT_EQ(purse()->getDiamondValue(), 7);
    EXPECT_EQ(purse()->getGoldValue(), 0);
}

TEST_F(CurrencyTest, TheExchangeAsksWholeDiamondsForTheMissingCoins) {
    struct Case { int coins, diamonds, price; const char* diamondLabel; const char* coinLabel; int coinsAfter, diamondsAfter; };
    // One diamond buys 60 coins, and the missing coins are rounded up to whole diamonds. With 100
    // of 300, 200 are missing: 4 diamonds give 240, leaving 340 coins and 10 - 4 = 6 diamonds. A
    // price of 61 from nothing already takes 2. When nothing is missing, as with 500 coins, the
    // whole price is exchanged: 5 diamonds for 300.
    const Case kCases[] = {
        {100, 10, 300, "/4", "/240", 340, 6},
        {0, 1, 60, "/1", "/60", 60, 0},
        {0, 5, 61, "/2", "/120", 120, 3},
        {500, 5, 300, "/5", "/300", 800, 0},
        // The price exactly on hand offers the whole price too.
        {300, 9, 300, "/5", "/300", 600, 4},
    };
    for (const auto& c : kCases) {
        setPurse(c.coins, c.diamonds);
        ExchangePopup::show(c.price);
        tick();
        ASSERT_EQ(onStage<ExchangePopup>().size(), 1u) << c.price;
        EXPECT_EQ(exchangeLabel("icon_small_diamond"), c.diamondLabel);
        EXPECT_EQ(exchangeLabel("icon_small_coin"), c.coinLabel);
        ASSERT_TRUE(tap("btn_yes"));
        // A second tap during the closing must not exchange again; for the first case that would
        // show as 580 coins.
        tap("btn_yes");
        EXPECT_EQ(purse()->getGoldValue(), c.coinsAfter) << c.price;
        EXPECT_EQ(purse()->getDiamondValue(), c.diamondsAfter) << c.price;
        runFor(1.0);
        EXPECT_TRUE(onStage<ExchangePopup>().empty());
    }
    // Short of diamonds: nothing shows.
    setPurse(0, 3);
    // 300 coins need 5 diamonds and there are 3, so the popup is refused before it appears.
    ExchangePopup::show(300);
    EXPECT_TRUE(onStage<ExchangePopup>().empty());
}

TEST_F(CurrencyTest, PlusCoinExchangesAndFliesTheCoinsInWithoutCreditingTwice) {
    setPurse(100, 10);
    VirtualCurrencyLayer* display = addDisplay();
    ASSERT_TRUE(tap("plus_coin"));
    tick();
    ASSERT_TRUE(tap("btn_yes"));
    // The purse is credited on confirming, 100 + 240, before any icon has landed; the flight that
    // follows runs as already added.
    EXPECT_EQ(shown(display, "coin"), "340");
    EXPECT_EQ(flyingIcons(display), 5u);
    // The back key stops at the popup while it closes.
    EXPECT_TRUE(onStage<ExchangePopup>().at(0)->onBackKeyDown());
    // Long enough for all five icons to land. A second credit would make it 580.
    runFor(2.5);
    EXPECT_EQ(purse()->getGoldValue(), 340);
    EXPECT_EQ(purse()->getDiamondValue(), 6);
    EXPECT_TRUE(onStage<ExchangePopup>().empty());
}

TEST_F(CurrencyTest, DecliningChangesNothingAndAConfirmWithTheDiamondsGoneFliesNothing) {
    setPurse(0, 4);
    VirtualCurrencyLayer* display = addDisplay();
    // 200 missing coins take 4 diamonds (200 / 60 rounded up), exactly what is on hand, so the
    // popup does open.
    ExchangePopup::show(200);
    tick();
    ASSERT_TRUE(tap("btn_no"));
    runFor(1.0);
    EXPECT_EQ(purse()->getDiamondValue(), 4);
    ExchangePopup::show(200);
    tick();
    // Changes the balance behind the open popup. The confirm has to check the diamonds again and,
    // finding 1 where 4 are needed, neither credit coins nor start a flight.
    purse()->setDiamondValue(1);
    ASSERT_TRUE(tap("btn_yes"));
    EXPECT_EQ(purse()->getGoldValue(), 0);
    EXPECT_EQ(flyingIcons(display), 0u);
}

}  // namespace
