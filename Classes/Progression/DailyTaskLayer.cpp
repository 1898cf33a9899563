/*
 * Shows the day's tasks as a popup and makes each row's button either a jump to where the task is
 * done or the collection of its coins. Rows are matched to tasks by position, but a button carries
 * its task's id in its tag, so a tap finds the task through the id and the route through the
 * task's name. Collected flags are read from TaskManager, and the whole list is redrawn from there
 * after a reward. That redraw is also what opens the big award, once the collected count equals
 * the number of tasks.
 */
#include "Progression/DailyTaskLayer.h"

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/DurableStep.h"
#include "GameData/TaskInfo.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Progression/GetTipNode.h"
#include "Common/PopupSupport.h"
#include "Progression/ProgressionRoutes.h"
#include "Progression/TaskManager.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/UserDefault.h"
#include "eng/ui/Button.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace {

const char* const kLayout = "task.csb";
const char* const kGoNowImage = "ui/task/btn_gonow.png";
// Counts the collected tasks already reported, 1 to 5, then starts again.
const char* const kRewardEventCounter = "DailyTask_Reward";
const char* const kLeavingAd = "closeTask";
constexpr int kProgressMarks = 5;
constexpr int kAllDoneDiamonds = 1;

float percentOf(const TaskInfo* task) {
    const int target = task->get_operatecount();
    // A target of nothing counts as done.
    if (target <= 0) return 100.0f;
    // Both counts are cast before the division: 2 of 5 gives 0.4 and then 40, where integer
    // division would give 0 until the target is reached.
    return static_cast<float>(task->get_currentOperateCount()) / static_cast<float>(target) * 100.0f;
}

}  // namespace

void DailyTaskLayer::show() {
    if (DailyTaskLayer* list = create()) list->showOnRunningScene();
}

DailyTaskLayer* DailyTaskLayer::create() { return eng::createWithInit<DailyTaskLayer>(); }

DailyTaskLayer::DailyTaskLayer() {
    using broloFramework::SceneType;
    // The keys are task names and must match get_name() exactly; a task whose name has no entry
    // here gets a button that only plays its sound.
    routes_["feed"] = parseMainRouterFunction(broloFramework::SceneType_DiningRoom);
    routes_["clean"] = parseMainRouterFunction(broloFramework::SceneType_BathRoom);
    // The popup leaves the scene before the route has finished. The reference held in
    // onButtonClick keeps this object, and with it the std::function being run, alive until the
    // call returns.
    routes_["game"] = [this] {
        removeFromParent();
        ZBAnalysis::getInstance()->sendEvent("MiniGameEntrance_Other", "");
        progression::routes().openGameChooser();
    };
    routes_["communicate"] = parseCourtyardRouterFunction();
    routes_["dress"] = [this] {
        progression::routes().openDressUp();
        close();
    };
    routes_["buyfood"] = [this] {
        removeFromParent();
        progression::routes().openFoodShop(1);
    };
    routes_["playwithcat"] = parseMainRouterFunction(broloFramework::SceneType_LivingRoom);
    routes_["decorateroom"] = [this] {
        // Drawn on each tap rather than when the map is built, so a repeated tap can lead to
        // another room.
        const auto room = static_cast<SceneType>(GameUtils::randomI(1, 4));
        removeFromParent();
        progression::routes().openDecoration(room);
    };
    routes_["turnplate"] = [this] {
        removeFromParent();
        progression::routes().openFortuneWheel();
    };
    routes_["collecttreereward"] = parseCourtyardRouterFunction();
    routes_["collectflowerreward"] = parseCourtyardRouterFunction();
}

DailyTaskLayer::Route DailyTaskLayer::parseMainRouterFunction(broloFramework::SceneType room) {
    // The room is captured by value because the parameter is gone by the time the route runs.
    return [this, room] {
        progression::routes().showRoom(room);
        removeFromParent();
    };
}

DailyTaskLayer::Route DailyTaskLayer::parseCourtyardRouterFunction() {
    // From the courtyard itself the popup stays open.
    return [] { progression::routes().showCourtyard(); };
}

bool DailyTaskLayer::init() {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    // Fetched once for the life of the popup. Redraws read the progress through these same
    // pointers, which the popup does not own and must not delete.
    tasks_ = TaskManager::getInstance()->getTodoList();
    setLeavingAd(kLeavingAd);
    findViewByName<eng::ui::Widget*>(root_, "Panel",
                                     [this](eng::Ref* sender, TouchType type) { onButtonClick(sender, type); });
    updateUI();
    return true;
}

