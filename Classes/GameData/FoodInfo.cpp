/*
 * Fills one food record from its table row; a numeric column that is missing reads as 0 instead of
 * failing the row.
 */
#include "GameData/FoodInfo.h"

bool FoodInfo::initFromCSV(broloFramework::CSVParse* csv, int rowIndex) {
    if (!csv) return false;
    readIdAndName(csv, rowIndex);
    cost_coin = readInt(csv, rowIndex, "cost_coin");
    cost_diamond = readInt(csv, rowIndex, "cost_diamond");
    video_ads = readBool(csv, rowIndex, "video_ads");
    mood = readInt(csv, rowIndex, "mood");
    hunger = readInt(csv, rowIndex, "hunger");
    cleaness = readInt(csv, rowIndex, "cleaness");
    sleepiness = readInt(csv, rowIndex, "sleepiness");
    unlock_level = readInt(csv, rowIndex, "unlock_level");
    exp = readInt(csv, rowIndex, "exp");
    // FoodInfoManager groups the shop foods under this value, so it decides which shop lists the
    // food.
    shopid = readInt(csv, rowIndex, "unlock_store_id");
    is_cooking_food = readBool(csv, rowIndex, "cooking");
    return true;
}
