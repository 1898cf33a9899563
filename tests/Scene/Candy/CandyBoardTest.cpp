// The board: lines and their scores, specials made by swaps and falls, their firing, the dead board,
// and the layouts whose absence must not stop the game.
#include <gtest/gtest.h>

#include "CandyFixture.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "support/StageQueries.h"

namespace candytest {
namespace {

using Rows = std::vector<std::string>;

// Works on the scene itself: a test lays a board from text, then swaps or calls a pass directly,
// and reads the board back as text. Passes called directly let it look at the marks before the
// candies leave.
class CandyBoardTest : public CandyTest {
protected:
    // The base set-up has to run first, since the scene is built on what it prepares.
    void SetUp() override {
        CandyTest::SetUp();
        makeBoardScene();
        effects();
    }
    // Counts direct children of the scene alone; a node deeper in the tree is not seen.
    size_t childrenNamed(const std::string& name) const {
        size_t n = 0;
        for (eng::Node* child : scene_->getChildren()) n += child->getName() == name ? 1 : 0;
        return n;
    }
};

TEST_F(CandyBoardTest, ALineOfThreeAfterASwapScoresFiftyTimesEachCandysPlace) {
    Rows b = filler();
    // With zeros at columns 0 and 1 of the bottom row, the one above column 2 completes the line
    // by moving down.
    at(b, 0, 0) = '0';
    at(b, 0, 1) = '0';
    at(b, 1, 2) = '0';
    lay(b);
    swap(1, 2, 0, 2);
    // The move is paid when the swap is accepted, before the line has been removed and scored.
    EXPECT_EQ(testsupport::reportedInt(*scene_, "candy_moves"), 9);
    settle(0.3);
    // Read before the long settle, because candies that fall in later may form lines and add to
    // the score.
    EXPECT_EQ(testsupport::reportedInt(*scene_, "candy_score"), 50 + 100 + 150);
    EXPECT_TRUE(played(effects(), "audio/1_star.mp3"));
    // After the cascades have come to rest no cell may be left empty, whatever kinds were drawn.
    settle(5);
    for (int r = 0; r < CandyGameScene::kRows; ++r)
        for (int c = 0; c < CandyGameScene::kColumns; ++c) EXPECT_NE(scene_->candyAt(r, c), nullptr) << r << "," << c;
}

TEST_F(CandyBoardTest, ARejectedSwapGoesBackAndUsesNoMove) {
    const Rows b = diagonal();
    lay(b);
    // Taken before the swap: the sprite has to return to this very point, not just to the right
    // cell.
    const eng::Vec2 where = scene_->candyAt(3, 3)->getPosition();
    swap(3, 3, 3, 4);
    EXPECT_EQ(testsupport::reportedInt(*scene_, "candy_moves"), 10);
    // The cells are already back here, while the sprite gets the following half second to return.
    EXPECT_EQ(board(), b);
    director()->runFor(0.5);
    EXPECT_EQ(scene_->candyAt(3, 3)->getPosition(), where);
}

// Rows count from the bottom, as in at(), and the character uses the notation of the laid boards.
struct Edit {
    int row, column;
    char to;
};

// The board as laid, with the edits applied.
Rows edited(Rows rows, const std::vector<Edit>& edits) {
    // The rows were passed by value, so the caller's board stays as it was and can serve as the
    // base for several expectations.
    for (const Edit& e : edits) CandyTest::at(rows, e.row, e.column) = e.to;
    return rows;
}

// A line across the direction of the swap decides the stripe: a column filled from the side gives
// a horizontal one, a row filled from above a vertical one. A row and a column that meet give a
// bomb.
TEST_F(CandyBoardTest, SwapsIntoLongLinesMakeSpecialsWhereTheSwappedCandyLands) {
    struct Case {
        const char* what;
        std::vector<Edit> zeros;
        int fromRow, fromColumn, toRow, toColumn;
        std::vector<Edit> after;  // on the swapped board, right after the first pass
    };
    // In the first case column 2 has zeros at rows 0, 1 and 3, and the one at row 2, column 3
    // fills the gap. In the last, the zero at column 1 moves to column 2, where it joins columns 3
    // and 4 of its row and rows 1 and 2 of its column.
    const Case cases[] = {
        {"four in a column by a move left: horizontal stripe",
         {{0, 2, '0'}, {1, 2, '0'}, {3, 2, '0'}, {2, 3, '0'}}, 2, 3, 2, 2,
         {{0, 2, 'x'}, {1, 2, 'x'}, {3, 2, 'x'}, {2, 2, 'a'}}},
        {"four in a row by a move down: vertical stripe",
         {{0, 0, '0'}, {0, 1, '0'}, {0, 3, '0'}, {1, 2, '0'}}, 1, 2, 0, 2,
         {{0, 0, 'x'}, {0, 1, 'x'}, {0, 3, 'x'}, {0, 2, 'A'}}},
        {"an L with the swapped candy at its corner: colour bomb",
         {{0, 1, '0'}, {0, 3, '0'}, {0, 4, '0'}, {1, 2, '0'}, {2, 2, '0'}}, 0, 1, 0, 2,
         {{0, 3, 'x'}, {0, 4, 'x'}, {1, 2, 'x'}, {2, 2, 'x'}, {0, 2, '*'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lay(edited(filler(), c.zeros));
        swap(c.fromRow, c.fromColumn, c.toRow, c.toColumn);
        // Captured between the swap and the pass, since the expected marks are given relative to
        // the swapped board.
        const Rows swapped = board();
        scene_->checkAndRemoveChain();
        EXPECT_EQ(board(), edited(swapped, c.after));
        // Lets what the pass started run on before the next case lays its board in the same scene.
        director()->runFor(0.5);
    }
}

// Without a swapped candy there is no landing cell to choose, so the special goes to the last
// entry of the line, here column 5.
TEST_F(CandyBoardTest, AFallenLineOfFiveTurnsItsLastEntryIntoABombAndRemovesTheRestNextPass) {
    Rows b = filler();
    for (int c = 1; c <= 5; ++c) at(b, 0, c) = '0';
    lay(b);
    scene_->checkAndRemoveChain();
    EXPECT_EQ(board().back(), "3xxxx*3");
    EXPECT_TRUE(played(effects(), "audio/3_star.mp3"));
    // The first pass makes the bomb and marks the other four. Their points come with the second
    // pass, as 50 + 100 + 150 + 200 = 500.
    EXPECT_EQ(testsupport::reportedInt(*scene_, "candy_score"), 0);
    scene_->checkAndRemoveChain();
    EXPECT_EQ(testsupport::reportedInt(*scene_, "candy_score"), 50 + 100 + 150 + 200);
    EXPECT_EQ(scene_->candyAt(0, 5)->getDisplayMode(), DISPLAY_MODE_FIVE);
}

TEST_F(CandyBoardTest, TheBiggestLineGroupGoesFirstAndTiesGoInCellOrder) {
    const std::vector<Edit> rowZero = {{0, 0, '0'}, {0, 1, '0'}, {0, 2, '0'}};
    const std::vector<Edit> rowFour = {{4, 2, '1'}, {4, 3, '1'}, {4, 4, '1'}};
    const std::vector<Edit> corner = {{5, 2, '1'}, {6, 2, '1'}};
    struct Case {
        const char* what;
        std::vector<Edit> laid, removed;
    };
    std::vector<Edit> crossing = rowZero;
    crossing.insert(crossing.end(), rowFour.begin(), rowFour.end());
    // Copied before the corner is added: tie keeps two separate lines of three, while crossing
    // turns the upper one into an L of five.
    std::vector<Edit> tie = crossing;
    crossing.insert(crossing.end(), corner.begin(), corner.end());
    // Row 0 comes first in cell order, so it wins the tie. Against the L it has to wait, and its
    // three candies stay unmarked in that pass.
    const Case cases[] = {
        {"equal sums: the first cell wins", tie, {{0, 0, 'x'}, {0, 1, 'x'}, {0, 2, 'x'}}},
        {"a fallen L has the greater sum; its merged line's last entry becomes a bomb", crossing,
         {{4, 2, 'x'}, {4, 3, 'x'}, {4, 4, 'x'}, {5, 2, 'x'}, {6, 2, '*'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rows laid = edited(filler(), c.laid);
        lay(laid);
        scene_->checkAndRemoveChain();
        EXPECT_EQ(board(), edited(laid, c.removed));
        director()->runFor(0.5);
    }
}

TEST_F(CandyBoardTest, SwappingABombRemovesEveryCandyOfThePartnersKindAndFiresItsStripes) {
    // The partner's kind, 2, is otherwise placed at just two spots: a plain candy far away and a
    // stripe, which must fire and take its whole row along.
    Rows b = filler();
    at(b, 3, 3) = '*';
    at(b, 3, 4) = '2';
    at(b, 6, 0) = '2';
    at(b, 1, 5) = 'c';  // a horizontal stripe of kind 2
    lay(b);
    swap(3, 3, 3, 4);
    EXPECT_EQ(testsupport::reportedInt(*scene_, "candy_moves"), 9);
    scene_->checkAndRemoveChain();
    const Rows after = board();
    // The board has 8 rows and the text starts at the top, so row r is after[7 - r]: row 6 is
    // index 1, row 3 is index 4 and row 1 is index 6.
    EXPECT_EQ(after[1][0], 'x');
    EXPECT_EQ(after[4].substr(3, 2), "xx");
    EXPECT_EQ(after[6], "xxxxxxx");
    EXPECT_EQ(after[0], "4343434");
}

// The line at row 2 sets off its horizontal stripe, whose sweep meets the vertical one at column
// 5, and that clears column 5 in turn.
TEST_F(CandyBoardTest, AStripeHitByALineClearsItsRowAndTheStripesItMeets) {
    Rows b = filler();
    at(b, 2, 0) = 'a';
    at(b, 2, 1) = '0';
    at(b, 2, 2) = '0';
    at(b, 2, 5) = 'C';  // a vertical stripe of a kind the filler lacks
    lay(b);
    scene_->checkAndRemoveChain();
    const Rows after = board();
    EXPECT_EQ(after[5], "xxxxxxx");
    for (int r = 0; r < CandyGameScene::kRows; ++r) EXPECT_EQ(after[static_cast<size_t>(r)][5], 'x') << r;
    // One lightning for each of the two stripes that fired.
    EXPECT_EQ(childrenNamed("lighting"), 2u);
}

TEST_F(CandyBoardTest, ABombReachedByASweepRemovesOneDrawnKind) {
    Rows b = filler();
    at(b, 2, 0) = 'a';
    at(b, 2, 1) = '0';
    at(b, 2, 2) = '0';
    at(b, 2, 4) = '*';
    lay(b);
    // Scripted right before the pass, so the bomb's draw is the one that takes this value.
    plat::Rng::script({4});  // the bomb draws kind 4
    scene_->checkAndRemoveChain();
    // Candies taken by the bomb show as 'x', so a '4' left in the text would be one it had missed.
    for (const std::string& row : board())
        for (char k : row) EXPECT_NE(k, '4');
}

// Bombs match each other as a line, and a line of four would normally leave a stripe. There is no
// stripe picture for the bomb kind, so the last one has to keep its mode.
TEST_F(CandyBoardTest, FourBombsInALineLeaveTheLastABombInsteadOfAStripeWithoutAFrame) {
    Rows b = filler();
    for (int c = 0; c < 4; ++c) at(b, 0, c) = '*';
    lay(b);
    plat::Rng::script({0, 0, 0, 0});
    // Cleared just before the pass, so the message looked for below must come from it.
    eng::clearLog();
    scene_->checkAndRemoveChain();
    CandySprite* last = scene_->candyAt(0, 3);
    EXPECT_EQ(last->getDisplayMode(), DISPLAY_MODE_FIVE);
    EXPECT_EQ(last->getImgIndex(), CandySprite::kBombKind);
    EXPECT_TRUE(eng::logContains("stays a colour bomb"));
}

TEST_F(CandyBoardTest, ABoardIsDeadOnlyWhenNoMoveOfAnyCandyMakesALine) {
    const Rows dead = diagonal();
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> fives;
        char special;
        bool dead;
    };
    // With fives at rows 2 and 3 of column 0, one at row 4, column 1 needs a single step left to
    // complete the line. From column 2 it would need two steps, so that board is dead.
    const Case cases[] = {
        {"diagonal kinds", {}, 0, true},
        {"a column-1 candy completes column 0 by moving left", {{2, 0}, {3, 0}, {4, 1}}, 0, false},
        {"the same candy one column too far", {{2, 0}, {3, 0}, {4, 2}}, 0, true},
        {"a row-1 candy completes row 0 by moving down", {{0, 2}, {0, 3}, {1, 4}}, 0, false},
        {"a colour bomb", {}, '*', false},
        {"a hole", {}, '.', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rows b = dead;
        for (auto [r, col] : c.fives) at(b, r, col) = '5';
        if (c.special) at(b, 5, 5) = c.special;
        lay(b);
        EXPECT_EQ(scene_->checkDeadGame(), c.dead);
        // The check tries its moves on the board in play, so each has to be taken back or the
        // player's candies would change places.
        EXPECT_EQ(board(), b) << "the test swaps are undone";
    }
}

// The fill normally waits for the lightning. When that layout cannot load, nothing would end the
// wait, so the pass itself has to ask for the fill.
TEST_F(CandyBoardTest, WithoutTheLightningLayoutTheHolesAreFilledAtOnce) {
    breakLayout("lighting.csb");
    Rows b = filler();
    at(b, 2, 0) = 'a';
    at(b, 2, 1) = '0';
    at(b, 2, 2) = '0';
    lay(b);
    scene_->checkAndRemoveChain();
    // Checked right after the pass, before an update could act on the request.
    EXPECT_TRUE(scene_->isFillNeeded());
    settle(5);
    for (int r = 0; r < CandyGameScene::kRows; ++r)
        for (int c = 0; c < CandyGameScene::kColumns; ++c) EXPECT_NE(scene_->candyAt(r, c), nullptr);
}

TEST_F(CandyBoardTest, ADeadBoardIsReplacedAndPlayGoesOnEvenWithoutTheShufflingLayout) {
    // The shipped layout comes first because the broken one stays in place for the rest of the
    // test.
    for (bool shipped : {true, false}) {
        SCOPED_TRACE(shipped ? "shipped layout" : "layout missing");
        if (!shipped) breakLayout("shuffling.csb");
        const Rows dead = diagonal();
        lay(dead);
        settle(6);
        // The new board must differ from the dead one and also offer a move, or the game would be
        // stuck again at once.
        EXPECT_NE(board(), dead);
        EXPECT_FALSE(scene_->checkDeadGame());
        // If the scene were no longer scheduled for updates, the board would look right but play
        // would have stopped.
        EXPECT_TRUE(director()->getScheduler()->isUpdateScheduled(scene_));
    }
}

}  // namespace
}  // namespace candytest
