#pragma once
// Lifelong achievement counts of four kinds, each with a ladder of levels from the achievement table.
#include <memory>
#include <vector>

#include "BroloFramework/DelegateManager.h"
#include "BroloFramework/SingleTon.h"

class AchievementInfo;

class AchievementDelegate {
public:
    virtual void onAchievementStatusChanged() = 0;
    virtual void onAchievementReached() = 0;
};

class AchievementManager : public SingleTon<AchievementManager>, public DelegateManager<AchievementDelegate> {
public:
    enum AchievementType {
        kClothesUnlocked = 1101,
        kDecorationsUnlocked = 1102,
        kDiamondsSpent = 1103,
        kLevelsGained = 1104,
    };

    AchievementManager();
    ~AchievementManager() override;

    // A copy of every row in table order; the records stay owned by the manager.
    std::vector<AchievementInfo*> getAllAchievementInfo() const;
    AchievementInfo* getAchievementInfo(int id) const;
    int getAchievementCurrentLevel(AchievementType type) const;
    int getAchievementOperationCount(AchievementType type) const;

    void increaseAchievementOperationCount(AchievementType type, int count);

    bool isAchievementReached(int id) const;
    bool isAchievementViewed(int id) const;
    void viewAchievement(int id);
    bool isAllReachedAchievementViewed() const;

private:
    std::vector<std::unique_ptr<AchievementInfo>> rows_;
};
