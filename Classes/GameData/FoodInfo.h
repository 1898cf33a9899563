#pragma once
// One food of the shops, or a dish made by cooking.
#include "GameData/InfoBase.h"

class FoodInfo : public LevelUnlockBaseInfo {
public:
    bool initFromCSV(broloFramework::CSVParse* table, int row) override;

    INFO_PROPERTY(int, cost_coin)
    INFO_PROPERTY(int, cost_diamond)
    INFO_PROPERTY(bool, video_ads)
    INFO_PROPERTY(int, mood)
    INFO_PROPERTY(int, hunger)
    INFO_PROPERTY(int, cleaness)
    INFO_PROPERTY(int, sleepiness)
    INFO_PROPERTY(int, unlock_level)
    INFO_PROPERTY(int, exp)
    INFO_PROPERTY(int, shopid)
    INFO_PROPERTY(bool, is_cooking_food)
};
