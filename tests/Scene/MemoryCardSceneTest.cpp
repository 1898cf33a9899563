// The memory-card game: its level table, the boards in a cycle, the preview lock and the drain, the
// game over with its ranking and payout, and the answers of the pause and result popups.
#include <gtest/gtest.h>

#include "Component/helper/BRHelper.h"
#include "MiniGameFixture.h"
#include "Scene/miniGame/MemoryCard/Card.h"
#include "Scene/miniGame/MemoryCard/MemoryCardLevel.h"
#include "Scene/miniGame/MemoryCard/MemoryCardScene.h"
#include "Scene/miniGame/MemoryCard/ScoreStrategy.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "eng/UserDefault.h"
#include "eng/ui/TextAtlas.h"
#include "support/StageQueries.h"

namespace {

using minigametest::MiniGameTest;

// The count-down before the first board.
constexpr double kCountDown = 4.1;

// Scores every pair as a fixed amount and leaves a fixed energy, so a game ends when and as told.
class ScriptedScore : public ScoreStrategyBase {
public:
    ScriptedScore(int points, int energyLeft) : points_(points), energyLeft_(energyLeft) {}
    // The cards go untouched, and the energy is overwritten rather than added to, so an energyLeft
    // of 0 ends the game on its first pair whatever was left before.
    void execute(ScoreData* score, CardData*, CardData*) override {
        score->score += points_;
        score->energy = energyLeft_;
    }

private:
    int points_;
    int energyLeft_;
};

// Each test pushes a real game scene over the one that was running, drives it with taps and
// simulated time, and reads the outcome from labels, reported state and stored values.
class MemoryCardSceneTest : public MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        // Taken before a game is pushed, so a test can tell by comparing pointers that leaving the
        // game came back here.
        home_ = scene();
    }
    MemoryCardScene* start(const std::string& table,
                           std::shared_ptr<ScoreStrategyBase> strategy = std::make_shared<ScoreStrategy>()) {
        // In place of the shipped table, which the search paths find first.
        eng::FileUtils::getInstance()->addOverlayFile(std::string("res-normal/") + MemoryCardScene::kLevelTable, table);
        // The overlay above must already be in place here, so that the new game reads the test's
        // table. A default strategy is built anew on each call, so games started in one test share
        // no strategy object.
        director()->pushScene(MemoryCardScene::createScene(std::move(strategy)));
        tick();
        return game();
    }
    // The game is a direct child of the running scene, not the scene itself. The answer therefore
    // changes when a scene is pushed, popped or replaced, and is null when the running scene holds
    // no game.
    static MemoryCardScene* game() {
        for (eng::Node* child : scene()->getChildren())
            if (auto* found = dynamic_cast<MemoryCardScene*>(child)) return found;
        return nullptr;
    }
    static std::string label(const char* name) {
        auto* atlas = dynamic_cast<eng::ui::TextAtlas*>(scene()->findByName(name));
        // The placeholder makes a missing label fail a comparison with readable text instead of
        // dereferencing null.
        return atlas ? atlas->getString() : "<missing>";
    }
    static int energy(const MemoryCardScene& memory) { return testsupport::reportedInt(memory, "memory_energy"); }
    // The game is over once its result, with the coins it pays, shows.
    static bool resultShown() { return scene()->findByName("number_c") != nullptr; }
    static bool locked(eng::Node* node) { return node->getChildByTag(BRHelper::kLockTag) != nullptr; }
    // The point lies away from the cards, so the touch can start the drain without turning one.
    static void touchBeside() { tapAt(scene(), {320, 40}); }
    // Turns two cards of one value, waiting out each tap's lock.
    static void matchOnePair(MemoryCardLevel* board) {
        // The scan goes row by row, takes the first card it meets and pairs it with the next one
        // of equal value. On a 2 x 2 board a first call takes one pair and a second call the pair
        // that is left.
        const LevelData& level = board->getLevelData();
        Card* first = nullptr;
        for (int r = 0; r < level.rows; ++r) {
            for (int c = 0; c < level.cols; ++c) {
                Card* card = board->getCard(r, c);
                if (!card) continue;
                if (!first) {
                    first = card;
                } else if (card->getCardData()->value == first->getCardData()->value) {
                    for (Card* pick : {first, card}) {
                        // A card's position is in the board's own space, so the tap is converted
                        // from there and still lands when the board is scaled.
                        tapAt(board, pick->getPosition());
                        runFor(0.25);
                    }
                    return;
                }
            }
        }
    }
    static std::vector<int> ranking() {
        std::vector<int> stored;
        // The default of -1 tells a rank that was never stored from a stored 0.
        for (int i = 0; i < MemoryCardScene::kRankSize; ++i)
            stored.push_back(eng::UserDefault::getInstance()->getIntegerForKey(("RankScore" + std::to_string(i)).c_str(), -1));
        return stored;
    }

    eng::Scene* home_ = nullptr;
};

