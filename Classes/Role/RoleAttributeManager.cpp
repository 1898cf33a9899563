/*
 * Keeps the cat's four needs, its droppings and the player's level and experience, and turns time
 * spent away into changes. The constructor loads the saved values, applies the absence through
 * parseLeavingRecord and starts a one-second tick that adds droppings. Need changes go through
 * changeNeed, which clamps, notifies the delegates, grants experience for gains and checks for
 * sickness. Needs and droppings change in memory and are written by storeLeavingRecord, while
 * experience, level and the sleep flag are saved as they change. Experience is scaled by a cached
 * rate that flushExperienceRate rebuilds from decorations, clothes, cat look and growth potion.
 */
#include "Role/RoleAttributeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/spine/SpineUtils.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Common/EngineServices.h"
#include "GameData/CatalogueLoader.h"
#include "DressUp/DressDataManager.h"
#include "GameData/CatInfo.h"
#include "GameData/CatInfoManager.h"
#include "GameData/ClothesInfo.h"
#include "GameData/ClothesInfoManager.h"
#include "GameData/DecorateDataManager.h"
#include "GameData/DurableStep.h"
#include "GameData/LevelConfigInfo.h"
#include "GameData/StateInfo.h"
#include "Journal/GuidanceController.h"
#include "Progression/AchievementManager.h"
#include "Progression/LevelRewardDebt.h"
#include "Role/SicknessManager.h"
#include "Role/StateInfoManager.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "eng/Scheduler.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/UserDefault.h"

namespace {

const char* const kLevelTable = "configs/levelConfig.csv";
const char* const kLevelKeyPrefix = "level_";
const char* const kGuidanceTable = "configs/guidance_cfg.csv";

// The spelling of these keys is part of the save: a renamed key no longer finds its stored value,
// and the reader falls back to its default.
const char* const KEY_STORED_VAULE_MOOD = "KEY_STORED_VAULE_MOOD";
const char* const KEY_STORED_VAULE_HUNGER = "KEY_STORED_VAULE_HUNGER";
const char* const KEY_STORED_VAULE_CLEANESS = "KEY_STORED_VAULE_CLEANESS";
const char* const KEY_STORED_VAULE_SLEEPINESS = "KEY_STORED_VAULE_SLEEPINESS";
const char* const KEY_STORED_VAULE_SHIT = "KEY_STORED_VAULE_SHIT";
const char* const KEY_STORED_VAULE_GOLDENSHIT = "KEY_STORED_VAULE_GOLDENSHIT";
const char* const KEY_ROLE_IN_SLEEP_STATE = "KEY_ROLE_IN_SLEEP_STATE";
const char* const KEY_CURRENT_LEVEL = "KEY_CURRENT_LEVEL";
const char* const KEY_EXP_VALUE = "KEY_EXP_VALUE";
const char* const KEY_EXPERIENCE_RATE = "KEY_EXPERIENCE_RATE";
const char* const KEY_GROWTH_POTION_EXPIRED_TIME = "KEY_GROWTH_POTION_EXPIRED_TIME";
const char* const KEY_STORED_TIMESTAMP = "KEY_STORED_TIMESTAMP";
const char* const KEY_CREATE_SHIT_TIMESTAMP = "KEY_CREATE_SHIT_TIMESTAMP";
const char* const KEY_CAT_NAME = "KEY_CAT_NAME";
const char* const KEY_GAME_GUIDENCE = "KEY_GAME_GUIDENCE";
// Names the scheduler entry of the droppings tick; it is not a key of the store.
const char* const KEY_SCHEDULE_SHIT = "KEY_SCHEDULE_SHIT";

// Slots the skin leaves alone: they carry toys, clothes, the nest, the bowl and tears. The toys' slots
// are numbered per toy and piece ("toy_1_1"), so every slot named with "toy_" is one of them.
const char* const kAccessorySlots[] = {"taillace_1", "coat_1", "coat_2", "coat_3", "coat_4", "coat_5",
                                       "nest_1",     "nest_2", "bowl_1", "bowl_2", "food_1", "tear_1",
                                       "tear_2",     "tear_3", "headwear_1"};
// Matched anywhere in a slot's name, not just at its start.
const char* const kToySlotMark = "toy_";
// These four are also in kAccessorySlots, so changeCatSkin gives them no picture of the skin.
const char* const kDecorateSlots[] = {"headwear_1", "coat_1", "coat_2", "taillace_1"};

constexpr int64_t kShitIntervalSeconds = 7200;
// Each draw rolls 1 to 100 twice: below the first number it leaves a dropping (59 in 100), below the
// second the dropping is golden (29 in 100).
constexpr int kDroppingRollBelow = 60;
constexpr int kGoldenRollBelow = 30;
constexpr uint64_t kDrawsPerSlot = 2;  // the dropping roll and the golden roll
constexpr float kGrowthPotionBonus = 0.1f;
// Far beyond any need range, yet safe to narrow to int.
constexpr double kMaxLeavingUnits = 1e9;

eng::UserDefault* store() { return eng::UserDefault::getInstance(); }

// Times are stored as text. A missing key reads as "0", and the callers take 0 to mean that no
// time was stored yet: no offline change, a dropping clock that starts now, or a potion that ends
// now.
int64_t storedSeconds(const char* key) { return services::parseSeconds(store()->getStringForKey(key, "0")); }

void storeSeconds(const char* key, int64_t seconds) {
    store()->setStringForKey(key, services::formatSeconds(seconds));
}

std::string levelKey(int lvl) { return kLevelKeyPrefix + std::to_string(lvl); }

// The droppings make the idle or sleeping cat sadder and dirtier faster.
void applyShitPenalty(StateVec2& moodChange, StateVec2& cleanessChange) {
    // Only the amounts move, not the periods. With an amount of -2 per period mood falls to -5 per
    // period; a row that raises mood by 3 is cancelled to 0, which calcLeavingChangeValue treats
    // as no change.
    moodChange.amount -= 3;
    cleanessChange.amount -= 5;
}

}  // namespace

