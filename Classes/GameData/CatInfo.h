#pragma once
// One selectable look (skin) of the cat.
#include "GameData/InfoBase.h"

class CatInfo : public InfoBase {
public:
    bool initFromCSV(broloFramework::CSVParse* table, int row) override;
    // Free without a level, or the cat's level reached, or the stored flag.
    bool isUnlock() override;
    void unlock() override;

    INFO_PROPERTY(int, id)
    INFO_PROPERTY(std::string, name)
    INFO_PROPERTY(std::string, description)
    INFO_PROPERTY(int, unlock_level)
    INFO_PROPERTY(int, cost_coin)
    INFO_PROPERTY(int, cost_diamond)
    INFO_PROPERTY(float, exp)
    INFO_PROPERTY(bool, isFree)
};