// The rows cover an odd card count (3 x 3), a negative drain, too few fields, zero and negative
// sides, and sides beyond 8. Four fields are enough, the fifth then being 0, and a last line
// without a newline still counts.
TEST_F(MemoryCardSceneTest, TheLevelTableKeepsRowsThatDealInPairs) {
    const std::string text =
        "rows,cols,drain,preview,fifth\r\n"
        "2,2,30,1,9\r\n"
        "\n"
        "3,3,30,1,0\n"
        "2,3,-5,1,0\n"
        "2,4\n"
        "2,2,0,0\n"
        "0,4,10,1,0\n"
        "4,5,70,2,0\n"
        "-2,-2,30,1,0\n"
        "9,2,30,1,0\n"
        "2,9,30,1,0\n"
        "65536,65536,30,1,0\n"
        "4294967298,2,30,1,0\n"  // wraps to 2 in 32 bits
        "8,8,80,2,0";
    const std::vector<LevelData> levels = MemoryCardScene::parseLevelTable(text);
    // This has to stop the test on a mismatch, because the loop below indexes expected by the
    // number of parsed levels.
    ASSERT_EQ(levels.size(), 4u);
    const LevelData expected[] = {{2, 2, 30, 1, 9}, {2, 2, 0, 0, 0}, {4, 5, 70, 2, 0}, {8, 8, 80, 2, 0}};
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(levels[i].rows, expected[i].rows);
        EXPECT_EQ(levels[i].cols, expected[i].cols);
        EXPECT_EQ(levels[i].drain, expected[i].drain);
        EXPECT_EQ(levels[i].preview, expected[i].preview);
        EXPECT_EQ(levels[i].fifth, expected[i].fifth);
    }
    EXPECT_TRUE(MemoryCardScene::parseLevelTable("").empty());
    // The numbers in the log count every line of the text from 1, the header and the blank line
    // included, which puts the 9 x 2 row at 11. A side too large for an int is reported as
    // 2147483647 instead of wrapping to a valid 2.
    for (const char* refused : {":11: a 9 x 2 board is beyond 8 x 8", ":12: a 2 x 9 board", ":13: a 65536 x 65536 board",
                                ":14: a 2147483647 x 2 board"})
        EXPECT_TRUE(eng::logContains(refused)) << refused;
}

