/*
 * Fills one task from its row and starts it unfinished with no progress, so loading a record again
 * discards its running state.
 */
#include "GameData/TaskInfo.h"

bool TaskInfo::initFromCSV(broloFramework::CSVParse* csv, int rowIndex) {
    if (!csv) return false;
    id = readInt(csv, rowIndex, "id");
    description = readLocalized(csv, rowIndex, "description");
    name = readText(csv, rowIndex, "name");
    currentOperateCount = 0;
    operatecount = readInt(csv, rowIndex, "operatecount");
    rewardcount = readInt(csv, rowIndex, "rewardcount");
    isFinished = false;
    return true;
}
