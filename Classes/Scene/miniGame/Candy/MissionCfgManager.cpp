/*
 * Loads the level table once, on first use, and answers which level is current and what it asks
 * for. A custom level with a non-zero number takes the place of the stored one and keeps saves
 * from touching it.
 */
#include "Scene/miniGame/Candy/MissionCfgManager.h"

#include "BroloFramework/SingleTon.h"
#include "BroloFramework/Utils/CSVParse.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"

const char* const CSV_FILE = "mission.csv";
const char* const KEY_MISSION_LEVEL = "key_level";

namespace {
constexpr int kFirstLevel = 1;
}

MissionCfgManager* MissionCfgManager::m_pInstance = nullptr;

MissionCfgManager* MissionCfgManager::getInstance() {
    if (!m_pInstance) {
        m_pInstance = new MissionCfgManager();
        // Destroyed with the other managers at exit and by the tests' process reset.
        singletons::registerInstance(&MissionCfgManager::destroyInstance);
        m_pInstance->init();
    }
    return m_pInstance;
}

void MissionCfgManager::destroyInstance() {
    delete m_pInstance;
    // Cleared so that a later getInstance builds a new manager instead of using the deleted one.
    m_pInstance = nullptr;
}

bool MissionCfgManager::init() {
    levels_.clear();
    eng::RefPtr<broloFramework::CSVParse> table = broloFramework::CSVParse::create(CSV_FILE, false);
    const int rows = table ? table->getRows() : 0;
    // Row 0 is not a level, so 11 rows give 10 levels; a missing table gives none.
    for (int i = 0; i + 1 < rows; ++i) {
        auto record = std::make_unique<MissionCfg>();
        record->initFromCSV(table.get(), i);
        levels_.push_back(std::move(record));
    }
    if (levels_.empty()) eng::log("%s: no levels; the candy game will not start", CSV_FILE);
    return true;
}

int MissionCfgManager::getMissionLevel() {
    if (customLevel_.level != 0) return customLevel_.level;
    return eng::UserDefault::getInstance()->getIntegerForKey(KEY_MISSION_LEVEL, kFirstLevel);
}

void MissionCfgManager::saveMissionLevel(int level) {
    // Playing a custom level must not overwrite the player's own progress.
    if (customLevel_.level != 0) return;
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey(KEY_MISSION_LEVEL, level);
    store->flush();
}

// Levels go by row order, not by the table's "level" column: level 1 is levels_[0]. The manager
// owns the record, so the pointer must not be deleted or kept past destroyInstance.
const MissionCfg* MissionCfgManager::getMissionCfgByLevel(int level) const {
    if (level < kFirstLevel || level > getLevelCount()) {
        eng::log("%s: level %d has no row (%d levels)", CSV_FILE, level, getLevelCount());
        return nullptr;
    }
    return levels_[static_cast<size_t>(level - 1)].get();
}

const MissionCfg* MissionCfgManager::getMissionCfg() {
    // A current level without a row, such as 50 in a table of 40, falls back to the first level.
    // The result is null only when the table has no levels.
    if (const MissionCfg* record = getMissionCfgByLevel(getMissionLevel())) return record;
    return levels_.empty() ? nullptr : levels_.front().get();
}
