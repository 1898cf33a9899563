/*
 * Fills a diary page from one table row and keeps its unlock flag stored under its id.
 */
#include "Journal/DiaryInfo.h"

bool DiaryInfo::initFromCSV(broloFramework::CSVParse* csv, int rowIndex) {
    if (!csv) return false;
    id = readInt(csv, rowIndex, "id");
    unlock_day = readInt(csv, rowIndex, "unlock_day");
    return true;
}

bool DiaryInfo::isUnlock() { return isUnlockedFlagSet(id); }

void DiaryInfo::unlock() { setUnlockedFlag(id); }
