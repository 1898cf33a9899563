#pragma once
// The daily tasks: one group of the task table per cycle of more than a day, counted by id or name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BroloFramework/DelegateManager.h"
#include "BroloFramework/SingleTon.h"

class TaskInfo;

class DailyTaskDelegate {
public:
    virtual void onTaskStatusChanged() = 0;
};

class TaskManager : public SingleTon<TaskManager>, public DelegateManager<DailyTaskDelegate> {
public:
    static constexpr int64_t kCycleSeconds = 86400;

    TaskManager();
    ~TaskManager() override;

    void parseTaskList();
    // A copy of today's list in table order; the records stay owned by the manager.
    std::vector<TaskInfo*> getTodoList() const;
    TaskInfo* getTaskByTaskID(int id) const;
    TaskInfo* getTaskByName(const std::string& name) const;

    void increaseTaskOperationCount(int id, int count);
    void increaseTaskOperationCount(const std::string& name, int count);
    void increaseOperationCount(TaskInfo* task, int count);

    bool isFinishedTask(int id) const;
    bool isFinishedTask(const std::string& name) const;
    void setTaskFinishedWithTaskID(int id, bool finished);
    void setTaskFinishedWithName(const std::string& name, bool finished);
    bool isFinishedAllTask() const;
    int getFinishedTaskNumber() const;
    int getRewardGottenNumber() const;
    bool isEveryTaskRewardGotten() const;

    bool isTaskRewardGotten(int id) const;
    void setIsTaskRewardGotten(int id, bool gotten);
    bool isTaskCompleteRewardGotten() const;
    void setTaskCompleteRewardGotten(bool gotten);

private:
    void notifyChanged();

    std::vector<std::unique_ptr<TaskInfo>> todoList_;
};
