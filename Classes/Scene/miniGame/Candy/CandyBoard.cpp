/*
 * Keeps the candies of a matching game as a grid of cells and works out what swaps, removals and
 * refills do to it, without drawing anything. A turn runs from setSwap and swap through
 * removalPass to fill, which closes the gaps and may line up candies for further passes. A pass
 * only reports its blasts, and the cells stay filled until makeHole empties them. Candies are
 * followed by id rather than by cell, since swaps and falls move them. The flags needRemove,
 * ignoreCheck and doubleCheckMode link the steps, telling which candies may still join a line,
 * explode or fire.
 */
#include "Scene/miniGame/Candy/CandyBoard.h"

#include <utility>

#include "eng/Log.h"
#include "eng/Rng.h"

void CandyBoard::reset(int columns, int rows) {
    width_ = columns;
    height_ = rows;
    cells_.assign(static_cast<size_t>(columns * rows), CandyCell());
    clearSwap();
    comboCounter_ = 0;
}

// Picks the kind without looking at the neighbours, so new candies may already form a line;
// finding it is left to removalPass.
int CandyBoard::spawn(int row, int column) {
    const int kind = static_cast<int>(plat::Rng::arc4random() % kKindCount);
    place(row, column, kind, DISPLAY_MODE_NORMAL);
    return kind;
}

void CandyBoard::place(int row, int column, int kind, DisplayMode mode) {
    CandyCell& cell = at(indexOf(row, column));
    // Starting from an empty cell drops the flags and mode of whatever stood here. The fresh id
    // keeps a remembered swap from matching the newcomer.
    cell = CandyCell();
    cell.id = ++nextId_;
    cell.kind = kind;
    // Must follow the kind: a stripe is refused according to it, and a bomb overwrites it.
    if (mode != DISPLAY_MODE_NORMAL) setDisplayMode(indexOf(row, column), mode);
}

void CandyBoard::makeHole(int index) { at(index) = CandyCell(); }

void CandyBoard::setDisplayMode(int index, DisplayMode mode) {
    CandyCell& cell = at(index);
    switch (mode) {
        case DISPLAY_MODE_HORIZONTAL:
        case DISPLAY_MODE_VERTICAL:
            // Bombs match one another, so a line of them can ask for a stripe of kind 10.
            if (!isOrdinaryKind(cell.kind)) return;
            break;
        // The bomb gives up its colour, so it no longer joins lines of the candies it was made
        // from.
        case DISPLAY_MODE_FIVE: cell.kind = kBombKind; break;
        default: break;
    }
    cell.mode = mode;
}

// Remembers ids, not cells, so the pair can still be found after exchange or fill has moved it. A
// negative index stores 0, which find answers with -1.
void CandyBoard::setSwap(int source, int target) {
    sourceId_ = source >= 0 ? cell(source).id : 0;
    targetId_ = target >= 0 ? cell(target).id : 0;
}

int CandyBoard::find(uint64_t id) const {
    if (id == 0) return -1;
    for (int index = 0; index < cellCount(); ++index)
        if (cell(index).id == id) return index;
    return -1;
}

// Each explosion is worth one step more than the last: from a counter of 0, three candies bring 1
// + 2 + 3 = 6 times kPointsPerCombo. Only reset and an accepted swap set the counter back, so the
// blasts of later passes in the same turn go on climbing.
int CandyBoard::scoreExplosion() {
    ++comboCounter_;
    return kPointsPerCombo * comboCounter_;
}

// Candies already marked for removal, or just turned into a special in this pass, break a line
// like a candy of another kind.
bool CandyBoard::canJoinLine(int kind, int other) const {
    const CandyCell& c = cell(other);
    return !c.isHole() && c.kind == kind && !c.needRemove && !c.ignoreCheck;
}

