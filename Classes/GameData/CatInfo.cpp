#include "GameData/CatInfo.h"

#include "GameData/CatLevel.h"

bool CatInfo::initFromCSV(broloFramework::CSVParse* csv, int rowIndex) {
    if (!csv) return false;
    id = readInt(csv, rowIndex, "id");
    name = readLocalized(csv, rowIndex, "name");
    description = readLocalized(csv, rowIndex, "description");
    unlock_level = readInt(csv, rowIndex, "unlock_level");
    cost_coin = readInt(csv, rowIndex, "cost_coin");
    cost_diamond = readInt(csv, rowIndex, "cost_diamond");
    exp = readFloat(csv, rowIndex, "exp");
    isFree = computeIsFree(cost_coin, cost_diamond);
    return true;
}

bool CatInfo::isUnlock() {
    if (isFree && unlock_level <= 0) return true;
    if (unlock_level > 0 && catLevel::current() >= unlock_level) return true;
    return isUnlockedFlagSet(id);
}

void CatInfo::unlock() { setUnlockedFlag(id); }
