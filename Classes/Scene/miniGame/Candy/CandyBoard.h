#pragma once
// The rules of the candy board over plain cells: kinds, specials, marks and holes. Each operation
// changes the cells and returns what it did, in the order it did it, so the scene can animate and
// sound a pass exactly as the rules ran it. New kinds and a colour bomb's kind come from the engine's
// random seam, drawn in rule order.
#include <cstddef>
#include <cstdint>
#include <vector>

enum DisplayMode {
    DISPLAY_MODE_NORMAL = 0,
    DISPLAY_MODE_HORIZONTAL = 1,  // fires its whole row
    DISPLAY_MODE_VERTICAL = 2,    // fires its whole column
    DISPLAY_MODE_FIVE = 3,        // colour bomb: fires every candy of one kind
};

struct CandyCell {
    // 0 is a hole. Otherwise the candy's creation order: the fixed identity order in which crossing
    // lines merge, and how the swapped pair is followed as it moves.
    uint64_t id = 0;
    int kind = 0;  // 0 to 5, or CandyBoard::kBombKind
    DisplayMode mode = DISPLAY_MODE_NORMAL;
    // The special a swapped candy had when it was turned into a new one; fired once by the next removal.
    DisplayMode doubleCheckMode = DISPLAY_MODE_NORMAL;
    bool needRemove = false;
    bool ignoreCheck = false;  // left out of lines until the next pass

    bool isHole() const { return id == 0; }
    bool isSpecial() const { return mode != DISPLAY_MODE_NORMAL; }
    bool isColourBomb() const { return mode == DISPLAY_MODE_FIVE; }
};

class CandyBoard {
public:
    static constexpr int kKindCount = 6;
    // A colour bomb's kind: equal to no ordinary kind.
    static constexpr int kBombKind = 10;
    static constexpr int kMinLine = 3;
    static constexpr int kPointsPerCombo = 50;  // the n-th candy since the swap is worth 50 n

    static bool isOrdinaryKind(int kind) { return kind >= 0 && kind < kKindCount; }

    enum class SwapResult { Missing, Accepted, Rejected };

    // A special made by a pass, with the mode asked for (a bomb asked to become a stripe stays a bomb).
    struct Made {
        int index;
        DisplayMode mode;
    };
    // One cell of a removal, in cell order: the old special of a re-made candy fires first, then the
    // marked candy fires its own special and explodes.
    struct Blast {
        int index;
        DisplayMode oldSpecialFired;  // normal when none
        bool exploded;
        DisplayMode mode;  // what the exploded candy was
        int points;
    };
    struct Removal {
        std::vector<Blast> blasts;
        // Something exploded and no stripe fired: the holes are to be filled at once (a stripe's
        // lightning asks for the fill when it ends).
        bool plain = false;
    };
    enum class PassEnd {
        NoLine,        // only what a swapped bomb marked was removed
        SpecialWaits,  // a fallen line of four or more left its special; its marks wait for the next pass
        Removed,
    };
    struct Pass {
        std::vector<Made> made;
        PassEnd end = PassEnd::NoLine;
        Removal removal;  // empty when a special waits
        // False for a board at rest: nothing made, removed or let back into lines.
        bool changed = false;
    };
    struct Fall {
        int column, fromRow, toRow;
    };
    struct NewCandy {
        int row, column, kind;
    };
    struct Fill {
        std::vector<Fall> falls;     // column by column, bottom up
        std::vector<NewCandy> drops;  // column by column, bottom up, in the order their kinds were drawn
    };

    // An empty board (all holes) of that size; the swap and the combo counter are cleared.
    void reset(int columns, int rows);
    int width() const { return width_; }
    int height() const { return height_; }
    int indexOf(int row, int column) const { return row * width_ + column; }
    int rowOf(int index) const { return index / width_; }
    int columnOf(int index) const { return index % width_; }
    bool onBoard(int row, int column) const { return row >= 0 && row < height_ && column >= 0 && column < width_; }
    int cellCount() const { return static_cast<int>(cells_.size()); }
    const CandyCell& cell(int index) const { return cells_[static_cast<size_t>(index)]; }

    // A new candy of a drawn kind in the cell; returns the kind.
    int spawn(int row, int column);
    // A candy of that kind and mode in the cell, replacing what was there.
    void place(int row, int column, int kind, DisplayMode mode);
    void makeHole(int index);
    void setNeedRemove(int index, bool needRemove) { cells_[static_cast<size_t>(index)].needRemove = needRemove; }
    // As the candy's own mode change: a stripe keeps an ordinary kind, a bomb takes kBombKind.
    void setDisplayMode(int index, DisplayMode mode);

    // The swapped pair, by cell (-1 for none); followed as the candies move, forgotten once they leave.
    void setSwap(int source, int target);
    // Up or down: a line of four it makes becomes a vertical stripe.
    void setVerticalSwap(bool vertical) { verticalSwap_ = vertical; }
    void clearSwap() { sourceId_ = targetId_ = 0; }
    int source() const { return find(sourceId_); }
    int target() const { return find(targetId_); }
    bool isVerticalSwap() const { return verticalSwap_; }

    int comboCounter() const { return comboCounter_; }
    void resetCombo() { comboCounter_ = 0; }
    // The next candy exploded since the swap: counts it and returns its points.
    int scoreExplosion();

    // The line through a candy, as the pass collects it: the candy, then its neighbours towards 0 from
    // near to far, then away from 0.
    std::vector<int> line(int index, bool horizontal) const;
    int lineLength(int index, bool horizontal) const;

    // Exchanges the pair; kept when a line or a bomb takes it, undone otherwise. A missing candy (a drag
    // past the edge) changes nothing but the stripe direction.
    SwapResult swap();
    // One removal pass: the biggest group of lines, specials made from it, the marks fired and removed.
    Pass removalPass();
    // Marks a candy and fires its special.
    void markRemove(int index);
    // Explodes every marked candy; the cells stay until the scene lets them go (makeHole).
    Removal removeMarked();
    // Candies fall into the holes, new ones drop into the top cells.
    Fill fill();
    // No swap can make a line (and no bomb or hole offers one).
    bool isDead() const;
    // The first special in cell order, or -1.
    int firstSpecial() const;

private:
    CandyCell& at(int index) { return cells_[static_cast<size_t>(index)]; }
    int find(uint64_t id) const;
    bool canJoinLine(int kind, int other) const;
    void exchange(int a, int b);
    void turnIntoSpecial(int index, DisplayMode mode);
    void sweepLine(int index, bool column);
    void fireColourBomb(int index);
    std::vector<int> mergedByIdentity(const std::vector<int>& line, const std::vector<int>& other) const;

    std::vector<CandyCell> cells_;
    int width_ = 0;
    int height_ = 0;
    uint64_t nextId_ = 0;
    uint64_t sourceId_ = 0;
    uint64_t targetId_ = 0;
    bool verticalSwap_ = true;
    int comboCounter_ = 0;
};
