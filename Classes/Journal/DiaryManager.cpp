/*
 * Loads the page table once and answers from it and the key-value store which pages are unlocked
 * or viewed. Unlocking happens on demand: isDiaryUnlocked compares the days since installation
 * with the page's day, and the counting methods go through it. Both state changes are stored
 * before the listeners are told, so a listener that asks again gets the new state.
 */
#include "Journal/DiaryManager.h"

#include <string>

#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/CatalogueLoader.h"
#include "House/GameApplication.h"
#include "eng/UserDefault.h"

const char* const kDiaryViewedPrefix = "kDiaryViewedPrefix";

namespace {

// One key per page id: id 3 is stored under "kDiaryViewedPrefix3". Changing the prefix would make
// viewed pages count as unviewed.
std::string viewedKey(int id) { return kDiaryViewedPrefix + std::to_string(id); }

}  // namespace

DiaryManager::DiaryManager() {
    // Kept in table order with repeats: the book shows every row, lookups find the first.
    catalogue::forEachRecord<DiaryInfo>(kTablePath, [this](std::unique_ptr<DiaryInfo> page) {
        pages_.push_back(std::move(page));
    });
}

DiaryManager::~DiaryManager() = default;

std::vector<DiaryInfo*> DiaryManager::getAllDiaryInfo() const {
    std::vector<DiaryInfo*> out;
    out.reserve(pages_.size());
    for (const auto& page : pages_) out.push_back(page.get());
    return out;
}

DiaryInfo* DiaryManager::getInfoById(int id) const {
    for (const auto& page : pages_)
        if (page->get_id() == id) return page.get();
    return nullptr;
}

// The clock gives milliseconds and the stored time is in seconds, hence the division by 1000.
// 86399 seconds after installation is day 0, 86400 is day 1.
long long DiaryManager::daysSinceInstall() {
    const std::string stored = eng::UserDefault::getInstance()->getStringForKey(GameApplication::kInstallTimeKey, "");
    const long long installed = InfoBase::parseInt64(stored);
    const long long now = GameUtils::currentTimeMillis() / 1000;
    return (now - installed) / kSecondsPerDay;
}

// An unknown id counts as locked. A page with unlock_day 3 stays locked at 2 days and opens at 3.
bool DiaryManager::isDiaryUnlocked(int id) {
    DiaryInfo* page = getInfoById(id);
    if (!page) return false;
    if (page->isUnlock()) return true;
    if (daysSinceInstall() < page->get_unlock_day()) return false;
    // Stored before the listeners run, so one that counts again sees the page unlocked and stops.
    page->unlock();
    dispatchDelegateEvent(&DiaryDelegate::onDiaryStatusChanged);
    return true;
}

bool DiaryManager::isDiaryViewed(int id) const {
    return eng::UserDefault::getInstance()->getBoolForKey(viewedKey(id).c_str(), false);
}

void DiaryManager::viewDiary(int id) {
    auto* store = eng::UserDefault::getInstance();
    store->setBoolForKey(viewedKey(id).c_str(), true);
    store->flush();
    dispatchDelegateEvent(&DiaryDelegate::onDiaryStatusChanged);
}

// Counts table rows, so a repeated id is counted once per row.
int DiaryManager::getAllUnlockedDiaryNum() {
    int unlocked = 0;
    for (DiaryInfo* page : getAllDiaryInfo())
        if (isDiaryUnlocked(page->get_id())) ++unlocked;
    return unlocked;
}

int DiaryManager::getUnViewedDiaryNum() {
    int unviewed = 0;
    for (DiaryInfo* page : getAllDiaryInfo())
        if (isDiaryUnlocked(page->get_id()) && !isDiaryViewed(page->get_id())) ++unviewed;
    return unviewed;
}

// Compares two totals; an empty table gives 0 == 0 and so true.
bool DiaryManager::isAllUnlockedDiaryViewed() {
    int unlocked = 0;
    int viewed = 0;
    for (DiaryInfo* page : getAllDiaryInfo()) {
        if (isDiaryUnlocked(page->get_id())) ++unlocked;
        if (isDiaryViewed(page->get_id())) ++viewed;
    }
    return unlocked == viewed;
}
