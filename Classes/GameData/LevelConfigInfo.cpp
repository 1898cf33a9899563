/*
 * Reads one level row; the unlocked items stay texts in cell order, and an empty cell gives an
 * empty list.
 */
#include "GameData/LevelConfigInfo.h"

bool LevelConfigInfo::initFromCSV(broloFramework::CSVParse* csv, int rowIndex) {
    if (!csv) return false;
    level = readInt(csv, rowIndex, "level");
    exp = readInt(csv, rowIndex, "exp");
    coin = readInt(csv, rowIndex, "get_coin");
    diamond = readInt(csv, rowIndex, "get_diamond");
    unlockItems = readTextList(csv, rowIndex, "unlock_item");
    return true;
}
