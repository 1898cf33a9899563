#include "Progression/TaskManager.h"

#include <algorithm>

#include "BroloFramework/Utils/GameUtils.h"
#include "Common/EngineServices.h"
#include "GameData/CatalogueLoader.h"
#include "GameData/DurableStep.h"
#include "GameData/TaskInfo.h"
#include "eng/UserDefault.h"

namespace {

const char* const kTaskTable = "configs/taskConfig.csv";
const char* const kLatestRandomTaskTime = "kLatestRandomTaskTime";
const char* const kCurrentTaskGroup = "kCurrentTaskGroup";
const char* const kTaskOperatePrefix = "kTaskOperatePrefix";
// Shared with the achievement levels; task ids and achievement kinds never collide.
const char* const kTaskCompletePrefix = "kTaskCompletePrefix";
const char* const kTaskCompleteReward = "kTaskCompleteReward";
constexpr int kFirstGroup = 901;
constexpr int kLastGroup = 903;

eng::UserDefault* store() { return eng::UserDefault::getInstance(); }


}  // namespace

TaskManager::TaskManager() {
    // With no stored time this reads "0", so the first run also starts a cycle.
    const int64_t cycleStart = services::parseSeconds(store()->getStringForKey(kLatestRandomTaskTime, "0"));
    const int64_t now = services::nowSeconds();
    // A start in the future (the clock was set back) counts as no time passed.
    if (now - cycleStart > kCycleSeconds) {
        store()->setStringForKey(kLatestRandomTaskTime, services::formatSeconds(now));
        // Group 0 means none drawn yet; parseTaskList picks one at the first row it reads.
        store()->setIntegerForKey(kCurrentTaskGroup, 0);
        store()->setBoolForKey(kTaskCompleteReward, false);
        notifyChanged();
    }
    // Its flush commits a new cycle together with the group drawn for it.
    parseTaskList();
}

TaskManager::~TaskManager() = default;

void TaskManager::parseTaskList() {
    todoList_.clear();
    catalogue::forEachRecord<TaskInfo>(kTaskTable, [this](std::unique_ptr<TaskInfo> task) {
        const int id = task->get_id();
        const int stored = store()->getIntegerForKey(services::prefixedKey(kTaskOperatePrefix, id).c_str(), 0);
        task->set_currentOperateCount(stored);
        // The finished mark is not stored itself; it is worked out again here from the count.
        if (task->get_operatecount() == stored) task->set_isFinished(true);

        int group = store()->getIntegerForKey(kCurrentTaskGroup, 0);
        // Drawn once and stored, so the rows after it and later starts in the same cycle read the
        // same group.
        if (group == 0) {
            group = GameUtils::randomI(kFirstGroup, kLastGroup);
            store()->setIntegerForKey(kCurrentTaskGroup, group);
        }
        // The group is the id without its last two digits: 90205 / 100 gives 902.
        if (id / 100 == group) {
            todoList_.push_back(std::move(task));
            return;
        }
        // Rows of the other groups lose their count and reward flag, so old progress is gone if
        // such a group is drawn later.
        store()->setIntegerForKey(services::prefixedKey(kTaskOperatePrefix, id).c_str(), 0);
        store()->setBoolForKey(services::prefixedKey(kTaskCompletePrefix, id).c_str(), false);
    });
    // The group drawn and the other groups' resets go to disk together rather than one sync a row.
    store()->flush();
}

// The pointers are good until parseTaskList runs again, since it clears the list and frees the
// records.
std::vector<TaskInfo*> TaskManager::getTodoList() const {
    std::vector<TaskInfo*> out;
    out.reserve(todoList_.size());
    for (const auto& task : todoList_) out.push_back(task.get());
    return out;
}

// Null for an id outside today's group, which is why counting such a task does nothing.
TaskInfo* TaskManager::getTaskByTaskID(int id) const {
    for (const auto& task : todoList_) {
        if (task->get_id() == id) return task.get();
    }
    return nullptr;
}

TaskInfo* TaskManager::getTaskByName(const std::string& name) const {
    for (const auto& task : todoList_) {
        if (task->get_name() == name) return task.get();
    }
    return nullptr;
}

void TaskManager::increaseTaskOperationCount(int id, int count) {
    if (TaskInfo* task = getTaskByTaskID(id)) increaseOperationCount(task, count);
}

void TaskManager::increaseTaskOperationCount(const std::string& name, int count) {
    if (TaskInfo* task = getTaskByName(name)) increaseOperationCount(task, count);
}

