#pragma once
// Today's tasks: a row each with its progress and one button that goes to the task, collects its
// coins once it is done, and then shows it done; the big award pays the all-done diamond.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/ScreenGlobals.h"

class TaskInfo;

class DailyTaskLayer : public PopupLayer {
public:
    using Route = std::function<void()>;

    // Adds a new popup on the running scene on every call.
    static void show();
    static DailyTaskLayer* create();
    DailyTaskLayer();
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Consumed, and nothing else.
    bool onBackKeyDown() override { return true; }
    void onButtonClick(eng::Ref* sender, TouchType type) override;

    void updateUI();
    // Collects a finished task's coins, once.
    void showRewardGetAnimation(int taskId);
    // Offers the all-done reward once every task's coins are in.
    void showRewardTipNode();

    Route parseMainRouterFunction(broloFramework::SceneType room);
    Route parseCourtyardRouterFunction();
    bool hasRoute(const std::string& taskName) const { return routes_.count(taskName) > 0; }

private:
    TaskInfo* taskById(int id) const;
    void sendCollectedCountEvent(int gotten);

    std::vector<TaskInfo*> tasks_;
    std::map<std::string, Route> routes_;
};
