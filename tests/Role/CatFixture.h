#pragma once
// Fixture tables and a listener for the cat tests. The tables go in before any manager is built,
// since the managers read them once per process.
#include <gtest/gtest.h>

#include <vector>

#include "Journal/GuidanceController.h"
#include "Role/RoleAttributeManager.h"
#include "Role/RoleStateMachine.h"
#include "Role/SicknessManager.h"
#include "eng/AudioEngine.h"
#include "eng/Ref.h"
#include "eng/Scheduler.h"
#include "Common/EngineServices.h"
#include "support/EngineFixture.h"
#include "support/ManagerTestEnv.h"

namespace cattest {

// Idle: mood -1 per 600 s, hunger -1 per 300 s, cleanliness -1 per 900 s, sleepiness -1 per 1200 s.
inline const char* const kStateTable =
    "behavior,mood,hunger,cleaness,sleepiness\r\n"
    "Idle,\"-1,600\",\"-1,300\",\"-1,900\",\"-1,1200\"\r\n"
    "Sleep,\"-1,1200\",\"-1,600\",\"-1,1800\",\"1,30\"\r\n"
    "Eat,\"0,0\",\"0,0\",\"0,0\",\"0,0\"\r\n"
    "Courtyard,\"1,60\",\"-1,120\",\"-1,180\",\"-1,240\"\r\n"
    "PlayGame,\"2,60\",\"-2,120\",\"-1,180\",\"-2,240\"\r\n"
    "Clean,\"2,10\",\"0,0\",\"3,3\",\"0,0\"\r\n"
    "Decorate,\"0,60\",\"0,60\",\"0,60\",\"0,60\"\r\n"
    "Fondle,\"4,4\",\"0,0\",\"0,0\",\"0,0\"\r\n";

inline const char* const kLevelTable =
    "level,exp,get_coin,get_diamond,unlock_item\r\n"
    "1,100,10,0,\r\n"
    "2,150,20,1,\"30101,40299\"\r\n"
    "3,200,30,2,\r\n";

inline const char* const kSicknessTable =
    "name,stepType,resource,responseBone\r\n"
    "cold,\"1,2\",\"a,b\",\"head,body\"\r\n"
    "tetter,1,a,body\r\n"
    "unhappy,1,a,head\r\n"
    "stomachtrouble,\"1,2,3\",\"a,b,c\",\"body,body,body\"\r\n"
    "eyeinflammation,1,a,eye\r\n";

inline const char* const kClothesTable =
    "id,name,cost_coin,cost_diamond,exp,unlock_level,type\r\n"
    "30101,1,100,0,1,2,hat\r\n";

inline const char* const kAchievementTable =
    "id,name,des,coin,diamond,condition,conditiondes\r\n"
    "110401,1,2,10,0,1,1\r\n"
    "110402,1,2,20,0,2,2\r\n";

// Before any manager is built: the managers read their tables once, when they are made.
inline void addTables() {
    testenv::addTable("configs/state.csv", kStateTable);
    testenv::addTable("configs/levelConfig.csv", kLevelTable);
    testenv::addTable("configs/sickness.csv", kSicknessTable);
    testenv::addTable("configs/achievementConfig.csv", kAchievementTable);
    testenv::addTable("configs/clothes.csv", kClothesTable);
}

struct Recorder : RoleAttributeChangeDelegate {
    std::vector<int> types;
    std::function<void(AttributeType)> onEach;
    void onRoleAttributeChanged(AttributeType type) override {
        types.push_back(type);
        if (onEach) onEach(type);
    }
};

// Every test starts from an empty store, the clock at noon, a healthy rested-enough cat and no timers.
class CatTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        addTables();
        setNeeds(60, 60, 60, 60);
        eng::SimpleAudioEngine::getInstance()->clearCalls();
        // Last, so the timers of managers built just now do not run into the test.
        services::scheduler()->unscheduleAll();
    }
    void TearDown() override { attributes()->removeDelegate(&recorder); }

    static RoleAttributeManager* attributes() { return RoleAttributeManager::getInstance(); }
    static void setNeeds(int mood, int hunger, int cleaness, int sleepiness) {
        attributes()->setMood(mood);
        attributes()->setHunger(hunger);
        attributes()->setCleaness(cleaness);
        attributes()->setSleepiness(sleepiness);
    }
    void listen() { attributes()->addDelegate(&recorder); }

    Recorder recorder;
};

}  // namespace cattest
