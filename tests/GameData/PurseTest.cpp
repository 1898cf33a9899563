/*
 * Runs the currency manager through setting, adding, spending and exchanging, and checks the
 * returned result, both balances and how many change notifications go out. The test class observes
 * the value-changed notification for the length of a case, so the tests see the posts as well as
 * the stored numbers. In the same callback it notes the diamonds-spent achievement count, which
 * lets a test prove that the count moves before the balance is announced. Setting up a balance can
 * post too, so the tests clear what was recorded before the step they measure.
 */
#include <climits>

#include "GameData/VirtualCurrencyManager.h"
#include "GameDataFixture.h"
#include "eng/NotificationCenter.h"

namespace {

class PurseTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Registered under this object, the same key TearDown uses to remove the observer.
        eng::NotificationCenter::getInstance()->addObserver(
            this,
            [this](eng::Ref*) {
                ++posts;
                // Read inside the callback on purpose: read after the call, the count could not
                // show which of the two came first.
                spentAtPost.push_back(achievementCount(AchievementManager::kDiamondsSpent));
            },
            kVirtualCurrencyValueChangedNotification);
    }
    void TearDown() override {
        // The callback captures this object, so it has to be gone before the fixture is destroyed.
        eng::NotificationCenter::getInstance()->removeAllObservers(this);
        GameDataTest::TearDown();
    }
    VirtualCurrencyManager* purse() { return SingleTon<VirtualCurrencyManager>::getInstance(); }

    int posts = 0;
    std::vector<int> spentAtPost;
};

TEST_F(PurseTest, OperationsKeepBalancesSane) {
    enum Op { Set, Add, Cost, Exchange, Exchange60 };
    struct Case {
        const char* what;
        int gold, diamond;  // before
        Op op;
        CurrencyType type;
        int a, b;
        bool result;
        int goldAfter, diamondAfter, postsAfter;
    };
    // In "exchange" 3 diamonds buy 180 coins: 5 - 3 = 2 and 10 + 180 = 190, with two posts, one
    // per balance. In the huge exchange INT_MAX * 60 does not fit an int, so the coins must stop
    // at INT_MAX instead of wrapping to a negative balance. Refused operations leave both balances
    // alone and post nothing.
    const Case kCases[] = {
        {"set below 0 stores 0", 7, 0, Set, kCurrencyGold, -5, 0, true, 0, 0, 1},
        {"set below 0 on 0 posts nothing", 0, 0, Set, kCurrencyGold, -5, 0, true, 0, 0, 0},
        {"set to the same value posts nothing", 30, 0, Set, kCurrencyGold, 30, 0, true, 30, 0, 0},
        {"add below 0 stops at 0", 30, 0, Add, kCurrencyGold, -100, 0, true, 0, 0, 1},
        {"add past the largest int saturates", INT_MAX - 5, 0, Add, kCurrencyGold, 100, 0, true, INT_MAX, 0, 1},
        {"cost of the whole balance", 0, 40, Cost, kCurrencyDiamond, 40, 0, true, 0, 0, 1},
        {"cost one more than the balance", 0, 40, Cost, kCurrencyDiamond, 41, 0, false, 0, 40, 0},
        {"cost 0 changes nothing", 20, 0, Cost, kCurrencyGold, 0, 0, true, 20, 0, 0},
        {"negative cost is refused", 20, 0, Cost, kCurrencyGold, -50, 0, false, 20, 0, 0},
        {"exchange short of diamonds", 0, 2, Exchange, kCurrencyGold, 3, 180, false, 0, 2, 0},
        {"exchange", 10, 5, Exchange, kCurrencyGold, 3, 180, true, 190, 2, 2},
        {"negative exchange is refused", 10, 5, Exchange, kCurrencyGold, -3, 180, false, 10, 5, 0},
        {"exchange for negative coins is refused", 10, 5, Exchange, kCurrencyGold, 1, -180, false, 10, 5, 0},
        {"one diamond is 60 coins", 0, 4, Exchange60, kCurrencyGold, 4, 0, true, 240, 0, 2},
        {"a huge exchange saturates the coins", 100, INT_MAX, Exchange60, kCurrencyGold, INT_MAX, 0, true, INT_MAX, 0, 2},
        {"unknown type reads 0 and stores nothing", 5, 5, Set, static_cast<CurrencyType>(7), 9, 0, true, 5, 5, 0},
    };
    for (const auto& c : kCases) {
        purse()->setGoldValue(c.gold);
        purse()->setDiamondValue(c.diamond);
        // The two setters above may have posted, so counting starts here.
        posts = 0;
        // Set and Add give no result to check; their rows expect this initial true.
        bool result = true;
        switch (c.op) {
            case Set: purse()->setVitrualCurrencyValue(c.type, c.a); break;
            case Add: purse()->addVitrualCurrency(c.type, c.a); break;
            case Cost: result = purse()->costVitrualCurrency(c.type, c.a); break;
            case Exchange: result = purse()->exchangeGoldWithDiamond(c.a, c.b); break;
            case Exchange60: result = purse()->exchangeGoldWithDiamond(c.a); break;
        }
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(purse()->getGoldValue(), c.goldAfter) << c.what;
        EXPECT_EQ(purse()->getDiamondValue(), c.diamondAfter) << c.what;
        EXPECT_EQ(posts, c.postsAfter) << c.what;
        // An unknown type has to read 0 even while the real balances are not 0.
        EXPECT_EQ(purse()->getVitrualCurrencyValue(static_cast<CurrencyType>(7)), 0) << c.what;
    }
}

TEST_F(PurseTest, FreshStoreIsEmptyAndBalancesSurviveARestart) {
    EXPECT_EQ(purse()->getGoldValue(), 0);
    EXPECT_EQ(purse()->getDiamondValue(), 0);
    purse()->addGold(120);
    purse()->addDiamond(7);
    // Nothing is left waiting, so the two adds have already flushed what they changed.
    EXPECT_TRUE(store()->unflushedKeys().empty());
    eng::UserDefault::resetForTests();
    EXPECT_EQ(store()->getIntegerForKey("KEY_GOLD_VALUE"), 120);
    EXPECT_EQ(purse()->getDiamondValue(), 7);
}

TEST_F(PurseTest, DiamondSpendIsCountedBeforeTheBalancePosts) {
    purse()->setGoldValue(100);
    purse()->setDiamondValue(50);
    // Later expectations are relative to this starting count.
    int spent = achievementCount(AchievementManager::kDiamondsSpent);
    spentAtPost.clear();

    EXPECT_TRUE(purse()->costDiamond(10));
    // Exactly one post, for the diamond balance. Were the spend counted after the post, the entry
    // would be the old count and not 10 more.
    ASSERT_EQ(spentAtPost.size(), 1u);
    EXPECT_EQ(spentAtPost[0], spent + 10);

    EXPECT_TRUE(purse()->costVitrualCurrency(kCurrencyGold, 10));
    EXPECT_FALSE(purse()->costDiamond(1000));
    EXPECT_FALSE(purse()->costDiamond(-10));
    EXPECT_TRUE(purse()->exchangeGoldWithDiamond(5));
    // Only the first costDiamond counted. Spending coins, the two refused costs and the 5 diamonds
    // exchanged for coins add nothing to the achievement.
    EXPECT_EQ(achievementCount(AchievementManager::kDiamondsSpent), spent + 10);

    // A cost of 0 succeeds and still flushes the store, although the table above shows that it
    // posts nothing for coins.
    size_t flushes = store()->flushCount();
    EXPECT_TRUE(purse()->costDiamond(0));
    EXPECT_GT(store()->flushCount(), flushes);
}

}  // namespace
