#pragma once
// What a food, a piece of clothing or a cat look costs, shown and charged alike.
#include "GameData/VirtualCurrencyManager.h"

struct Price {
    CurrencyType currency;
    int amount;
};

// One currency: diamonds when the item has no coin cost, else coins. The amount adds both costs, so the
// catalogue's 0 in the other currency adds nothing.
inline Price priceOf(int costCoin, int costDiamond) {
    return {costCoin < 1 ? kCurrencyDiamond : kCurrencyGold, costCoin + costDiamond};
}