RoleAttributeManager::RoleAttributeManager() {
    // The rate has to be ready before parseLeavingRecord runs, because a need that rose during the
    // absence grants experience through increaseUserExp.
    flushExperienceRate();

    mood = store()->getIntegerForKey(KEY_STORED_VAULE_MOOD, kNeedStart);
    hunger = store()->getIntegerForKey(KEY_STORED_VAULE_HUNGER, kNeedStart);
    cleaness = store()->getIntegerForKey(KEY_STORED_VAULE_CLEANESS, kNeedStart);
    sleepiness = store()->getIntegerForKey(KEY_STORED_VAULE_SLEEPINESS, kNeedStart);
    shitCount = store()->getIntegerForKey(KEY_STORED_VAULE_SHIT, 0);
    goldenShitCount = store()->getIntegerForKey(KEY_STORED_VAULE_GOLDENSHIT, 0);
    isRoleSleeping = store()->getBoolForKey(KEY_ROLE_IN_SLEEP_STATE, false);

    catalogue::forEachRecord<LevelConfigInfo>(kLevelTable, [this](std::unique_ptr<LevelConfigInfo> row) {
        // The first of two rows with the same level stays.
        const std::string key = levelKey(row->getLevel());
        levelTable.emplace(key, std::move(row));
    });
    if (levelTable.empty()) eng::log("RoleAttributeManager: no levels in %s", kLevelTable);

    // Level and experience are loaded after the table and before parseLeavingRecord, whose gains
    // may already complete a level. A new save starts at level 0, so its first target is the row
    // "level_1".
    level = store()->getIntegerForKey(KEY_CURRENT_LEVEL, 0);
    exp = store()->getFloatForKey(KEY_EXP_VALUE, 0.0f);

    parseLeavingRecord();
    startCreateShitSchedule();
}

// The scheduled tick captures this, so it must be gone before the object is.
RoleAttributeManager::~RoleAttributeManager() { services::scheduler()->unscheduleAllForTarget(this); }

void RoleAttributeManager::changeMood(int amount) { changeNeed(Need::Mood, amount); }
void RoleAttributeManager::changeHunger(int amount) { changeNeed(Need::Hunger, amount); }
void RoleAttributeManager::changeCleaness(int amount) { changeNeed(Need::Cleaness, amount); }
void RoleAttributeManager::changeSleepiness(int amount) { changeNeed(Need::Sleepiness, amount); }