// The start comes first, then the cells on the lower side from near to far, then those on the
// upper side: from column 3 of a row matching in columns 2 to 4 it gives 3, 2, 4. The start itself
// is not tested, so the caller must rule out holes.
std::vector<int> CandyBoard::line(int index, bool horizontal) const {
    std::vector<int> found{index};
    const int row = rowOf(index), column = columnOf(index), kind = cell(index).kind;
    const int dr = horizontal ? 0 : 1, dc = horizontal ? 1 : 0;
    for (int r = row - dr, c = column - dc; onBoard(r, c) && canJoinLine(kind, indexOf(r, c)); r -= dr, c -= dc)
        found.push_back(indexOf(r, c));
    for (int r = row + dr, c = column + dc; onBoard(r, c) && canJoinLine(kind, indexOf(r, c)); r += dr, c += dc)
        found.push_back(indexOf(r, c));
    return found;
}

// The same walk as line without building a list, since removalPass asks it twice for every cell it
// weighs. The two must keep the same rule for joining, or a line would be measured one way and
// collected another.
int CandyBoard::lineLength(int index, bool horizontal) const {
    const int row = rowOf(index), column = columnOf(index), kind = cell(index).kind;
    const int dr = horizontal ? 0 : 1, dc = horizontal ? 1 : 0;
    int length = 1;
    for (int r = row - dr, c = column - dc; onBoard(r, c) && canJoinLine(kind, indexOf(r, c)); r -= dr, c -= dc)
        ++length;
    for (int r = row + dr, c = column + dc; onBoard(r, c) && canJoinLine(kind, indexOf(r, c)); r += dr, c += dc)
        ++length;
    return length;
}

void CandyBoard::exchange(int a, int b) { std::swap(at(a), at(b)); }

CandyBoard::SwapResult CandyBoard::swap() {
    const int source = this->source(), target = this->target();
    if (source < 0 || target < 0) {
        // Without a pair there is no swap direction to follow, so a stripe made next is vertical.
        verticalSwap_ = true;
        return SwapResult::Missing;
    }
    // The trial is made on the board itself because lineLength reads the cells. An accepted swap
    // simply stays, and a rejected one is exchanged back with the combo untouched.
    exchange(source, target);
    // Both now stand in each other's cell.
    const bool accepted = cell(target).isColourBomb() || cell(source).isColourBomb() ||
                          lineLength(target, true) >= kMinLine || lineLength(target, false) >= kMinLine ||
                          lineLength(source, true) >= kMinLine || lineLength(source, false) >= kMinLine;
    if (!accepted) {
        exchange(source, target);
        return SwapResult::Rejected;
    }
    comboCounter_ = 0;
    return SwapResult::Accepted;
}

void CandyBoard::turnIntoSpecial(int index, DisplayMode mode) {
    // Shields the new special from markRemove and from further lines until the next pass clears
    // the flag. The mark is lifted as well, because the candy may have been marked as part of its
    // own line.
    at(index).ignoreCheck = true;
    at(index).needRemove = false;
    setDisplayMode(index, mode);
}

// Merges two lines by id, taking each in the order it has, which need not be sorted. Since the
// crossing candy stays twice, a crossing of 3 and 3 holds five candies but counts six entries, and
// removalPass sizes the new special by that count.
std::vector<int> CandyBoard::mergedByIdentity(const std::vector<int>& line, const std::vector<int>& other) const {
    // Before each entry, the other line's pending entries that sort before it; the crossing candy is
    // thus in the merged line twice.
    std::vector<int> merged;
    auto pending = other.begin();
    for (int entry : line) {
        while (pending != other.end() && cell(*pending).id < cell(entry).id) merged.push_back(*pending++);
        merged.push_back(entry);
    }
    merged.insert(merged.end(), pending, other.end());
    return merged;
}

