// What the candy game shows an observer: the moves, the score, the missions and the board.
#include "Scene/miniGame/Candy/CandyGameScene.h"

namespace {

// The board from the top row down, rows joined by "/": kinds 0 to 5, a to f and A to F for
// horizontal and vertical stripes of those kinds, * a colour bomb, . a hole.
std::string boardText(const CandyGameScene& game) {
    std::string text;
    for (int row = CandyGameScene::kRows - 1; row >= 0; --row) {
        if (!text.empty()) text += "/";
        for (int column = 0; column < CandyGameScene::kColumns; ++column) {
            const CandySprite* candy = game.candyAt(row, column);
            const int kind = candy ? candy->getImgIndex() : 0;
            switch (candy ? candy->getDisplayMode() : DISPLAY_MODE_NORMAL) {
                case DISPLAY_MODE_HORIZONTAL: text += static_cast<char>('a' + kind); break;
                case DISPLAY_MODE_VERTICAL: text += static_cast<char>('A' + kind); break;
                case DISPLAY_MODE_FIVE: text += '*'; break;
                default: text += candy ? static_cast<char>('0' + kind) : '.'; break;
            }
        }
    }
    return text;
}

// A candy that still moves, or three of a kind in a line the game has yet to clear: the board only
// looks settled for the frame before the game notices.
bool boardBusy(const CandyGameScene& game) {
    auto kindAt = [&game](int row, int column) {
        const CandySprite* candy = game.candyAt(row, column);
        return candy && !candy->isColourBomb() ? candy->getImgIndex() : -1;
    };
    for (int row = 0; row < CandyGameScene::kRows; ++row) {
        for (int column = 0; column < CandyGameScene::kColumns; ++column) {
            const CandySprite* candy = game.candyAt(row, column);
            if (candy && candy->getNumberOfRunningActions() > 0) return true;
            const int kind = kindAt(row, column);
            if (kind < 0) continue;
            if (column + 2 < CandyGameScene::kColumns && kindAt(row, column + 1) == kind && kindAt(row, column + 2) == kind)
                return true;
            if (row + 2 < CandyGameScene::kRows && kindAt(row + 1, column) == kind && kindAt(row + 2, column) == kind)
                return true;
        }
    }
    return false;
}

}  // namespace

void CandyGameScene::reportState(StateSink& sink) const {
    sink.field("candy_moves", std::to_string(movesLeft_));
    sink.field("candy_score", std::to_string(score_));
    sink.field("candy_missions", std::to_string(missionCounts_[0]) + "," + std::to_string(missionCounts_[1]) + "," +
                                     std::to_string(missionCounts_[2]));
    sink.field("candy_board", boardText(*this));
    // Settled: nothing falls or flies, no line waits to be cleared, and the board takes a swap (a move is
    // left and no result is shown).
    sink.field("candy_ready", state::flag(movesLeft_ > 0 && !gameOver_ && touchEnabled_ && !animating_ && !fillNeeded_ &&
                                          flightsPending_ == 0 && !boardBusy(*this)));
}
