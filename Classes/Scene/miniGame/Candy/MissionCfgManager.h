#pragma once
// The candy game's levels ("mission.csv", row n is level n) and the player's level progress ("key_level"),
// with a custom level that a caller may set to override the stored one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scene/miniGame/Candy/MissionCfg.h"

extern const char* const CSV_FILE;
extern const char* const KEY_MISSION_LEVEL;

// A level chosen by the caller; level 0 means none. The callback hears how the player left it: true
// from the result popup, false from the pause popup.
struct CustomLevelConfig {
    int level = 0;
    std::string badgeImage;
    std::function<void(bool)> finishCallback;
};

class MissionCfgManager {
public:
    // The levels run 1 to 20 and start again at 1, whatever the number of rows.
    static constexpr int kLastLevel = 20;

    // Built and loaded on the first call; kept for the process.
    static MissionCfgManager* getInstance();
    // Drops the instance, so the next call reads the table again (a fresh engine in tests).
    static void destroyInstance();

    bool init();

    // The custom level's number while one is set, else the stored level (1 when absent).
    int getMissionLevel();
    // Ignored while a custom level is set.
    void saveMissionLevel(int level);

    // Null, and logged, for a level that has no row.
    const MissionCfg* getMissionCfgByLevel(int level) const;
    // The current level's record; a level without a row falls back to level 1. Null only when the
    // table has no rows.
    const MissionCfg* getMissionCfg();
    int getLevelCount() const { return static_cast<int>(levels_.size()); }

    void setCustomLevelConfig(CustomLevelConfig config) { customLevel_ = std::move(config); }
    const CustomLevelConfig* getCustomLevelConfig() const { return &customLevel_; }

private:
    MissionCfgManager() = default;

    static MissionCfgManager* m_pInstance;

    std::vector<std::unique_ptr<MissionCfg>> levels_;
    CustomLevelConfig customLevel_;
};
