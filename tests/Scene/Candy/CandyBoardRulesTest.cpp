// The board's rules over plain cells, on boards smaller than the game's: what a pass makes and
// removes and in which order, the points, the swap, the fill and its draws, the dead board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scene/miniGame/Candy/CandyBoard.h"
#include "eng/Rng.h"
#include "support/EngineFixture.h"

namespace candytest {
namespace {

using Rows = std::vector<std::string>;

// Rows from the top down, as CandyFixture writes them: '0'-'5' plain kinds, 'a'-'f' horizontal and
// 'A'-'F' vertical stripes of kinds 0-5, '*' a colour bomb, '.' a hole; 'x' shows a marked candy.
// Candies are laid in cell order, so their identities follow the cells as on a board just filled.
CandyBoard laid(const Rows& rows) {
    CandyBoard board;
    // The width comes from the first row, so there has to be at least one row and all of them need
    // the same length.
    const int height = static_cast<int>(rows.size()), width = static_cast<int>(rows[0].size());
    board.reset(width, height);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            // The text is read from the top, but board row 0 is the bottom one. On a board 4 high,
            // row 0 is therefore rows[3].
            const char k = rows[static_cast<size_t>(height - 1 - r)][static_cast<size_t>(c)];
            if (k >= '0' && k <= '5') board.place(r, c, k - '0', DISPLAY_MODE_NORMAL);
            if (k >= 'a' && k <= 'f') board.place(r, c, k - 'a', DISPLAY_MODE_HORIZONTAL);
            if (k >= 'A' && k <= 'F') board.place(r, c, k - 'A', DISPLAY_MODE_VERTICAL);
            // The mode alone makes a candy a bomb here; the kind passed with it is just a filler
            // value.
            if (k == '*') board.place(r, c, 0, DISPLAY_MODE_FIVE);
        }
    }
    return board;
}

// The reverse of laid(), so a board can be compared with the text it came from. A mark is tested
// before the mode, which means a marked stripe shows as 'x' and its direction is lost in the text.
Rows shown(const CandyBoard& board) {
    Rows rows;
    for (int r = board.height() - 1; r >= 0; --r) {
        std::string line;
        for (int c = 0; c < board.width(); ++c) {
            const CandyCell& cell = board.cell(board.indexOf(r, c));
            if (cell.isHole()) line += '.';
            else if (cell.needRemove) line += 'x';
            else if (cell.mode == DISPLAY_MODE_HORIZONTAL) line += static_cast<char>('a' + cell.kind);
            else if (cell.mode == DISPLAY_MODE_VERTICAL) line += static_cast<char>('A' + cell.kind);
            else if (cell.mode == DISPLAY_MODE_FIVE) line += '*';
            else line += static_cast<char>('0' + cell.kind);
        }
        rows.push_back(line);
    }
    return rows;
}

// Row, then column, without a separator: "20" is row 2, column 0. This stays unambiguous while
// both are below ten.
std::string cellName(const CandyBoard& board, int index) {
    return std::to_string(board.rowOf(index)) + std::to_string(board.columnOf(index));
}

const char* modeName(DisplayMode mode) {
    switch (mode) {
        case DISPLAY_MODE_HORIZONTAL: return "H";
        case DISPLAY_MODE_VERTICAL: return "V";
        case DISPLAY_MODE_FIVE: return "*";
        default: return "";
    }
}

// "02V": the candy at row 0, column 2 became a vertical stripe.
std::string madeText(const CandyBoard& board, const CandyBoard::Pass& pass) {
    std::string text;
    for (const CandyBoard::Made& made : pass.made)
        text += (text.empty() ? "" : " ") + cellName(board, made.index) + modeName(made.mode);
    return text;
}

// One word a cell, in cell order: "02H" exploded firing a horizontal stripe, "02+H~" fired its old
// horizontal stripe and stays.
std::string blastsText(const CandyBoard& board, const CandyBoard::Removal& removal) {
    std::string text;
    for (const CandyBoard::Blast& blast : removal.blasts) {
        text += (text.empty() ? "" : " ") + cellName(board, blast.index);
        // The old stripe goes before the final sign because it fires first. A cell that explodes
        // ends in its own mode, which is empty for a plain candy, and one that stays ends in "~".
        if (blast.oldSpecialFired != DISPLAY_MODE_NORMAL) text += std::string("+") + modeName(blast.oldSpecialFired);
        text += blast.exploded ? modeName(blast.mode) : "~";
    }
    return text;
}

// Kinds 3 to 5 along the diagonals, 5 wide and 4 high: no line, and no swap makes one.
const Rows kDiagonal = {"34534", "53453", "45345", "34534"};

// Adds nothing to the engine fixture: CandyBoard is a plain value, and each case lays its own, so
// no state passes from one case to the next.
class CandyBoardRulesTest : public testsupport::EngineTest {};