// Shared path of the four needs. An amount of 0 ends here: no event, no experience and no sickness
// check.
void RoleAttributeManager::changeNeed(Need need, int amount) {
    if (amount == 0) return;
    int* value = &mood;
    AttributeType type = kAttributeMood;
    switch (need) {
        case Need::Mood: value = &mood; type = kAttributeMood; break;
        case Need::Hunger: value = &hunger; type = kAttributeHunger; break;
        case Need::Cleaness: value = &cleaness; type = kAttributeCleaness; break;
        case Need::Sleepiness: value = &sleepiness; type = kAttributeSleepiness; break;
    }
    // The sum is taken in a wider type, so that a huge amount is clamped instead of overflowing.
    // The order below matters too: delegates hear of the need with its clamped value in place,
    // before any experience or level event that the same change causes.
    const long long sum = static_cast<long long>(*value) + amount;
    *value = static_cast<int>(std::clamp<long long>(sum, 0, kNeedMax));

    // A fully rested cat wakes up.
    if (need == Need::Sleepiness && sleepiness == kNeedMax) setIsRoleSleeping(false);

    dispatchDelegateEvent(&RoleAttributeChangeDelegate::onRoleAttributeChanged, type);
    // Experience follows the requested amount, also when the clamp absorbed it.
    if (amount > 0) increaseUserExp(amount);
    checkSickCondition();
}

void RoleAttributeManager::checkSickCondition() {
    const int low = kNeedLowBelow;
    // Sickness is drawn only when all four needs are low; a single one at or above the limit
    // prevents it. The check runs after every non-zero change, so a cat whose needs stay low is
    // drawn for again and again.
    if (mood >= low || hunger >= low || cleaness >= low || sleepiness >= low) return;
    SicknessManager::getInstance()->randomSick();
}

// shitCount is the total and includes the golden ones, so a golden change moves both counters. A
// negative count removes droppings.
void RoleAttributeManager::changeShit(int count, bool golden) {
    if (count == 0) return;
    const long long wanted = static_cast<long long>(shitCount) + count;
    shitCount = static_cast<int>(std::clamp<long long>(wanted, 0, kShitMax));

    // On a full floor the wanted total exceeds kShitMax, so nothing is announced as added.
    if (count > 0 && wanted >= 0 && wanted <= kShitMax) {
        dispatchDelegateEvent(&RoleAttributeChangeDelegate::onRoleAttributeChanged,
                              golden ? kAttributeGoldenShitAdded : kAttributeShitAdded);
    }
    if (golden) {
        // A golden draw turns a waiting dropping golden even when the floor is full; never more than the total.
        const long long golds = static_cast<long long>(goldenShitCount) + count;
        goldenShitCount = static_cast<int>(std::clamp<long long>(golds, 0, kShitMax));
    }
    // Keeps golden droppings within the total. With 3 droppings, all golden, a plain removal of 1
    // leaves a total of 2 and must bring the golden count down to 2 as well.
    goldenShitCount = std::clamp(goldenShitCount, 0, shitCount);

    // createShitTick unschedules itself once the floor is full, so a removal has to start it
    // again. If it is still running, the call does nothing.
    if (count < 0) startCreateShitSchedule();
}

void RoleAttributeManager::setIsRoleSleeping(bool sleeping) {
    isRoleSleeping = sleeping;
    store()->setBoolForKey(KEY_ROLE_IN_SLEEP_STATE, sleeping);
    store()->flush();
}

// The timestamp and the values belong together: the next start applies the time since this
// timestamp to exactly these values. Saving one without the other would count time away twice or
// lose it.
void RoleAttributeManager::storeLeavingRecord() {
    storeSeconds(KEY_STORED_TIMESTAMP, services::nowSeconds());
    store()->setIntegerForKey(KEY_STORED_VAULE_MOOD, mood);
    store()->setIntegerForKey(KEY_STORED_VAULE_HUNGER, hunger);
    store()->setIntegerForKey(KEY_STORED_VAULE_CLEANESS, cleaness);
    store()->setIntegerForKey(KEY_STORED_VAULE_SLEEPINESS, sleepiness);
    store()->setIntegerForKey(KEY_STORED_VAULE_SHIT, shitCount);
    store()->setIntegerForKey(KEY_STORED_VAULE_GOLDENSHIT, goldenShitCount);
    // Its flush commits the record above as well.
    SicknessManager::getInstance()->syncIllStatus();
}