CandyBoard::Pass CandyBoard::removalPass() {
    Pass pass;
    for (CandyCell& c : cells_) {
        // A special made in the last pass still carries the flag, so this pass counts as a change
        // even when it finds nothing else.
        pass.changed = pass.changed || c.ignoreCheck;
        c.ignoreCheck = false;
    }

    int best = 2;
    std::vector<int> horizontal, vertical;
    const int source = this->source(), target = this->target();
    for (int index = 0; index < cellCount(); ++index) {
        const CandyCell& c = cell(index);
        if (c.isHole() || c.needRemove || c.ignoreCheck) continue;
        if (source >= 0 && target >= 0 && !cell(source).ignoreCheck && !cell(target).ignoreCheck) {
            // A swapped bomb takes its partner's kind instead of a random one, and the partner is
            // among the candies marked. The bomb gets its flag directly, because markRemove would
            // also make it fire at a random kind.
            if (cell(target).isColourBomb() && c.kind == cell(source).kind) {
                markRemove(index);
                at(target).needRemove = true;
                continue;
            }
            if (cell(source).isColourBomb() && c.kind == cell(target).kind) {
                markRemove(index);
                at(source).needRemove = true;
                continue;
            }
        }
        const int h = lineLength(index, true), v = lineLength(index, false);
        // The cell itself counts in both directions: a straight four gives 4 + 1 = 5, a straight
        // five 5 + 1 = 6. Only a strictly larger sum replaces the best, so on a tie the cell
        // scanned first keeps it. One line or crossing is handled per pass, and others wait for
        // the next.
        const int sum = (h >= kMinLine || v >= kMinLine) ? h + v : 0;
        if (sum > best) {
            // Taken now: a swapped bomb's marks later in the scan may break the line.
            best = sum;
            horizontal = line(index, true);
            vertical = line(index, false);
        }
    }
    // Even with no line there may be candies to blow up: those a swapped bomb has just marked, or
    // those left marked by a pass that ended in SpecialWaits.
    if (horizontal.size() < kMinLine && vertical.size() < kMinLine) {
        pass.removal = removeMarked();
        pass.changed = pass.changed || !pass.removal.blasts.empty();
        return pass;
    }
    pass.changed = true;

    // The longer direction is the base, vertical on a tie. The other is merged in only if it is a
    // full line itself, so a four with one matching neighbour beside it stays a four.
    const bool verticalLonger = vertical.size() >= horizontal.size();
    std::vector<int> found = verticalLonger ? vertical : horizontal;
    if (horizontal.size() >= kMinLine && vertical.size() >= kMinLine)
        found = mergedByIdentity(found, verticalLonger ? horizontal : vertical);

    const DisplayMode stripe = verticalSwap_ ? DISPLAY_MODE_VERTICAL : DISPLAY_MODE_HORIZONTAL;
    bool made = false;
    for (int index : found) {
        const uint64_t id = cell(index).id;
        const bool swapped = id == sourceId_ || id == targetId_;
        // Below four entries everything goes. From four on, a swapped candy stays and becomes the
        // special, so the new special appears where the player moved a candy.
        if (!swapped || found.size() < 4) {
            markRemove(index);
            continue;
        }
        if (cell(index).isSpecial()) {
            // The old special fires now; the candy itself stays to become the new one.
            at(index).doubleCheckMode = cell(index).mode;
            markRemove(index);
        }
        made = true;
        const DisplayMode mode = found.size() == 4 ? stripe : DISPLAY_MODE_FIVE;
        turnIntoSpecial(index, mode);
        // With the swap forgotten, later entries of this loop are treated as ordinary ones, so the
        // line yields no second bomb. If the crossing candy comes round again, markRemove leaves
        // it alone because of its ignoreCheck.
        if (mode == DISPLAY_MODE_FIVE) clearSwap();
        pass.made.push_back({index, mode});
    }

    if (!made && found.size() >= 4) {
        const DisplayMode mode = found.size() == 4 ? stripe : DISPLAY_MODE_FIVE;
        // No swapped candy lies in the line, as after a fall, so its last entry becomes the
        // special. The rest are only marked here; they are reported when a later pass reaches
        // removeMarked.
        turnIntoSpecial(found.back(), mode);
        pass.made.push_back({found.back(), mode});
        pass.end = PassEnd::SpecialWaits;
        return pass;
    }
    pass.end = PassEnd::Removed;
    pass.removal = removeMarked();
    return pass;
}