// Each case runs a single removalPass() and compares everything it reports: the marks, the end,
// the specials made, the blasts in their order, and the two flags.
TEST_F(CandyBoardRulesTest, APassMakesAndRemovesOneGroupAndSaysWhatInTheOrderItHappened) {
    using End = CandyBoard::PassEnd;
    struct Case {
        const char* what;
        Rows before;
        // A cell index is row * width + column. On these boards, 5 wide, 7 is row 1, column 2, and
        // 2 is the cell right below it.
        int swapFrom, swapTo;  // cells, -1 for no swap
        bool vertical;
        Rows after;
        End end;
        std::string made, blasts;
        bool plain;
    };
    // In the first swap case the '0' at cell 7 moves down into "00504" and completes 00, 01, 02
    // and 03. In the stripe case the sweep reaches 04 through its row, then column 4 through the
    // vertical stripe there, so 14, 24 and 34 come last. The bomb case ends in NoLine although
    // candies go, so the end does not tell whether something was removed.
    const Case cases[] = {
        {"no line", kDiagonal, -1, -1, true, kDiagonal, End::NoLine, "", "", false},
        {"three in a row", {"34534", "53453", "45345", "00034"}, -1, -1, true,
         {"34534", "53453", "45345", "xxx34"}, End::Removed, "", "00 01 02", true},
        {"a swap down into four in a row: a vertical stripe where the swapped candy lands",
         {"34534", "53453", "45045", "00504"}, 7, 2, true,
         {"34534", "53453", "45545", "xxAx4"}, End::Removed, "02V", "00 01 03", true},
        {"a swapped stripe made into a new one fires its old stripe first and stays",
         {"34534", "53453", "45a45", "00504"}, 7, 2, true,
         {"34534", "53453", "45545", "xxAxx"}, End::Removed, "02V", "00 01 02+H~ 03 04", true},
        {"a fallen line of four: its last entry becomes the stripe, the marks wait for the next pass",
         {"34534", "53453", "45345", "00004"}, -1, -1, true,
         {"34534", "53453", "45345", "xxxA4"}, End::SpecialWaits, "03V", "", false},
        {"a fallen L: the merged line ends at the top of the column, which becomes a bomb",
         {"34534", "03453", "05345", "00034"}, -1, -1, true,
         {"34534", "*3453", "x5345", "xxx34"}, End::SpecialWaits, "20*", "", false},
        {"a stripe in a line clears its row, and the vertical stripe there its column; no fill at once",
         {"34534", "53453", "45345", "00a3D"}, -1, -1, true,
         {"3453x", "5345x", "4534x", "xxxxx"}, End::Removed, "", "00 01 02H 03 04V 14 24 34", false},
        {"a swapped bomb takes every candy of its partner's kind, without a line",
         {"34534", "53453", "45*45", "34534"}, 7, 8, false,
         {"3x53x", "53x53", "x5xx5", "3x53x"}, End::NoLine, "", "01 04 10 12 13* 22 31 34", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CandyBoard board = laid(c.before);
        // The direction of the swap decides the direction of a stripe made from a line of four, so
        // it has to be set before the pass.
        board.setVerticalSwap(c.vertical);
        if (c.swapFrom >= 0) {
            board.setSwap(c.swapFrom, c.swapTo);
            // The pass reads the cells of the swap, so a rejected swap would make the rest of the
            // case meaningless.
            ASSERT_EQ(board.swap(), CandyBoard::SwapResult::Accepted);
        }
        const CandyBoard::Pass pass = board.removalPass();
        // Removed candies show as 'x' and not as holes: the pass marks them, and emptying the
        // cells is left to the caller.
        EXPECT_EQ(shown(board), c.after);
        EXPECT_EQ(pass.end, c.end);
        EXPECT_EQ(madeText(board, pass), c.made);
        EXPECT_EQ(blastsText(board, pass.removal), c.blasts);
        EXPECT_EQ(pass.removal.plain, c.plain);
        EXPECT_EQ(pass.changed, c.after != c.before) << "a board at rest reports no change";
    }
}

TEST_F(CandyBoardRulesTest, EachCandyExplodedSinceTheSwapIsWorthFiftyMoreAndTheCellsStayUntilLetGo) {
    CandyBoard board = laid({"34534", "53453", "45345", "00034"});
    // Raises the counter to 1, so the next candy is the second since the swap and earns 100
    // instead of 50.
    board.scoreExplosion();  // one candy of an earlier cascade
    const CandyBoard::Removal first = board.removalPass().removal;
    std::vector<int> points;
    for (const CandyBoard::Blast& blast : first.blasts) points.push_back(blast.points);
    EXPECT_EQ(points, (std::vector<int>{100, 150, 200}));
    // One earlier candy and the three of this line.
    EXPECT_EQ(board.comboCounter(), 4);
    // Marked cells are still candies: a second removal would count them again.
    EXPECT_EQ(board.removeMarked().blasts.size(), 3u);
    // Emptying a cell also ends its mark, which is why the removal afterwards finds nothing.
    for (const CandyBoard::Blast& blast : first.blasts) board.makeHole(blast.index);
    EXPECT_EQ(shown(board).back(), "...34");
    EXPECT_TRUE(board.removeMarked().blasts.empty());
}

TEST_F(CandyBoardRulesTest, ASwapIsKeptOnlyForALineOrABombAndFollowsItsCandiesUntilTheyLeave) {
    using Result = CandyBoard::SwapResult;
    struct Case {
        const char* what;
        Rows before;
        int from, to;
        Result result;
        Rows after;
    };
    const Case cases[] = {
        {"no partner past the edge", kDiagonal, 2, -1, Result::Missing, kDiagonal},
        {"no line: undone", kDiagonal, 7, 8, Result::Rejected, kDiagonal},
        {"a line", {"34534", "53453", "45045", "00534"}, 7, 2, Result::Accepted, {"34534", "53453", "45545", "00034"}},
        {"a bomb without a line", {"34534", "53453", "45*45", "34534"}, 7, 8, Result::Accepted,
         {"34534", "53453", "454*5", "34534"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CandyBoard board = laid(c.before);
        // Puts the counter at 1, so that a reset can be told from a counter left alone: an
        // accepted swap brings it to 0, the other two results keep 1.
        board.scoreExplosion();
        // Starts from false so that the change to vertical made for a missing partner can be seen.
        // It has to precede setSwap(), or it could overwrite that change.
        board.setVerticalSwap(false);
        board.setSwap(c.from, c.to);
        EXPECT_EQ(board.swap(), c.result);
        EXPECT_EQ(shown(board), c.after);
        EXPECT_EQ(board.comboCounter(), c.result == Result::Accepted ? 0 : 1);
        EXPECT_EQ(board.isVerticalSwap(), c.result == Result::Missing) << "a missing partner counts as vertical";
        if (c.result != Result::Accepted) continue;
        // The source follows the candy, not the cell it started from. After a swap from 7 to 2 the
        // moved candy is at 2 and its partner at 7.
        EXPECT_EQ(board.source(), c.to);
        EXPECT_EQ(board.target(), c.from);
        // Clearing one of the two cells forgets that candy alone; the partner is still tracked.
        board.makeHole(c.to);
        EXPECT_EQ(board.source(), -1);
        EXPECT_EQ(board.target(), c.from);
    }
}

// The order of the draws is part of the rule: with the same random numbers, another order of cells
// would give another board.
TEST_F(CandyBoardRulesTest, AFillDropsEachColumnThenDrawsTheNewKindsColumnByColumnFromTheBottom) {
    CandyBoard board = laid({"1.2", ".3.", "4.5"});
    // Starts from false, so that the true expected at the end must come from fill().
    board.setVerticalSwap(false);
    // A draw of 6 gives kind 0 and 9 gives kind 3. The board has four holes, and each takes one
    // draw.
    plat::Rng::script({6, 7, 8, 9});  // kinds 0 to 3
    const CandyBoard::Fill fill = board.fill();
    std::string falls, drops;
    for (const CandyBoard::Fall& f : fill.falls)
        falls += std::to_string(f.column) + ":" + std::to_string(f.fromRow) + ">" + std::to_string(f.toRow) + " ";
    for (const CandyBoard::NewCandy& d : fill.drops)
        drops += std::to_string(d.row) + std::to_string(d.column) + "=" + std::to_string(d.kind) + " ";
    // Read as column:from>to. In column 0 the '4' already lies at the bottom, so just the '1'
    // moves, from row 2 to row 1.
    EXPECT_EQ(falls, "0:2>1 1:1>0 2:2>1 ");
    // Read as row, column and kind. Column 1 keeps one candy, at row 0, so rows 1 and 2 are drawn
    // there before column 2 gets its turn.
    EXPECT_EQ(drops, "20=0 11=1 21=2 22=3 ");
    EXPECT_EQ(shown(board), (Rows{"023", "112", "435"}));
    EXPECT_EQ(plat::Rng::scriptedLeft(), 0u);
    EXPECT_TRUE(board.isVerticalSwap()) << "a line made by falling is a vertical stripe";
}

TEST_F(CandyBoardRulesTest, ABoardIsDeadWhenNoMoveLinesUpThreeWithCandiesThatCanJoin) {
    struct Case {
        const char* what;
        Rows board;
        int marked;  // a cell marked to be removed, or -1
        bool dead;
    };
    // In the second case the '0' at row 1, column 2 moves right under the two at rows 2 and 3 of
    // column 3. Cell 13 is one of those two (2 * 5 + 3), so marking it takes the move away. A hole
    // or a bomb keeps the board alive even though no line can be made.
    const Case cases[] = {
        {"diagonal kinds", kDiagonal, -1, true},
        {"moving (1, 2) right lines up column 3", {"34504", "53403", "45045", "34534"}, -1, false},
        {"the same, one of the line marked", {"34504", "53403", "45045", "34534"}, 13, true},
        {"a hole", {"34534", "53.53", "45345", "34534"}, -1, false},
        {"a bomb", {"34534", "53453", "45*45", "34534"}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CandyBoard board = laid(c.board);
        if (c.marked >= 0) board.setNeedRemove(c.marked, true);
        EXPECT_EQ(board.isDead(), c.dead);
    }
}

}  // namespace
}  // namespace candytest
