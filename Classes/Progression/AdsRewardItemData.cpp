/*
 * Fills the item from one table row by column name; the result is false only for a null table,
 * whatever the cells hold.
 */
#include "Progression/AdsRewardItemData.h"

bool AdsRewardItemData::initFromCSV(broloFramework::CSVParse* csv, int rowIndex) {
    if (!csv) return false;
    name = readText(csv, rowIndex, "name");
    namecn = readText(csv, rowIndex, "namecn");
    description = readText(csv, rowIndex, "description");
    target = readInt(csv, rowIndex, "target");
    referenceIapID = readText(csv, rowIndex, "referenceIapID");
    rewardcount = readInt(csv, rowIndex, "rewardcount");
    return true;
}
