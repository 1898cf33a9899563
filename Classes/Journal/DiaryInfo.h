#pragma once
// One page of the diary: its id and the whole day after installation from which it opens.
#include "GameData/InfoBase.h"

class DiaryInfo : public InfoBase {
public:
    bool initFromCSV(broloFramework::CSVParse* table, int row) override;
    // The stored unlock flag, shared with the other catalogues' key space.
    bool isUnlock() override;
    // Stored at once, so an unlocked page survives a crash.
    void unlock() override;

    INFO_PROPERTY(int, id)
    INFO_PROPERTY(int, unlock_day)
};