// Null for an id outside the list fetched at init; both callers then do nothing.
TaskInfo* DailyTaskLayer::taskById(int id) const {
    for (TaskInfo* task : tasks_)
        if (task->get_id() == id) return task;
    return nullptr;
}

void DailyTaskLayer::updateUI() {
    TaskManager* manager = TaskManager::getInstance();
    eng::Node* all = findViewByName<eng::Node*>(root_, "all");
    auto* bigAward = findViewByName<eng::ui::Widget*>(all, "btn_big_award");
    eng::Node* bigTaken = findViewByName<eng::Node*>(all, "big_big_award2");
    // The big award starts locked on each redraw and is unlocked only at the end, so the early
    // return for an unfinished list leaves it without touch.
    if (bigAward) bigAward->setTouchEnabled(false);
    if (bigTaken) bigTaken->setVisible(false);

    for (size_t i = 0; i < tasks_.size(); ++i) {
        const TaskInfo* task = tasks_[i];
        // The layout numbers its rows from 1 while the list counts from 0, so tasks_[0] fills
        // take_1.
        eng::Node* row = findViewByName<eng::Node*>(root_, "take_" + std::to_string(i + 1));
        if (!row) {
            eng::log("%s: no row take_%zu for task %d", kLayout, i + 1, task->get_id());
            continue;
        }
        if (auto* icon = findViewByName<eng::Sprite*>(row, "icon"))
            icon->setTexture("content/task/" + std::to_string(task->get_id()) + ".png");
        if (auto* title = findViewByName<eng::ui::Text*>(row, "task_title")) title->setString(task->get_description());
        if (auto* plan = findViewByName<eng::ui::LoadingBar*>(row, "plan")) plan->setPercent(percentOf(task));
        if (auto* number = findViewByName<eng::ui::Text*>(row, "plan_number"))
            number->setString(std::to_string(task->get_currentOperateCount()) + "/" +
                              std::to_string(task->get_operatecount()));
        auto* button = findViewByName<eng::ui::Button*>(row, "btn_get");
        if (button) {
            // The row buttons are told apart by this tag, which onButtonClick passes to taskById.
            button->setTag(task->get_id());
            // Only an unfinished task changes the picture; a finished one keeps what the button
            // already shows.
            if (!task->get_isFinished()) button->loadTextureNormal(kGoNowImage);
        }
        // This goes one way: no later redraw brings back the button of a collected task.
        if (manager->isTaskRewardGotten(task->get_id())) {
            if (button) {
                button->setTouchEnabled(false);
                button->setVisible(false);
            }
            if (eng::Node* done = findViewByName<eng::Node*>(row, "done")) done->setVisible(true);
        }
    }

    // Rows of the layout beyond today's tasks stay empty.
    for (size_t i = tasks_.size() + 1;; ++i) {
        eng::Node* row = findViewByName<eng::Node*>(root_, "take_" + std::to_string(i));
        // The first missing number ends the loop, so the layout has to number its rows without a
        // gap; rows after a gap would stay visible.
        if (!row) break;
        row->setVisible(false);
    }

    const int gotten = manager->getRewardGottenNumber();
    // With 3 tasks collected, main_plan1 to main_plan3 show and the other two are hidden.
    for (int k = 1; k <= kProgressMarks; ++k)
        if (eng::Node* mark = findViewByName<eng::Node*>(root_, "main_plan" + std::to_string(k))) mark->setVisible(k <= gotten);
    sendCollectedCountEvent(gotten);

    if (gotten != static_cast<int>(tasks_.size())) return;
    if (timeline_) timeline_->play(kStandbyAnimation, true);
    const bool taken = manager->isTaskCompleteRewardGotten();
    if (bigAward) {
        bigAward->setTouchEnabled(!taken);
        bigAward->setVisible(!taken);
    }
    if (bigTaken) bigTaken->setVisible(taken);
}

// Runs on each redraw, so the stored counter keeps a count from being reported twice. With the
// counter at 3 and 3 tasks collected it sends the event ending in "_3" and stores 4; further
// redraws at 3 then send nothing. After 5 the counter goes back to 1.
void DailyTaskLayer::sendCollectedCountEvent(int gotten) {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    const int counter = store->getIntegerForKey(kRewardEventCounter, 1);
    if (counter != gotten) return;
    ZBAnalysis::getInstance()->sendEvent(std::string(kRewardEventCounter) + "_" + std::to_string(gotten), "");
    store->setIntegerForKey(kRewardEventCounter, counter + 1 > kProgressMarks ? 1 : counter + 1);
    store->flush();
}

