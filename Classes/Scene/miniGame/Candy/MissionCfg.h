#pragma once
// One level of the candy game: the score of three stars, the moves and three collection missions.
#include <vector>

namespace broloFramework {
class CSVParse;
}

// One mission: collect count candies of a kind, numbered 1 to 6 as the table numbers them.
struct MissonItem {
    int kind = 0;
    int count = 0;
};

class MissionCfg {
public:
    static constexpr int kMissionCount = 3;
    static constexpr int kFirstKind = 1;
    static constexpr int kLastKind = 6;

    // Fills the record from data row index + 1. A cell that does not hold a kind of 1 to 6 and a count
    // is logged and reads as a mission of 0, which counts as done.
    bool initFromCSV(broloFramework::CSVParse* table, int index);

    virtual int getLevel() const { return level_; }
    // A copy: callers may change it freely.
    virtual std::vector<MissonItem> getMissions() const { return missions_; }
    virtual int getThreeStarsScore() const { return threeStarsScore_; }
    virtual int getMoves() const { return moves_; }

private:
    int level_ = 0;
    std::vector<MissonItem> missions_;
    int threeStarsScore_ = 0;
    int moves_ = 0;
};