void CandyBoard::sweepLine(int index, bool column) {
    const int count = column ? height_ : width_;
    for (int i = 0; i < count; ++i) {
        const int other = column ? indexOf(i, columnOf(index)) : indexOf(rowOf(index), i);
        // The candy that fires is left out, since its own mark is up to the caller. Specials go
        // through markRemove so that they fire in turn, while plain candies only need the flag.
        if (other == index || cell(other).isHole()) continue;
        if (cell(other).isSpecial()) markRemove(other);
        else at(other).needRemove = true;
    }
}

// Draws one ordinary kind at random and marks every candy of it. Specials of that kind fire as
// well, so one bomb can set off stripes across the board.
void CandyBoard::fireColourBomb(int bomb) {
    const int kind = plat::Rng::randomInt(0, kKindCount - 1);
    for (int index = 0; index < cellCount(); ++index) {
        const CandyCell& c = cell(index);
        if (c.isHole() || index == bomb || c.kind != kind) continue;
        if (c.isSpecial()) {
            markRemove(index);
        } else {
            at(index).needRemove = true;
            eng::log("----------------> i  %d", index);
        }
    }
}

void CandyBoard::markRemove(int index) {
    // A stripe about to be replaced fires in its old direction without being marked. An old bomb
    // passes through to the normal path, fires there and is marked, and turnIntoSpecial then lifts
    // the mark.
    switch (cell(index).doubleCheckMode) {
        case DISPLAY_MODE_VERTICAL: sweepLine(index, true); return;
        case DISPLAY_MODE_HORIZONTAL: sweepLine(index, false); return;
        default: break;
    }
    CandyCell& c = at(index);
    if (c.needRemove || c.ignoreCheck) return;
    // Marked before it sweeps, so chains of specials end.
    c.needRemove = true;
    switch (c.mode) {
        case DISPLAY_MODE_VERTICAL: sweepLine(index, true); break;
        case DISPLAY_MODE_HORIZONTAL: sweepLine(index, false); break;
        case DISPLAY_MODE_FIVE: fireColourBomb(index); break;
        default: break;
    }
}

// Reports and scores the marked candies in index order but empties nothing. Marks stay set, so a
// cell must be emptied before the next call or it would be reported and scored again.
CandyBoard::Removal CandyBoard::removeMarked() {
    Removal removal;
    bool stripeFired = false;
    for (int index = 0; index < cellCount(); ++index) {
        CandyCell& c = at(index);
        if (c.isHole()) continue;
        Blast blast{index, DISPLAY_MODE_NORMAL, false, DISPLAY_MODE_NORMAL, 0};
        if (c.isSpecial() && c.doubleCheckMode != DISPLAY_MODE_NORMAL) {
            // A replaced special is reported once, through this field, even though the candy
            // itself stays; clearing the mode keeps it from firing again.
            blast.oldSpecialFired = c.doubleCheckMode;
            c.doubleCheckMode = DISPLAY_MODE_NORMAL;
        }
        if (c.needRemove) {
            blast.exploded = true;
            blast.mode = c.mode;
            blast.points = scoreExplosion();
            stripeFired = stripeFired || c.mode == DISPLAY_MODE_HORIZONTAL || c.mode == DISPLAY_MODE_VERTICAL;
        }
        if (blast.exploded || blast.oldSpecialFired != DISPLAY_MODE_NORMAL) removal.blasts.push_back(blast);
    }
    bool exploded = false;
    for (const Blast& blast : removal.blasts) exploded = exploded || blast.exploded;
    // Only an exploding stripe makes a removal not plain. One with an exploding colour bomb still
    // counts as plain.
    removal.plain = exploded && !stripeFired;
    return removal;
}

