/*
 * Reads one level from a row of the mission table. Bad mission cells are logged and turned into
 * empty missions rather than failing the level.
 */
#include "Scene/miniGame/Candy/MissionCfg.h"

#include <cstdlib>
#include <string>

#include "BroloFramework/Utils/CSVParse.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "eng/Log.h"

namespace {

constexpr const char* kMissionColumnFormat = "mission%d";

// Text without a leading number gives 0, so an empty cell reads as 0.
int numberOf(const std::string& text) { return std::atoi(text.c_str()); }

}  // namespace

bool MissionCfg::initFromCSV(broloFramework::CSVParse* table, int index) {
    // Index 0 reads row 1; row 0 is not a level.
    const auto row = static_cast<uint32_t>(index + 1);
    level_ = numberOf(table->getDatas(row, "level"));
    threeStarsScore_ = numberOf(table->getDatas(row, "score"));
    moves_ = numberOf(table->getDatas(row, "moves"));
    // Filling the same record twice must not append to the old missions.
    missions_.clear();
    for (int m = 1; m <= kMissionCount; ++m) {
        char column[16];
        std::snprintf(column, sizeof column, kMissionColumnFormat, m);
        std::string cell = table->getDatas(row, column);
        std::vector<std::string> pieces = GameUtils::split(cell, ",");
        MissonItem item;
        // "3,20" means 20 of kind 3. "3" alone has one piece and stays at 0.
        if (pieces.size() < 2) {
            eng::log("mission.csv: row %u %s \"%s\" needs a kind and a count; read as a mission of 0", row, column,
                     cell.c_str());
        } else {
            item.kind = numberOf(pieces[0]);
            item.count = numberOf(pieces[1]);
            // "9,15" keeps kind 9 but its count becomes 0. The item is still added, so the record
            // always holds three.
            if (item.count > 0 && (item.kind < kFirstKind || item.kind > kLastKind)) {
                eng::log("mission.csv: row %u %s kind %d is outside 1 to 6; read as a mission of 0", row, column,
                         item.kind);
                item.count = 0;
            }
        }
        missions_.push_back(item);
    }
    return true;
}