void RoleAttributeManager::parseLeavingRecord() {
    // The row follows the sleep flag as it was saved, and is chosen before the changes below,
    // since a sleepiness gain that reaches the maximum wakes the cat.
    const char* rowName = isRoleSleeping ? "Sleep" : "Idle";
    StateVec2 moodChange, hungerChange, cleanessChange, sleepinessChange;
    if (const StateInfo* row = StateInfoManager::getInstance()->getStateInfo(rowName)) {
        moodChange = row->getMood();
        hungerChange = row->getHunger();
        cleanessChange = row->getCleaness();
        sleepinessChange = row->getSleepiness();
    } else {
        eng::log("RoleAttributeManager: no row \"%s\" in the state table, no offline change", rowName);
    }
    if (shitCount > 0) applyShitPenalty(moodChange, cleanessChange);

    // One computation from the stored leaving time, however long the cat was away.
    const int moodDelta = calcLeavingChangeValue(moodChange);
    const int hungerDelta = calcLeavingChangeValue(hungerChange);
    const int cleanessDelta = calcLeavingChangeValue(cleanessChange);
    const int sleepinessDelta = calcLeavingChangeValue(sleepinessChange);
    changeMood(moodDelta);
    changeHunger(hungerDelta);
    changeCleaness(cleanessDelta);
    changeSleepiness(sleepinessDelta);
}

int64_t RoleAttributeManager::getStoredLeavingTime() { return storedSeconds(KEY_STORED_TIMESTAMP); }

// Converts time away into whole units of a need; period is in seconds. A change of -3 per 600
// seconds means 200 seconds per unit, so 1000 seconds away give 1000 / 200 = 5 units and a result
// of -5. An unfinished unit is cut off: 199 seconds give 0.
int RoleAttributeManager::calcLeavingChangeValue(StateVec2 change) const {
    const int64_t leftAt = getStoredLeavingTime();
    if (leftAt == 0) return 0;
    if (change.period <= 0 || change.amount == 0) return 0;
    // A clock set back must not undo time: time away never counts below 0.
    const int64_t away = std::max<int64_t>(0, services::nowSeconds() - leftAt);
    const float secondsPerUnit =
        static_cast<float>(static_cast<double>(change.period) / std::abs(static_cast<double>(change.amount)));
    const float units = std::trunc(static_cast<float>(away) / secondsPerUnit);
    const int whole = static_cast<int>(std::min<double>(units, kMaxLeavingUnits));
    return change.amount > 0 ? whole : -whole;
}

void RoleAttributeManager::startCreateShitSchedule() {
    eng::Scheduler* scheduler = services::scheduler();
    // Makes repeated calls harmless, which changeShit relies on when it calls this after each
    // removal.
    if (scheduler->isScheduled(KEY_SCHEDULE_SHIT, this)) return;
    scheduler->schedule([this](float) { createShitTick(); }, this, 1.0f, false, KEY_SCHEDULE_SHIT);
}

// Runs every second but acts only once a full interval has passed since the stored time. The draws
// depend on that time and not on the number of ticks, so intervals that passed while the game was
// closed are caught up here.
void RoleAttributeManager::createShitTick() {
    const int64_t now = services::nowSeconds();
    int64_t createdAt = storedSeconds(KEY_CREATE_SHIT_TIMESTAMP);
    if (createdAt == 0) {
        createdAt = now;
        storeSeconds(KEY_CREATE_SHIT_TIMESTAMP, createdAt);
        store()->flush();
    }
    // Whole intervals only: 15000 seconds give 15000 / 7200 = 2 draws. The remaining 600 seconds
    // are not carried over, as the time stored next is now. A clock set back gives zero or a
    // negative number, and the method waits.
    const int64_t draws = (now - createdAt) / kShitIntervalSeconds;
    if (draws < 1) return;
    // Every owed slot takes its two draws, in order; the new time is stored after the first and the whole
    // catch-up is flushed once, so a long absence costs draws, not disk syncs.
    bool stored = false;
    for (int64_t i = 0; i < draws; ++i) {
        // A full floor of golden droppings stays as it is: the remaining slots only move the generator on,
        // in one jump, so later draws are the ones they would have been.
        if (goldenShitCount >= kShitMax) {
            // With 5 draws owed and the floor full of gold at i = 2, this skips (5 - 2) * 2 = 6
            // rolls.
            plat::Rng::discard(static_cast<uint64_t>(draws - i) * kDrawsPerSlot);
            break;
        }
        const int dropping = GameUtils::randomI(1, 100);
        // Rolled even when the first roll leaves no dropping, so that each slot uses exactly
        // kDrawsPerSlot numbers and the jump above stays in step. Without a dropping the count is
        // 0 and changeShit ignores the golden result.
        const int goldenRoll = GameUtils::randomI(1, 100);
        changeShit(dropping < kDroppingRollBelow ? 1 : 0, goldenRoll < kGoldenRollBelow);
        if (!stored) storeSeconds(KEY_CREATE_SHIT_TIMESTAMP, now);
        stored = true;
    }
    // Reached without a stored time when the floor was already full of gold at the first slot; the
    // clock must still move on, or the same slots would be owed again at the next tick.
    if (!stored) storeSeconds(KEY_CREATE_SHIT_TIMESTAMP, now);
    store()->flush();
    if (getShitCount() > kShitMax - 1) services::scheduler()->unschedule(KEY_SCHEDULE_SHIT, this);
}