void TaskManager::increaseOperationCount(TaskInfo* task, int count) {
    if (!task || count <= 0) return;
    const int target = task->get_operatecount();
    // Added in 64 bits so a large count cannot overflow before the cap. With 3 done, a target of 5
    // and a count of 4, wanted is 7 and next becomes 5.
    const long long wanted = static_cast<long long>(task->get_currentOperateCount()) + count;
    const int next = static_cast<int>(std::min<long long>(wanted, target));
    const int id = task->get_id();
    // Registered before the change, with the old values. It captures the id rather than the
    // pointer, because the list may have been parsed again and the record freed by the time it
    // runs.
    DurableStep::onRollback([this, id, old = task->get_currentOperateCount(), finished = task->get_isFinished()] {
        TaskInfo* rolledBack = getTaskByTaskID(id);
        if (!rolledBack) return;
        rolledBack->set_currentOperateCount(old);
        rolledBack->set_isFinished(finished);
        notifyChanged();
    });
    task->set_currentOperateCount(next);
    store()->setIntegerForKey(services::prefixedKey(kTaskOperatePrefix, task->get_id()).c_str(), next);
    store()->flush();
    // Progress below the target is saved without telling the listeners; they hear of it when the
    // target is reached.
    if (next != target) return;
    task->set_isFinished(true);
    notifyChanged();
}

bool TaskManager::isFinishedTask(int id) const {
    const TaskInfo* task = getTaskByTaskID(id);
    return task && task->get_isFinished();
}

bool TaskManager::isFinishedTask(const std::string& name) const {
    const TaskInfo* task = getTaskByName(name);
    return task && task->get_isFinished();
}

void TaskManager::setTaskFinishedWithTaskID(int id, bool finished) {
    TaskInfo* task = getTaskByTaskID(id);
    if (!task) return;
    // Changes the record in memory only; the stored count stays as it was, and the next parse
    // derives the mark from that.
    task->set_isFinished(finished);
    notifyChanged();
}

void TaskManager::setTaskFinishedWithName(const std::string& name, bool finished) {
    TaskInfo* task = getTaskByName(name);
    if (!task) return;
    task->set_isFinished(finished);
    notifyChanged();
}

bool TaskManager::isFinishedAllTask() const {
    // True for an empty list as well, as all_of is.
    return std::all_of(todoList_.begin(), todoList_.end(), [](const auto& task) { return task->get_isFinished(); });
}

int TaskManager::getFinishedTaskNumber() const {
    return static_cast<int>(
        std::count_if(todoList_.begin(), todoList_.end(), [](const auto& task) { return task->get_isFinished(); }));
}

int TaskManager::getRewardGottenNumber() const {
    return static_cast<int>(std::count_if(todoList_.begin(), todoList_.end(),
                                          [this](const auto& task) { return isTaskRewardGotten(task->get_id()); }));
}

bool TaskManager::isEveryTaskRewardGotten() const {
    // Compares two numbers: 3 tasks finished and 3 rewards taken means nothing is waiting, even
    // with 2 tasks still open. Once all 5 of 5 are done and taken, the extra reward for completing
    // the list must be taken too.
    if (getFinishedTaskNumber() != getRewardGottenNumber()) return false;
    if (isFinishedAllTask()) return isTaskCompleteRewardGotten();
    return true;
}

bool TaskManager::isTaskRewardGotten(int id) const {
    return store()->getBoolForKey(services::prefixedKey(kTaskCompletePrefix, id).c_str(), false);
}

void TaskManager::setIsTaskRewardGotten(int id, bool gotten) {
    // Committed by the purse's flush that pays the reward right after.
    store()->setBoolForKey(services::prefixedKey(kTaskCompletePrefix, id).c_str(), gotten);
    notifyChanged();
    // A step rolled back puts the flag back; the badges read it again.
    DurableStep::onRollback([this] { notifyChanged(); });
}

bool TaskManager::isTaskCompleteRewardGotten() const { return store()->getBoolForKey(kTaskCompleteReward, false); }

void TaskManager::setTaskCompleteRewardGotten(bool gotten) {
    store()->setBoolForKey(kTaskCompleteReward, gotten);
    // Flushed here at once, unlike the flag of a single task, which waits for the purse.
    store()->flush();
    notifyChanged();
    DurableStep::onRollback([this] { notifyChanged(); });
}

void TaskManager::notifyChanged() { dispatchDelegateEvent(&DailyTaskDelegate::onTaskStatusChanged); }
