/*
 * Reads the four need changes of one behaviour row. The id is not taken from the table: it stays 0
 * until setId is called, and the unlocked flag is stored under it.
 */
#include "GameData/StateInfo.h"

bool StateInfo::initFromCSV(broloFramework::CSVParse* csv, int rowIndex) {
    if (!csv) return false;
    stateName = readText(csv, rowIndex, "behavior");
    mood = parseToStateVec2(readText(csv, rowIndex, "mood"));
    hunger = parseToStateVec2(readText(csv, rowIndex, "hunger"));
    cleaness = parseToStateVec2(readText(csv, rowIndex, "cleaness"));
    sleepiness = parseToStateVec2(readText(csv, rowIndex, "sleepiness"));
    return true;
}

bool StateInfo::isUnlock() { return isUnlockedFlagSet(id); }

void StateInfo::unlock() { setUnlockedFlag(id); }

StateVec2 StateInfo::parseToStateVec2(const std::string& text) {
    std::vector<std::string> elements;
    split(elements, text);
    if (elements.size() < 2) return StateVec2();
    // "5,60" gives an amount of 5 and a period of 60; further elements are ignored.
    return StateVec2(parseInt(elements[0]), parseInt(elements[1]));
}