// Adds scaled experience and gains at most one level per call. At a rate of 1.1, 95 experience
// plus an amount of 20 gives 117; with a target of 100 the level rises and experience restarts at
// 0. While guidance runs as a program, nothing is gained.
void RoleAttributeManager::increaseUserExp(int amount) {
    if (GuidanceController::getInstance()->isProgramGuiding()) return;
    exp += static_cast<float>(amount) * experienceRate;
    dispatchDelegateEvent(&RoleAttributeChangeDelegate::onRoleAttributeChanged, kAttributeExpChanged);
    store()->setFloatForKey(KEY_EXP_VALUE, exp);
    store()->flush();

    // The row of the level to be reached, fetched before level changes; it is still the right one
    // for unlockLevelItems below. At the top level there is no such row, and experience just keeps
    // adding up.
    const LevelConfigInfo* next = getLevelInfoByLevel(level + 1);
    if (!next || exp < static_cast<float>(next->getExp())) return;
    // The level, its unlocks, its achievement count and the reward it owes reach the disk together.
    DurableStep step("level " + std::to_string(level + 1));
    // The old experience already includes this gain, so after a rollback it still meets the target
    // and the next gain tries the level again.
    DurableStep::onRollback([this, oldLevel = level, oldExp = exp] {
        level = oldLevel;
        exp = oldExp;
    });
    level += 1;
    ZBAnalysis::getInstance()->sendEvent("Get_Level_" + std::to_string(level), "");
    exp = 0.0f;  // the surplus is dropped
    dispatchDelegateEvent(&RoleAttributeChangeDelegate::onRoleAttributeChanged, kAttributeLevelUp);
    AchievementManager::getInstance()->increaseAchievementOperationCount(AchievementManager::kLevelsGained, 1);
    store()->setIntegerForKey(KEY_CURRENT_LEVEL, level);
    store()->setFloatForKey(KEY_EXP_VALUE, exp);
    levelRewardDebt::owe(level);
    store()->flush();
    unlockLevelItems(*next);
    step.commit();
}

int RoleAttributeManager::getNextLevelTargetExp() const {
    // The table's value as it stands: the level bars guard their division themselves.
    if (const LevelConfigInfo* next = getLevelInfoByLevel(level + 1)) return next->getExp();
    // At the top level the target is that level's own row, or 0 if the table lacks it.
    return topLevelTargetExp();
}

int RoleAttributeManager::topLevelTargetExp() const {
    const LevelConfigInfo* current = getLevelInfoByLevel(level);
    return current ? current->getExp() : 0;
}

// Returns null for a level without a row. The row stays owned by levelTable, so callers must not
// delete it.
LevelConfigInfo* RoleAttributeManager::getLevelInfoByLevel(int lvl) const {
    auto it = levelTable.find(levelKey(lvl));
    return it == levelTable.end() ? nullptr : it->second.get();
}

void RoleAttributeManager::unlockLevelItems(const LevelConfigInfo& row) {
    // An id is either clothes or a decoration; each catalogue ignores ids it does not hold.
    for (const std::string& item : row.getUnlockItems()) {
        // Text that is not a number becomes id 0.
        const int id = std::atoi(item.c_str());
        ClothesInfoManager::getInstance()->unlockClothes(id);
        DecorateDataManager::getInstance()->unlockDecorateComponent(id);
    }
}

