#pragma once
// The diary's pages and their state: a page unlocks once enough whole days have passed since the
// install, the player views it by scratching its cover. The flags live in the key-value store; the
// manager keeps only the page table.
#include <memory>
#include <vector>

#include "BroloFramework/DelegateManager.h"
#include "BroloFramework/SingleTon.h"
#include "Journal/DiaryDelegate.h"
#include "Journal/DiaryInfo.h"

extern const char* const kDiaryViewedPrefix;

class DiaryManager : public SingleTon<DiaryManager>, public DelegateManager<DiaryDelegate> {
public:
    static constexpr const char* kTablePath = "configs/diaryConfig.csv";
    static constexpr long long kSecondsPerDay = 86400;

    // Reads the table; the process instance comes from getInstance().
    DiaryManager();
    ~DiaryManager() override;

    // In table order; the records stay owned by the manager.
    std::vector<DiaryInfo*> getAllDiaryInfo() const;
    // The first record of that id, or null.
    DiaryInfo* getInfoById(int id) const;

    // Unlocks a page that has come due (stored, then every listener told, once per page); an unlocked
    // page never locks again, whatever the clock does later.
    bool isDiaryUnlocked(int id);
    bool isDiaryViewed(int id) const;
    // Stores the viewed flag and tells the listeners, also for a page viewed before.
    void viewDiary(int id);

    // Each count asks isDiaryUnlocked of every page, so it may unlock pages and notify.
    int getAllUnlockedDiaryNum();
    int getUnViewedDiaryNum();
    bool isAllUnlockedDiaryViewed();

    // Whole days since "KEY_INSTALL_TIME" (an absent time counts as 0), truncated toward zero.
    static long long daysSinceInstall();

private:
    std::vector<std::unique_ptr<DiaryInfo>> pages_;
};
