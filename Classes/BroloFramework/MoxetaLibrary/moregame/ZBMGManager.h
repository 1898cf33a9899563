#pragma once
// The second publisher's more-games icon, page and offer wall. Nothing in the game builds it.
#include <memory>
#include <string>

#include "BroloFramework/DelegateManager.h"

class MXMoreGameDelegate {
public:
    // The offer wall's reward amount as decimal text.
    virtual void onIntegralWallRewarded(const std::string& amount) {}
};

class ZBMGManager : public DelegateManager<MXMoreGameDelegate> {
public:
    ZBMGManager();
    // A reward that arrives afterwards finds the manager gone and is dropped.
    ~ZBMGManager();

    // Always 60 x 60 at the given position; the last two arguments are not used.
    void showMoreGameIcon(int x, int y, int width, int height);
    void hideMoreGameIcon();
    bool hasMoreGameIcon();
    void clickMoreGameIcon() {}
    bool hasMoreGame();
    void showMoreGame();
    bool hasIntegralWall();
    // The listeners hear the reward on the engine's thread.
    void showIntegralWall();
    void activeIntegralWallReward() {}

private:
    // Held by the manager alone; the host's reward callback keeps a weak reference.
    std::shared_ptr<ZBMGManager*> self_;
};