CandyBoard::Fill CandyBoard::fill() {
    Fill fill;
    // Lines formed by falling candies follow no swap, so the stripes they make are vertical.
    verticalSwap_ = true;
    std::vector<int> holesInColumn(static_cast<size_t>(width_), 0);
    for (int column = 0; column < width_; ++column) {
        int holes = 0;
        for (int row = 0; row < height_; ++row) {
            if (cell(indexOf(row, column)).isHole()) {
                ++holes;
                continue;
            }
            if (holes == 0) continue;
            // Row 0 is the bottom, and holes counts the gaps below this candy. With candy, hole,
            // hole, candy from the bottom up, the candy of row 3 falls to row 1, and in a column
            // of height 4 rows 2 and 3 are refilled. The whole cell moves, so id, mode and flags
            // go with the candy.
            std::swap(at(indexOf(row - holes, column)), at(indexOf(row, column)));
            fill.falls.push_back({column, row, row - holes});
        }
        holesInColumn[static_cast<size_t>(column)] = holes;
    }
    for (int column = 0; column < width_; ++column) {
        for (int row = height_ - holesInColumn[static_cast<size_t>(column)]; row < height_; ++row)
            fill.drops.push_back({row, column, spawn(row, column)});
    }
    return fill;
}

// Tries moving each candy one step in all four directions, without touching the board, and looks
// for a line it would complete. Checking only the moved candy is enough, since its partner gets
// the same trial from its own cell. An empty board is not dead, nor is one where a candy has a
// hole beside it.
bool CandyBoard::isDead() const {
    if (cells_.empty()) return false;
    for (const CandyCell& c : cells_)
        if (!c.isHole() && c.isColourBomb()) return false;  // a bomb can always be swapped
    auto joins = [this](int index) {
        const CandyCell& c = cell(index);
        return c.isHole() || c.needRemove || c.ignoreCheck ? -1 : c.kind;
    };
    static constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // left, right, down, up
    for (int index = 0; index < cellCount(); ++index) {
        if (cell(index).isHole()) continue;
        const int kind = cell(index).kind;
        const int row = rowOf(index), column = columnOf(index);
        for (const auto& step : kSteps) {
            const int toRow = row + step[0], toColumn = column + step[1];
            if (!onBoard(toRow, toColumn)) continue;
            const int to = indexOf(toRow, toColumn);
            if (cell(to).isHole()) return false;
            // The candy at `to`, its partner back at `index`: count the lines through `to`.
            auto joinsAt = [&](int r, int c) {
                const int at = indexOf(r, c);
                // Reads the board as if the swap were done: the cell left behind shows the
                // partner. In a row A A B A, moving the last A to column 2 meets A at columns 1
                // and 0 and the B now at column 3, which makes a line of three.
                return (at == index ? joins(to) : joins(at)) == kind;
            };
            int horizontal = 1, vertical = 1;
            for (int c = toColumn - 1; c >= 0 && joinsAt(toRow, c); --c) ++horizontal;
            for (int c = toColumn + 1; c < width_ && joinsAt(toRow, c); ++c) ++horizontal;
            for (int r = toRow - 1; r >= 0 && joinsAt(r, toColumn); --r) ++vertical;
            for (int r = toRow + 1; r < height_ && joinsAt(r, toColumn); ++r) ++vertical;
            if (horizontal >= kMinLine || vertical >= kMinLine) return false;
        }
    }
    eng::log("------------------- dead game -------------------");
    return true;
}

// Gives the special with the lowest index, or -1 when the board has none.
int CandyBoard::firstSpecial() const {
    for (int index = 0; index < cellCount(); ++index)
        if (!cell(index).isHole() && cell(index).isSpecial()) return index;
    return -1;
}