void DailyTaskLayer::onEnter() {
    PopupLayer::onEnter();
    ZBAdsManager::getInstance()->showBannerAds("main");
}

void DailyTaskLayer::onEnterTransitionDidFinish() {
    PopupLayer::onEnterTransitionDidFinish();
    // Every task collected already: "standby" loops once "in" is over.
    const bool allCollected = TaskManager::getInstance()->getRewardGottenNumber() == static_cast<int>(tasks_.size());
    if (allCollected) playEntry();
    else if (timeline_) timeline_->play(kInAnimation, false);
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_pop.mp3");
}

void DailyTaskLayer::onExit() {
    // The counterpart of the banner request in onEnter.
    ZBAdsManager::getInstance()->removeBannerAds();
    PopupLayer::onExit();
}

void DailyTaskLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* widget = dynamic_cast<eng::ui::Widget*>(sender);
    if (type != TouchType::ENDED || !widget || isClosing()) return;
    // A route or close() may take the popup off the scene. This reference keeps it and its widgets
    // alive to the end of the handler, including the name that is held by reference below.
    eng::RefPtr<DailyTaskLayer> hold(this);
    const std::string& name = widget->getName();
    if (name == "btn_close") {
        close();
    } else if (name.find("btn_get") != std::string::npos) {
        ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_common.mp3");
        TaskInfo* task = taskById(widget->getTag());
        if (!task) return;
        if (task->get_isFinished()) {
            showRewardGetAnimation(task->get_id());
            return;
        }
        auto route = routes_.find(task->get_name());
        if (route != routes_.end()) route->second();
    } else if (name == "btn_big_award") {
        // Until the answer comes, a second tap must not offer it again.
        widget->setTouchEnabled(false);
        showRewardTipNode();
    } else if (name == "Panel") {
        // The first tap on the panel turns off its own touch.
        widget->setTouchEnabled(false);
    }
}

void DailyTaskLayer::showRewardGetAnimation(int taskId) {
    TaskManager* manager = TaskManager::getInstance();
    TaskInfo* task = taskById(taskId);
    // Another list, or a tap during this one's redraw, may have collected it already.
    if (!task || !task->get_isFinished() || manager->isTaskRewardGotten(taskId)) return;
    {
        // The collected flag and the coins reach the disk together.
        DurableStep step("task " + std::to_string(taskId) + " reward");
        // The flag and the coins are set inside one step, so neither can be stored without the
        // other: coins alone could be collected again, and a flag alone would lose them.
        manager->setIsTaskRewardGotten(taskId, true);
        VirtualCurrencyManager::getInstance()->addVitrualCurrency(kCurrencyGold, task->get_rewardcount());
        // Without a commit no coins fly; the list is only redrawn from what the manager now
        // reports.
        if (!step.commit()) {
            updateUI();
            return;
        }
    }
    GameUtils::showRewardGetAnimation(popup::kAwardCoinIcon, task->get_rewardcount());
    updateUI();
}

void DailyTaskLayer::showRewardTipNode() {
    // The reward popup's callback holds this reference, so the list outlives its scene until the
    // answer comes and can still be asked whether it is running.
    eng::RefPtr<DailyTaskLayer> self(this);
    GetTipNode::show("ui_public/daily/award_diamond.png", "ui_public/public/lable_diamond.png", "", kAllDoneDiamonds,
                     [self](bool doubled) {
                         TaskManager* manager = TaskManager::getInstance();
                         // Checked again at the answer, since a second list may have collected the
                         // award while this offer was open. In that case nothing is paid and only
                         // the redraw follows.
                         if (!manager->isTaskCompleteRewardGotten()) {
                             // One diamond, or two when doubled; the flying icons below show the
                             // same number.
                             const int diamonds = doubled ? kAllDoneDiamonds * 2 : kAllDoneDiamonds;
                             // The diamonds and the collected flag reach the disk together.
                             DurableStep step("the all-tasks reward");
                             VirtualCurrencyManager::getInstance()->addDiamond(diamonds);
                             manager->setTaskCompleteRewardGotten(true);
                             if (step.commit()) {
                                 GameUtils::showRewardGetAnimation(popup::kAwardDiamondIcon, diamonds);
                                 ZBAnalysis::getInstance()->sendEvent("DailyTask_Reward_All", "");
                             }
                         }
                         // The list may have gone with its scene meanwhile.
                         if (self->isRunning()) self->updateUI();
                     });
}
