#pragma once
// The need changes of one behaviour state of the cat.
#include "GameData/InfoBase.h"
#include "Role/StateVec2.h"

class StateInfo : public InfoBase {
public:
    bool initFromCSV(broloFramework::CSVParse* table, int row) override;
    bool isUnlock() override;
    void unlock() override;

    INFO_PROPERTY_CAMEL(int, id, Id)
    INFO_PROPERTY_CAMEL(std::string, stateName, StateName)
    INFO_PROPERTY_CAMEL(StateVec2, mood, Mood)
    INFO_PROPERTY_CAMEL(StateVec2, hunger, Hunger)
    INFO_PROPERTY_CAMEL(StateVec2, cleaness, Cleaness)
    INFO_PROPERTY_CAMEL(StateVec2, sleepiness, Sleepiness)

public:
    // "amount,period"; fewer than two elements read as no change.
    static StateVec2 parseToStateVec2(const std::string& text);
};
