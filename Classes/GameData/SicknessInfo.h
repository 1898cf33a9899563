#pragma once
// One sickness and its cure: cure step n uses element n - 1 of each list.
#include "GameData/InfoBase.h"

class SicknessInfo : public InfoBase {
public:
    bool initFromCSV(broloFramework::CSVParse* table, int row) override;
    bool isUnlock() override;
    void unlock() override;

    INFO_PROPERTY(std::string, name)
    INFO_PROPERTY(std::vector<std::string>, stepType)
    INFO_PROPERTY(std::vector<std::string>, resource)
    INFO_PROPERTY(std::vector<std::string>, responseBone)
};
