/*
 * Keeps a list of owed levels as text in the user defaults, and rereads and rewrites it on every
 * change, so no copy lives in memory. owe() appends a level, settle() takes one entry off, and
 * payAtStart() pays what is left and empties the list. Amounts are not stored but looked up by
 * level when paying.
 */
#include "Progression/LevelRewardDebt.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GameData/DurableStep.h"
#include "GameData/InfoBase.h"
#include "GameData/LevelConfigInfo.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace levelRewardDebt {
namespace {

// Levels separated by ",".
const char* const kOwedKey = "KEY_LEVEL_REWARDS_OWED";

std::vector<int> owedLevels() {
    std::vector<std::string> cells;
    InfoBase::split(cells, eng::UserDefault::getInstance()->getStringForKey(kOwedKey, ""));
    std::vector<int> levels;
    for (const std::string& cell : cells) {
        const int level = InfoBase::parseInt(cell);
        if (level > 0) levels.push_back(level);
        else eng::log("levelRewardDebt: \"%s\" holds \"%s\", no level; dropped", kOwedKey, cell.c_str());
    }
    return levels;
}

void store(const std::vector<int>& levels) {
    std::string text;
    // Levels 7 and 9 become "7,9"; an empty list removes the key altogether.
    for (int level : levels) text += (text.empty() ? "" : ",") + std::to_string(level);
    auto* store = eng::UserDefault::getInstance();
    if (text.empty())
        store->deleteValueForKey(kOwedKey);
    else
        store->setStringForKey(kOwedKey, text);
}

const LevelConfigInfo* rewardingRow(int level) {
    const LevelConfigInfo* row = RoleAttributeManager::getInstance()->getLevelInfoByLevel(level);
    // Summed as long long, because two large int amounts could overflow. A missing row and a row
    // worth nothing both give null, so such levels are never recorded.
    return row && static_cast<long long>(row->getCoin()) + row->getDiamond() >= 1 ? row : nullptr;
}

}  // namespace

void owe(int level) {
    if (!rewardingRow(level)) return;
    std::vector<int> levels = owedLevels();
    levels.push_back(level);
    store(levels);
}

void settle(int level) {
    std::vector<int> levels = owedLevels();
    auto it = std::find(levels.begin(), levels.end(), level);
    if (it == levels.end()) return;
    // Removes a single entry: a level owed twice stays owed once.
    levels.erase(it);
    store(levels);
}

void payAtStart() {
    const std::vector<int> levels = owedLevels();
    // Text with no valid level in it still goes on, so that the store below clears it.
    if (levels.empty() && eng::UserDefault::getInstance()->getStringForKey(kOwedKey, "").empty()) return;
    DurableStep step("the level rewards owed");
    VirtualCurrencyManager* purse = VirtualCurrencyManager::getInstance();
    for (int level : levels) {
        const LevelConfigInfo* row = rewardingRow(level);
        if (!row) continue;
        if (row->getCoin() > 0) purse->addGold(row->getCoin());
        if (row->getDiamond() > 0) purse->addDiamond(row->getDiamond());
    }
    // Cleared inside the same step as the payments, so that a level paid is not still listed at
    // the next start. Levels skipped above for want of a reward go too.
    store({});
    if (step.commit() && !levels.empty())
        eng::log("levelRewardDebt: paid the rewards of %zu levels the game closed before", levels.size());
}

}  // namespace levelRewardDebt
