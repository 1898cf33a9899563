#pragma once
// One level of one achievement; the id is the achievement type times 100 plus the level.
#include "GameData/InfoBase.h"

class AchievementInfo : public InfoBase {
public:
    bool initFromCSV(broloFramework::CSVParse* table, int row) override;

    INFO_PROPERTY(int, id)
    INFO_PROPERTY(std::string, name)
    INFO_PROPERTY(std::string, des)
    INFO_PROPERTY(int, coin)
    INFO_PROPERTY(int, diamond)
    INFO_PROPERTY(int, condition)
    INFO_PROPERTY(std::string, conditiondes)
};
