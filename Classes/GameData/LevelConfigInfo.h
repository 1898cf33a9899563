#pragma once
// One level of the cat: its experience target, level-up reward and the items it unlocks.
#include "GameData/InfoBase.h"

class LevelConfigInfo : public InfoBase {
public:
    bool initFromCSV(broloFramework::CSVParse* table, int row) override;

    INFO_PROPERTY_CAMEL(int, level, Level)
    INFO_PROPERTY_CAMEL(int, exp, Exp)
    INFO_PROPERTY_CAMEL(int, coin, Coin)
    INFO_PROPERTY_CAMEL(int, diamond, Diamond)
    INFO_PROPERTY_CAMEL(std::vector<std::string>, unlockItems, UnlockItems)
};
