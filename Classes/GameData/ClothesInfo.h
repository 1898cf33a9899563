#pragma once
// One clothes item of a dress part (its type); the part "skin" holds the cat's looks.
// Its experience bonus is whole: a cell of 0.5 reads 0.
#include "GameData/PricedItemInfo.h"

class ClothesInfo : public PricedItemInfo<int> {};
