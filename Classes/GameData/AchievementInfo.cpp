#include "GameData/AchievementInfo.h"

bool AchievementInfo::initFromCSV(broloFramework::CSVParse* csv, int rowIndex) {
    if (!csv) return false;
    id = readInt(csv, rowIndex, "id");
    name = readLocalized(csv, rowIndex, "name");
    des = readLocalized(csv, rowIndex, "des");
    coin = readInt(csv, rowIndex, "coin");
    diamond = readInt(csv, rowIndex, "diamond");
    condition = readInt(csv, rowIndex, "condition");
    conditiondes = readText(csv, rowIndex, "conditiondes");
    return true;
}