TEST_F(MemoryCardSceneTest, BoardsCycleOverTheValidRowsPlacedAndScaledToTheScreen) {
    // The 3 x 3 row is dropped, so the cycle runs over 2 x 2, 2 x 3 and 4 x 5.
    MemoryCardScene* memory = start("rows,cols\n2,2,0,0,0\n3,3,5,0,0\n2,3,0,0,0\n4,5,0,0,0\n");
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(testsupport::findOnStage<MemoryCardLevel>(memory), nullptr) << "no board before the count-down ends";
    runFor(kCountDown);
    MemoryCardLevel* board = testsupport::findOnStage<MemoryCardLevel>(memory);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(label("txt"), "1");
    // 640 / 792 is about 0.808, which puts the board's center at about 480 - 64.6 = 415.4.
    const float f = 640.0f / (692 + 100);
    EXPECT_EQ(board->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(board->getPosition().x, 320);
    EXPECT_FLOAT_EQ(board->getPosition().y, 480 - 80 * f);
    // The position holds at once, but the scale is read only after time has passed for it to
    // settle.
    runFor(0.6);
    EXPECT_FLOAT_EQ(board->getScaleX(), f);
    // The label shows the place in the cycle, not a running count: after 3 it returns to 1. The
    // last call therefore builds the second valid row, 2 x 3, which the check on cols relies on.
    const char* expected[] = {"2", "3", "1", "2"};
    for (const char* shown : expected) {
        memory->nextLevel();
        EXPECT_EQ(label("txt"), shown);
    }
    EXPECT_EQ(memory->getLevelCount(), 3);
    // The boards stack up here, as nothing cleared them: the newest is on top.
    EXPECT_EQ(testsupport::allOnStage<MemoryCardLevel>(memory).back()->getLevelData().cols, 3);
}

TEST_F(MemoryCardSceneTest, ThePreviewPlaysUnderTheGamesLockAndTheDrainWaitsForATouch) {
    // The table has no header line; its first line is taken as a level when it parses as one.
    MemoryCardScene* memory = start("2,2,600,1,0\n");
    runFor(kCountDown);
    EXPECT_TRUE(locked(memory));
    runFor(1.9);
    EXPECT_TRUE(locked(memory)) << "preview + 1 s";
    runFor(0.2);
    EXPECT_FALSE(locked(memory));
    runFor(1.0);
    // A full second without the lock costs nothing, as no touch has come yet.
    EXPECT_EQ(energy(*memory), 3000);
    touchBeside();
    runFor(1.0);
    // One second at 600 takes 3000 down to 2400. The tolerance of 20 is two frames at 10 each.
    EXPECT_NEAR(energy(*memory), 2400, 20);
}

// The energy is cut to a whole number after each frame, so small drains cost more than their
// nominal rate: 3000 - 0.5 becomes 2999, and ten such frames reach 2990 instead of 2995.
TEST_F(MemoryCardSceneTest, TheDrainIsTruncatedAndClamped) {
    struct Case {
        const char* table;
        float dt;
        int frames, energy;
    };
    const Case kCases[] = {
        {"2,2,30,0,0", 1.0f / 60, 10, 2990},  // half a unit a frame costs a whole one
        {"2,2,90,0,0", 1.0f / 60, 10, 2980},  // one and a half cost two
        {"2,2,60,0,0", 0.5f, 2, 2940},        // whole amounts are exact
        {"2,2,0,0,0", 1.0f / 60, 600, 3000},  // no drain, no loss
        {"2,2,200000,0,0", 1.0f / 60, 1, 0},  // never below 0
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.table);
        MemoryCardScene* memory = start(c.table);
        // Starting the game directly skips the count-down, and calling update by hand sets the
        // exact frame length and needs no touch to start the drain.
        memory->newGame();
        for (int i = 0; i < c.frames; ++i) memory->update(c.dt);
        EXPECT_EQ(energy(*memory), c.energy);
        EXPECT_EQ(resultShown(), c.energy == 0) << "the game ends on the frame the energy reaches 0";
        // The last case leaves a result popup that still listens for ads. Leaving the stage ends
        // that before the scene goes, as the fixture's TearDown requires.
        memory->leaveMiniGameStage();
        director()->popScene();
        tick();
    }
}

TEST_F(MemoryCardSceneTest, MatchBonusesAboveFullEnergyFallBackToIt) {
    // A drain of 0 leaves the pairs as the one thing that can change the energy.
    MemoryCardScene* memory = start("2,2,0,0,0\n");
    // The extra 1.1 s outlasts the lock, which holds for the preview, here 0, plus 1 s.
    runFor(kCountDown + 1.1);
    matchOnePair(testsupport::findOnStage<MemoryCardLevel>(memory));
    matchOnePair(testsupport::findOnStage<MemoryCardLevel>(memory));
    // The praise and the points of the latest pair: a run of two.
    eng::Node* hint = nullptr;
    eng::Node* plus = nullptr;
    // These nodes are short-lived, so they are looked up before more time runs. Keeping the last
    // child of each name picks the latest pair's if the first pair's are still there.
    for (eng::Node* child : memory->getChildren()) {
        if (child->getName() == "hint_root") hint = child;
        if (child->getName() == "plus_root") plus = child;
    }
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(plus, nullptr);
    EXPECT_FALSE(hint->findByName("hint_icon")->isVisible());
    EXPECT_TRUE(hint->findByName("hint_icon2")->isVisible());
    EXPECT_EQ(hint->findByName<eng::ui::TextAtlas*>("AtlasLabel_1")->getString(), "2");
    EXPECT_EQ(plus->findByName<eng::ui::TextAtlas*>("AtlasLabel_2")->getString(), "200");
    runFor(1.0);
    for (eng::Node* child : memory->getChildren()) EXPECT_NE(child->getName(), "hint_root") << "gone after \"in\"";
    // 3000 + 100 + 200 without the clamp.
    EXPECT_EQ(testsupport::reportedInt(*memory, "memory_score"), 300);
    EXPECT_EQ(energy(*memory), 3000);
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey(ScoreStrategy::kComboKey), 2);
    EXPECT_EQ(label("score"), "300");
}

