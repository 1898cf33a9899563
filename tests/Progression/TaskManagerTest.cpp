/*
 * Checks how daily tasks are drawn, counted, finished and rewarded. A scripted random value
 * decides which group a new TaskManager would draw, and the clock decides whether it starts a
 * cycle or goes on with the stored one. Counts, flags, group and start time outlive the manager in
 * the shared store, so building a second one over it plays the part of a restart.
 */
#include <gtest/gtest.h>

#include "GameData/TaskInfo.h"
#include "ProgressionFixture.h"
#include "Progression/TaskManager.h"

using testenv::store;

namespace {

struct TaskRecorder : DailyTaskDelegate {
    int calls = 0;
    void onTaskStatusChanged() override { ++calls; }
};

// randomI(901, 903) = 901 + raw % 3.
std::unique_ptr<TaskManager> startWithGroup(int group) {
    // Drops draws left by earlier code, so that the constructor meets this one first: 901 gives
    // raw 0, 902 gives 1, 903 gives 2.
    plat::Rng::clearScript();
    plat::Rng::script({group - 901});
    auto tasks = std::make_unique<TaskManager>();
    // A manager that goes on with a running cycle may leave the value unused; without this it
    // would feed a later draw.
    plat::Rng::clearScript();
    return tasks;
}

std::vector<int> ids(const TaskManager& tasks) {
    std::vector<int> out;
    for (TaskInfo* task : tasks.getTodoList()) out.push_back(task->get_id());
    return out;
}

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override { progressiontest::addTables(); }
};

}  // namespace

TEST_F(TaskTest, FirstRunDrawsOneGroupAndResetsTheOthers) {
    store()->setIntegerForKey("kTaskOperatePrefix90201", 2);
    store()->flush();
    auto tasks = startWithGroup(901);
    EXPECT_EQ(ids(*tasks), (std::vector<int>{90101, 90102, 90103}));
    EXPECT_EQ(store()->getIntegerForKey("kCurrentTaskGroup", 0), 901);
    EXPECT_EQ(store()->getStringForKey("kLatestRandomTaskTime", ""), std::to_string(testenv::kStartSeconds));
    // The default of -1 tells a stored 0 from a missing key: the old count of 2 was written over,
    // not just left out.
    EXPECT_EQ(store()->getIntegerForKey("kTaskOperatePrefix90201", -1), 0);
}

TEST_F(TaskTest, ACycleEndsOnlyMoreThanADayAfterItBegan) {
    struct Case { int64_t later; bool newCycle; };
    // The limit is strict: exactly 86400 s still belongs to the old cycle, and a clock set back by
    // 5000 s does not end it either.
    const Case kCases[] = {{86400, false}, {86401, true}, {-5000, false}};
    for (const auto& c : kCases) {
        testenv::freshStore("tasks");
        startWithGroup(901)->increaseTaskOperationCount(90101, 2);
        plat::Clock::setNow((testenv::kStartSeconds + c.later) * 1000);
        auto later = startWithGroup(903);
        // Task ids start with their group: 90101 / 100 = 901.
        EXPECT_EQ(later->getTodoList().front()->get_id() / 100, c.newCycle ? 903 : 901) << c.later;
        if (!c.newCycle) {
            EXPECT_EQ(later->getTaskByTaskID(90101)->get_currentOperateCount(), 2) << c.later;
        }
    }
}

// A new cycle resets the groups it did not draw, so with 901 drawn twice the count and the task's
// own reward flag stay, while the all-done flag is cleared.
TEST_F(TaskTest, ANewCycleThatDrawsTheSameGroupKeepsItsProgress) {
    {
        auto tasks = startWithGroup(901);
        tasks->increaseTaskOperationCount(90101, 3);
        tasks->setIsTaskRewardGotten(90101, true);
        tasks->setTaskCompleteRewardGotten(true);
    }
    plat::Clock::setNow((testenv::kStartSeconds + 86401) * 1000);
    auto tasks = startWithGroup(901);
    EXPECT_TRUE(tasks->isFinishedTask(90101));
    EXPECT_TRUE(tasks->isTaskRewardGotten(90101));
    EXPECT_FALSE(tasks->isTaskCompleteRewardGotten());
}

