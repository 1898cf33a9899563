/*
 * Reads the columns shared by items that are bought once, and answers whether such an item is
 * owned. Ownership is either a total price of at most 0 or the flag stored under the item's id.
 */
#pragma once
// The shop items bought once and then kept: decorations and clothes. Free ones need no stored flag.
#include <type_traits>

#include "GameData/InfoBase.h"

// Exp is the type of the experience value and also picks the reader: a floating-point type keeps
// fractions, others go through readInt.
template <class Exp>
class PricedItemInfo : public LevelUnlockBaseInfo {
public:
    bool initFromCSV(broloFramework::CSVParse* csv, int rowIndex) override {
        if (!csv) return false;
        readIdAndName(csv, rowIndex);
        cost_coin = readInt(csv, rowIndex, "cost_coin");
        cost_diamond = readInt(csv, rowIndex, "cost_diamond");
        if constexpr (std::is_floating_point_v<Exp>) {
            exp = readFloat(csv, rowIndex, "exp");
        } else {
            exp = readInt(csv, rowIndex, "exp");
        }
        unlock_level = readInt(csv, rowIndex, "unlock_level");
        type = readText(csv, rowIndex, "type");
        // Worked out once from the costs just read; a later set_cost_coin or set_cost_diamond does
        // not change it.
        isFree = computeIsFree(cost_coin, cost_diamond);
        return true;
    }
    bool isUnlock() override { return isFree || isUnlockedFlagSet(id); }
    void unlock() override { setUnlockedFlag(id); }

    INFO_PROPERTY(int, cost_coin)
    INFO_PROPERTY(int, cost_diamond)
    INFO_PROPERTY(Exp, exp)
    INFO_PROPERTY(int, unlock_level)
    INFO_PROPERTY(std::string, type)
    INFO_PROPERTY(bool, isFree)

protected:
    PricedItemInfo() = default;
};
