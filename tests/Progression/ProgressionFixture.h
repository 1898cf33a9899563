#pragma once
// Fixture tables for the task and achievement managers.
#include <gtest/gtest.h>

#include "support/ManagerTestEnv.h"

namespace progressiontest {

inline const char* const kTaskTable =
    "id,description,name,operatecount,rewardcount\r\n"
    "90101,1,eat,3,10\r\n"
    "90102,1,buyfood,4,10\r\n"
    "90103,1,broken,0,10\r\n"
    "90201,1,clean,2,10\r\n"
    "90202,1,game,1,10\r\n"
    "90301,1,wheel,1,10\r\n"
    "90304,1,tree,2,10\r\n";

inline const char* const kAchievementTable =
    "id,name,des,coin,diamond,condition,conditiondes\r\n"
    "110101,1,2,10,0,2,2\r\n"
    "110102,1,2,20,0,5,5\r\n"
    "110301,1,2,10,1,100,100\r\n"
    "110302,1,2,20,2,500,500\r\n"
    "110401,1,2,10,0,1,1\r\n";

// Before either manager is built: they read their tables once, when they are made.
inline void addTables() {
    testenv::addTable("configs/taskConfig.csv", kTaskTable);
    testenv::addTable("configs/achievementConfig.csv", kAchievementTable);
}

}  // namespace progressiontest