// The cases build on each other's stored result. In the second, 100 joins the two best stored, 900
// and 700, and so displaces 500 although it is lower.
TEST_F(MemoryCardSceneTest, TheRankingKeepsTheThreeBestOfTheNewScoreAndTheTwoBestStored) {
    struct Case {
        int score;
        std::vector<int> after;
    };
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey("RankScore0", 900);
    store->setIntegerForKey("RankScore1", 500);
    // The third place stored before is never read.
    const Case kCases[] = {{700, {900, 700, 500}}, {100, {900, 700, 100}}, {950, {950, 900, 700}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(MemoryCardScene::storeRanking(c.score), c.after);
        EXPECT_EQ(ranking(), c.after);
        // NewScore holds the latest score even when it is not the best.
        EXPECT_EQ(store->getIntegerForKey("NewScore"), c.score);
    }
    EXPECT_TRUE(store->unflushedKeys().empty());
}

TEST_F(MemoryCardSceneTest, AGameOverPaysAThousandthInCoinsAndDrawsDiamonds) {
    purse()->setGoldValue(0);
    purse()->setDiamondValue(0);
    // The strategy leaves 0 energy, so the first pair ends the game with a score of 6500.
    MemoryCardScene* memory = start("2,2,0,0,0\n", std::make_shared<ScriptedScore>(6500, 0));
    runFor(kCountDown + 1.1);
    // Two draws: 12 wins (2 < 3 in 10), 7 does not.
    plat::Rng::script({12, 7});
    matchOnePair(testsupport::findOnStage<MemoryCardLevel>(memory));
    ASSERT_TRUE(resultShown());
    // Both scripted numbers must be used up, which shows that the payout drew twice.
    EXPECT_EQ(plat::Rng::scriptedLeft(), 0u);
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("NewScore"), 6500);
    EXPECT_EQ(MiniGameBase::getHighestScore(kGameTypeMemoryCard), 6500);
    // 6500 / 1000 is cut to 6 coins.
    EXPECT_EQ(label("number_c"), "/6");
    EXPECT_EQ(label("number_d"), "/1");
    // Touches beside the popup neither start the drain again nor end the game twice.
    for (int i = 0; i < 3; ++i) touchBeside();
    runFor(0.5);
    // A second ending would show here as {6500, 6500, 0}, since the score would then be ranked
    // against its own stored copy.
    EXPECT_EQ(ranking(), (std::vector<int>{6500, 0, 0}));
    ASSERT_TRUE(tap("btn_back"));
    tick();
    EXPECT_EQ(scene(), home_);
    // The purse is read after the button, because the payout is credited when the popup is
    // answered, not when it appears.
    EXPECT_EQ(purse()->getGoldValue(), 6);
    EXPECT_EQ(purse()->getDiamondValue(), 1);
}

TEST_F(MemoryCardSceneTest, AfterTheGameIsOverTheBoardIsDeadAndNoFurtherBoardComes) {
    // Every pair leaves 500, which lasts 50 frames at 10 a frame: the energy runs out after the last
    // pair's board is cleared (0.75 s) and before the drain stops (0.2 s later).
    MemoryCardScene* memory = start("2,2,600,0,0\n", std::make_shared<ScriptedScore>(100, 500));
    runFor(kCountDown + 1.1);
    MemoryCardLevel* board = testsupport::findOnStage<MemoryCardLevel>(memory);
    matchOnePair(board);
    matchOnePair(board);
    ASSERT_FALSE(resultShown());
    // No cards are left, yet the board itself stays on the stage until it is cleared a little
    // later.
    ASSERT_EQ(board->getCardsLeft(), 0);
    runFor(0.6);
    ASSERT_EQ(testsupport::findOnStage<MemoryCardLevel>(memory), nullptr) << "the board was cleared";
    runFor(0.2);
    ASSERT_TRUE(resultShown()) << "the energy ran out before the drain stopped";
    // This gives a next board time to appear if the end of the game had not stopped it.
    runFor(2.0);
    EXPECT_EQ(testsupport::findOnStage<MemoryCardLevel>(memory), nullptr);
    EXPECT_EQ(testsupport::reportedState(*memory, "memory_board"), "1");
    EXPECT_EQ(label("txt"), "1");
    memory->leaveMiniGameStage();
}

