/*
 * Reads one sickness row as a name and three lists, whose lengths are not compared here; a
 * sickness has no lock.
 */
#include "GameData/SicknessInfo.h"

bool SicknessInfo::initFromCSV(broloFramework::CSVParse* csv, int rowIndex) {
    if (!csv) return false;
    name = readText(csv, rowIndex, "name");
    stepType = readTextList(csv, rowIndex, "stepType");
    resource = readTextList(csv, rowIndex, "resource");
    responseBone = readTextList(csv, rowIndex, "responseBone");
    return true;
}

bool SicknessInfo::isUnlock() { return true; }

void SicknessInfo::unlock() {}
