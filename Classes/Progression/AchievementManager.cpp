/*
 * Keeps the progress of the achievements: the rows come from a table read in the constructor,
 * while counts, levels and collected marks live in UserDefault under prefixed keys.
 * increaseAchievementOperationCount adds to a kind's count, raises its level when the next row's
 * condition is met and tells the delegates. Row ids join type and level as type * 100 + level, and
 * isAchievementReached takes them apart again.
 */
#include "Progression/AchievementManager.h"

#include <climits>
#include <string>

#include "Common/EngineServices.h"
#include "GameData/CatalogueLoader.h"
#include "GameData/AchievementInfo.h"
#include "GameData/DurableStep.h"
#include "eng/UserDefault.h"

namespace {

const char* const kAchievementTable = "configs/achievementConfig.csv";
const char* const kOperationPrefix = "kAchievementOperationPrefix";
// Shared with the daily tasks' reward flags; kinds and task ids never collide.
const char* const kLevelPrefix = "kTaskCompletePrefix";
const char* const kViewedPrefix = "kAchievementViewedPrefix";


eng::UserDefault* store() { return eng::UserDefault::getInstance(); }

// A fresh install already counts one clothes item, the one the cat starts with.
int defaultCount(AchievementManager::AchievementType type) {
    return type == AchievementManager::kClothesUnlocked ? 1 : 0;
}

}  // namespace

AchievementManager::AchievementManager() {
    catalogue::forEachRecord<AchievementInfo>(kAchievementTable, [this](std::unique_ptr<AchievementInfo> row) {
        rows_.push_back(std::move(row));
    });
}

AchievementManager::~AchievementManager() = default;

// The manager keeps ownership of the rows; the pointers are good only while it lives.
std::vector<AchievementInfo*> AchievementManager::getAllAchievementInfo() const {
    std::vector<AchievementInfo*> out;
    out.reserve(rows_.size());
    for (const auto& row : rows_) out.push_back(row.get());
    return out;
}

AchievementInfo* AchievementManager::getAchievementInfo(int id) const {
    for (const auto& row : rows_) {
        if (row->get_id() == id) return row.get();
    }
    return nullptr;
}

int AchievementManager::getAchievementCurrentLevel(AchievementType type) const {
    return store()->getIntegerForKey(services::prefixedKey(kLevelPrefix, type).c_str(), 0);
}

int AchievementManager::getAchievementOperationCount(AchievementType type) const {
    return store()->getIntegerForKey(services::prefixedKey(kOperationPrefix, type).c_str(), defaultCount(type));
}

void AchievementManager::increaseAchievementOperationCount(AchievementType type, int count) {
    // Summed wide: a lifelong diamond count must not wrap into a negative one.
    long long total = static_cast<long long>(getAchievementOperationCount(type)) + count;
    if (total > INT_MAX) total = INT_MAX;
    if (total < INT_MIN) total = INT_MIN;
    const int newCount = static_cast<int>(total);
    store()->setIntegerForKey(services::prefixedKey(kOperationPrefix, type).c_str(), newCount);
    store()->flush();

    int level = getAchievementCurrentLevel(type);
    // For type 2 at level 3 this looks up id 204. Null means the table has no further level: the
    // new count is stored, but the delegates hear nothing.
    const AchievementInfo* next = getAchievementInfo(type * 100 + level + 1);
    if (!next) return;
    // One call looks at one row, so the level rises by at most one, however large count is.
    const bool reached = next->get_condition() <= newCount;
    if (reached) level += 1;
    store()->setIntegerForKey(services::prefixedKey(kLevelPrefix, type).c_str(), level);
    store()->flush();

    // Sent after count and level are stored, so delegates read the new state; it goes out even
    // when only the count changed, and before onAchievementReached.
    dispatchDelegateEvent(&AchievementDelegate::onAchievementStatusChanged);
    if (reached) dispatchDelegateEvent(&AchievementDelegate::onAchievementReached);
}

bool AchievementManager::isAchievementReached(int id) const {
    const auto type = static_cast<AchievementType>(id / 100);
    // Levels are reached in order, so one stored number answers for those below it: at level 3, id
    // 202 is reached and 204 is not.
    return id % 100 <= getAchievementCurrentLevel(type);
}

bool AchievementManager::isAchievementViewed(int id) const {
    return store()->getBoolForKey(services::prefixedKey(kViewedPrefix, id).c_str(), false);
}

void AchievementManager::viewAchievement(int id) {
    store()->setBoolForKey(services::prefixedKey(kViewedPrefix, id).c_str(), true);
    store()->flush();
    dispatchDelegateEvent(&AchievementDelegate::onAchievementStatusChanged);
    // A step rolled back puts the mark back; the badges read it again.
    DurableStep::onRollback([this] { dispatchDelegateEvent(&AchievementDelegate::onAchievementStatusChanged); });
}

bool AchievementManager::isAllReachedAchievementViewed() const {
    for (const auto& row : rows_) {
        // A row fails when it is reached but not viewed, and also when it is marked viewed without
        // being reached; an empty table gives true.
        if (isAchievementReached(row->get_id()) != isAchievementViewed(row->get_id())) return false;
    }
    return true;
}