TEST_F(MemoryCardSceneTest, TheBoardTakesNoTapsOnceTheGameIsOver) {
    // One frame costs 200000 / 60, about 3333, which is more than the full 3000, so the first
    // drained frame ends the game with the cards still on the board.
    MemoryCardScene* memory = start("4,4,200000,0,0\n");
    runFor(kCountDown + 1.1);
    touchBeside();
    tick();
    ASSERT_TRUE(resultShown());
    MemoryCardLevel* board = testsupport::findOnStage<MemoryCardLevel>(memory);
    // The popup sits at this same highest order, so the board is raised to it and the popup
    // hidden. A tap that is still ignored is then refused by the game, not merely covered.
    board->getParent()->reorderChild(board, 2147483647);
    // Even with the popup's mask out of the way.
    eng::Node* popup = memory->getPopupRoot();
    popup->setVisible(false);
    tapAt(board, board->getCard(0, 0)->getPosition());
    EXPECT_EQ(board->getFirstPick(), nullptr);
    memory->leaveMiniGameStage();
}

TEST_F(MemoryCardSceneTest, PopupAnswers) {
    // popped means the game returns to the scene below, replaced that a new game takes its place.
    struct Case {
        const char* button;
        bool popped, replaced, drains;
    };
    const Case kCases[] = {
        {"btn_play", false, false, true},
        {"btn_replay", false, true, false},
        {"btn_back", true, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.button);
        // The test keeps its own reference, so it can still ask this strategy for its combo after
        // the scene that used it has been replaced.
        auto strategy = std::make_shared<ScoreStrategy>();
        MemoryCardScene* memory = start("2,2,600,0,0\n", strategy);
        eng::Scene* gameScene = scene();
        runFor(kCountDown + 1.1);
        touchBeside();
        runFor(0.5);
        const int before = energy(*memory);
        // The drain must be running already, or the unchanged energy during the pause would prove
        // nothing.
        ASSERT_LT(before, 3000);
        ASSERT_TRUE(tap("btn_suspend"));
        runFor(1.0);
        EXPECT_EQ(energy(*memory), before) << "paused";
        eng::SimpleAudioEngine::getInstance()->clearCalls();
        ASSERT_TRUE(tap(c.button));
        tick();
        runFor(1.0);
        EXPECT_EQ(scene() == home_, c.popped);
        if (c.replaced) {
            ASSERT_NE(scene(), gameScene);
            ASSERT_NE(game(), nullptr);
            // The new game scores with a fresh strategy of its own: its first pair starts a run.
            runFor(kCountDown + 1.1);
            matchOnePair(testsupport::findOnStage<MemoryCardLevel>(game()));
            EXPECT_EQ(testsupport::reportedInt(*game(), "memory_score"), ScoreStrategy::kPointsPerCombo);
            EXPECT_EQ(strategy->getCombo(), 0) << "the old game's strategy scored the new game";
            EXPECT_EQ(ZBAdsManager::getInstance()->delegateCount(), 0u);
            // One pop leads back to home_, which shows that the replay took the old scene's place
            // on the stack instead of being pushed on top of it.
            director()->popScene();
            tick();
        } else if (!c.popped) {
            EXPECT_LT(energy(*memory), before) << "resumed without a touch";
            director()->popScene();
            tick();
        }
        EXPECT_EQ(scene(), home_);
    }
}

TEST_F(MemoryCardSceneTest, ATableWithoutAPlayableRowBuildsNoBoardButThePauseStillLeaves) {
    // The single row has nine cards, which cannot form pairs, so the level list is empty. The
    // energy then stays at 3000, and the pause popup must still work as the way out.
    MemoryCardScene* memory = start("rows,cols,drain\n3,3,10,1,0\n");
    runFor(kCountDown + 3);
    EXPECT_EQ(testsupport::findOnStage<MemoryCardLevel>(memory), nullptr);
    EXPECT_EQ(energy(*memory), 3000);
    ASSERT_TRUE(tap("btn_suspend"));
    runFor(0.5);
    ASSERT_TRUE(tap("btn_back"));
    runFor(0.5);
    EXPECT_EQ(scene(), home_);
}

}  // namespace