TEST_F(TaskTest, CountsAreCappedAndFinishingNotifies) {
    auto tasks = startWithGroup(901);
    TaskRecorder heard;
    tasks->addDelegate(&heard);
    struct Step { int id; int count; int stored; int calls; };
    // The steps run on one manager, so stored and calls are running totals: 1 + 5 = 6 is cut to 3,
    // while 0 and -4 change nothing.
    const Step kSteps[] = {
        {90101, 1, 1, 0}, {90101, 0, 1, 0}, {90101, -4, 1, 0},
        {90101, 5, 3, 1},  // capped at the target of 3
        {90101, 1, 3, 2},  // at the target: finished again, heard again
        {90201, 1, 0, 2},  // another group's task: nothing stored, nobody told
    };
    for (const auto& s : kSteps) {
        tasks->increaseTaskOperationCount(s.id, s.count);
        EXPECT_EQ(store()->getIntegerForKey(("kTaskOperatePrefix" + std::to_string(s.id)).c_str(), 0), s.stored)
            << s.id << " + " << s.count;
        EXPECT_EQ(heard.calls, s.calls) << s.id << " + " << s.count;
    }
    tasks->increaseTaskOperationCount("buyfood", 2);
    EXPECT_EQ(tasks->getTaskByName("buyfood")->get_currentOperateCount(), 2);
    tasks->increaseTaskOperationCount("clean", 1);
    EXPECT_EQ(tasks->getTaskByName("clean"), nullptr);
    // The recorder is destroyed before the manager, being declared after it, and must not stay
    // registered.
    tasks->removeDelegate(&heard);
}

TEST_F(TaskTest, ATaskWithATargetOfNothingIsFinishedAtOnce) {
    auto tasks = startWithGroup(901);
    EXPECT_EQ(tasks->getTaskByTaskID(90103)->get_operatecount(), 0);
    EXPECT_TRUE(tasks->isFinishedTask(90103));
    EXPECT_EQ(tasks->getFinishedTaskNumber(), 1);
    tasks->increaseTaskOperationCount("broken", 1);
    EXPECT_EQ(tasks->getTaskByName("broken")->get_currentOperateCount(), 0) << "capped at the target";
    EXPECT_TRUE(tasks->isFinishedTask("broken"));
}

// The answer is false as long as a finished task's reward is untaken; once the whole group is
// finished, the all-done reward must be taken too.
TEST_F(TaskTest, BadgeWaitsForEveryRewardAndTheAllDoneReward) {
    auto tasks = startWithGroup(902);
    EXPECT_TRUE(tasks->isEveryTaskRewardGotten());  // nothing finished, nothing to take
    tasks->increaseTaskOperationCount(90201, 2);
    EXPECT_FALSE(tasks->isEveryTaskRewardGotten());
    tasks->setIsTaskRewardGotten(90201, true);
    EXPECT_TRUE(tasks->isEveryTaskRewardGotten());
    tasks->increaseTaskOperationCount("game", 1);
    tasks->setIsTaskRewardGotten(90202, true);
    EXPECT_TRUE(tasks->isFinishedAllTask());
    EXPECT_EQ(tasks->getFinishedTaskNumber(), 2);
    EXPECT_FALSE(tasks->isEveryTaskRewardGotten());
    tasks->setTaskCompleteRewardGotten(true);
    EXPECT_TRUE(tasks->isEveryTaskRewardGotten());
}

TEST_F(TaskTest, ProgressSurvivesARestartWithinTheCycle) {
    startWithGroup(901)->increaseTaskOperationCount(90102, 3);
    store()->reload();
    plat::Clock::setNow((testenv::kStartSeconds + 3600) * 1000);
    // Just an hour has passed, so the scripted 902 does not replace the group and 90102 is still
    // on the list.
    auto tasks = startWithGroup(902);
    EXPECT_EQ(tasks->getTaskByTaskID(90102)->get_currentOperateCount(), 3);
}
