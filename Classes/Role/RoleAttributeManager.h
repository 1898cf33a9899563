#pragma once
// The cat's persisted numbers: the four needs, droppings, sleep, experience and level.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "BroloFramework/DelegateManager.h"
#include "BroloFramework/SingleTon.h"
#include "Role/StateVec2.h"

class LevelConfigInfo;
namespace eng {
class SkeletonAnimation;
}

enum AttributeType {
    kAttributeMood = 1,
    kAttributeHunger = 2,
    kAttributeCleaness = 3,
    kAttributeSleepiness = 4,
    kAttributeGoldenShitAdded = 5,
    kAttributeShitAdded = 6,
    kAttributeExpChanged = 7,
    kAttributeLevelUp = 8,
};

class RoleAttributeChangeDelegate {
public:
    virtual void onRoleAttributeChanged(AttributeType type) = 0;
};

class RoleAttributeManager : public SingleTon<RoleAttributeManager>,
                             public DelegateManager<RoleAttributeChangeDelegate> {
public:
    static constexpr int kNeedMax = 100;
    static constexpr int kShitMax = 5;
    // Every need of a new cat starts here.
    static constexpr int kNeedStart = 60;
    // A need below this is low: the cat is hungry or tired, and with all four low it may fall ill.
    static constexpr int kNeedLowBelow = 30;

    RoleAttributeManager();
    ~RoleAttributeManager() override;

    // Raw setters: no clamp, no notification, stored with the next leaving record.
    virtual int getShitCount() const { return shitCount; }
    virtual void setShitCount(int value) { shitCount = value; }
    virtual int getGoldenShitCount() const { return goldenShitCount; }
    virtual void setGoldenShitCount(int value) { goldenShitCount = value; }
    virtual int getMood() const { return mood; }
    virtual void setMood(int value) { mood = value; }
    virtual int getHunger() const { return hunger; }
    virtual void setHunger(int value) { hunger = value; }
    virtual int getCleaness() const { return cleaness; }
    virtual void setCleaness(int value) { cleaness = value; }
    virtual int getSleepiness() const { return sleepiness; }
    virtual void setSleepiness(int value) { sleepiness = value; }

    void changeMood(int amount);
    void changeHunger(int amount);
    void changeCleaness(int amount);
    void changeSleepiness(int amount);
    void changeShit(int count, bool golden);
    void checkSickCondition();

    void setIsRoleSleeping(bool sleeping);
    bool getIsRoleSleeping() const { return isRoleSleeping; }
    bool isCatHungry() const { return hunger < kNeedLowBelow; }
    bool isCatTired() const { return sleepiness < kNeedLowBelow; }

    void storeLeavingRecord();
    void parseLeavingRecord();
    int calcLeavingChangeValue(StateVec2 change) const;
    // Seconds since 1970 of the stored leaving record; 0 when there is none.
    static int64_t getStoredLeavingTime();

    void startCreateShitSchedule();

    void increaseUserExp(int amount);
    int getCurrentLevel() const { return level; }
    float getCurrentExp() const { return exp; }
    // At the top of the table this is the last target, which the experience then fills.
    int getNextLevelTargetExp() const;
    LevelConfigInfo* getLevelInfoByLevel(int lvl) const;
    float getExperienceRate() const { return experienceRate; }
    void flushExperienceRate();
    bool isGrowthPotionExpired();
    void increaseGrowthPotionTime(long seconds);

    std::string getCatName() const;
    void setCatName(const std::string& name);
    bool isGuidenceEnd();
    void setGuidenceEnd();

    // Skins every slot but the accessory ones with the look's images "content/skin/<id>/<slot>.png".
    static void changeCatSkin(eng::SkeletonAnimation* skeleton, int catId);
    // Hides the hat, coat and tail-lace slots.
    static void hideCatDecorateSlots(eng::SkeletonAnimation* skeleton);

private:
    enum class Need { Mood, Hunger, Cleaness, Sleepiness };
    void changeNeed(Need need, int amount);
    void createShitTick();
    int topLevelTargetExp() const;
    void unlockLevelItems(const LevelConfigInfo& row);

    int level = 0;
    float exp = 0.0f;
    std::map<std::string, std::unique_ptr<LevelConfigInfo>> levelTable;
    int shitCount = 0;
    int goldenShitCount = 0;
    int mood = kNeedStart;
    int hunger = kNeedStart;
    int cleaness = kNeedStart;
    int sleepiness = kNeedStart;
    float experienceRate = 1.0f;
    bool isRoleSleeping = false;
};