void RoleAttributeManager::flushExperienceRate() {
    // Added one bonus at a time, in this order, as single-precision sums.
    experienceRate = store()->getFloatForKey(KEY_EXPERIENCE_RATE, 1.0f);
    for (long id : DecorateDataManager::getInstance()->getUserAllDecorateData()) {
        if (const DecorateInfo* item = DecorateDataManager::getInstance()->getDecorateInfo(id)) {
            experienceRate += item->get_exp();
        }
    }
    for (const auto& worn : DressDataManager::getInstance()->getLatestDressData()) {
        const ClothesInfo* item = ClothesInfoManager::getInstance()->getClothesInfo(static_cast<int>(worn.second));
        if (item) experienceRate += static_cast<float>(item->get_exp());
    }
    // A missing cat look gives no bonus.
    if (const CatInfo* look = CatInfoManager::getInstance()->getCurrentCatInfo()) experienceRate += look->get_exp();
    if (!isGrowthPotionExpired()) experienceRate += kGrowthPotionBonus;
}

bool RoleAttributeManager::isGrowthPotionExpired() {
    const int64_t now = services::nowSeconds();
    int64_t expiresAt = storedSeconds(KEY_GROWTH_POTION_EXPIRED_TIME);
    // With no time stored, the potion counts as ending this very second, which the test below
    // reports as expired.
    if (expiresAt == 0) expiresAt = now;
    if (now < expiresAt) return false;
    storeSeconds(KEY_GROWTH_POTION_EXPIRED_TIME, now);
    return true;
}

void RoleAttributeManager::increaseGrowthPotionTime(long seconds) {
    int64_t base = storedSeconds(KEY_GROWTH_POTION_EXPIRED_TIME);
    if (base == 0) base = services::nowSeconds();
    // Extends the stored end instead of replacing it: an end at 5000 plus 600 seconds becomes
    // 5600.
    storeSeconds(KEY_GROWTH_POTION_EXPIRED_TIME, base + seconds);
    store()->flush();
    // increaseUserExp reads only the cached rate, so the bonus would not count until the rate is
    // rebuilt.
    flushExperienceRate();
}

std::string RoleAttributeManager::getCatName() const { return store()->getStringForKey(KEY_CAT_NAME, ""); }

void RoleAttributeManager::setCatName(const std::string& name) {
    store()->setStringForKey(KEY_CAT_NAME, name);
    store()->flush();
}

bool RoleAttributeManager::isGuidenceEnd() {
    // The stored flag answers first, so the reset in setGuidenceEnd is done once from here;
    // repeating it would put the saved level back to 1.
    if (store()->getBoolForKey(KEY_GAME_GUIDENCE, false)) return true;
    if (!GuidanceController::getInstance()->isGuidanceEnd(kGuidanceTable)) return false;
    setGuidenceEnd();
    return true;
}

void RoleAttributeManager::setGuidenceEnd() {
    // The store only: level and experience in memory keep their values until the next start.
    store()->setBoolForKey(KEY_GAME_GUIDENCE, true);
    store()->setIntegerForKey(KEY_CURRENT_LEVEL, 1);
    store()->setFloatForKey(KEY_EXP_VALUE, 0.0f);
    store()->flush();
}

void RoleAttributeManager::changeCatSkin(eng::SkeletonAnimation* skeleton, int catId) {
    if (!skeleton || !skeleton->getSkeleton()) {
        eng::log("changeCatSkin: no skeleton for cat %d", catId);
        return;
    }
    // The names are copied before any picture changes, so the second loop does not walk the
    // skeleton's slot list while changeDisplay works on the skeleton.
    std::vector<std::string> slots;
    for (const auto& slot : skeleton->getSkeleton()->getSlots()) {
        if (!slot.data) continue;
        const std::string& name = slot.data->name;
        const bool accessory = name.find(kToySlotMark) != std::string::npos ||
                               std::any_of(std::begin(kAccessorySlots), std::end(kAccessorySlots),
                                           [&name](const char* kept) { return name == kept; });
        if (!accessory) slots.push_back(name);
    }
    for (const std::string& name : slots) {
        char path[256];
        // Each remaining slot needs a picture of its own name in the cat's folder: slot "head" of
        // cat 3 takes content/skin/3/head.png.
        std::snprintf(path, sizeof path, "content/skin/%d/%s.png", catId, name.c_str());
        SpineUtils::changeDisplay(skeleton, name, path);
    }
}

void RoleAttributeManager::hideCatDecorateSlots(eng::SkeletonAnimation* skeleton) {
    // The slots stay in place with alpha 0, so they can be shown again by raising it.
    for (const char* name : kDecorateSlots) SpineUtils::setSlotsAlpha(skeleton, name, 0);
}
