#pragma once
// One daily task; progress and completion are kept by the task manager, not the table.
#include "GameData/InfoBase.h"

class TaskInfo : public InfoBase {
public:
    bool initFromCSV(broloFramework::CSVParse* table, int row) override;

    INFO_PROPERTY(int, id)
    INFO_PROPERTY(std::string, description)
    INFO_PROPERTY(std::string, name)
    INFO_PROPERTY(int, currentOperateCount)
    INFO_PROPERTY(int, operatecount)
    INFO_PROPERTY(int, rewardcount)
    INFO_PROPERTY(bool, isFinished)
};
