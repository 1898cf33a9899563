#include "CatLifeJob.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Progression/AchievementManager.h"
#include "Progression/TaskManager.h"
#include "Role/RoleAttributeManager.h"
#include "Role/RoleStateMachine.h"
#include "Role/RoleStates.h"
#include "Role/SicknessManager.h"
#include "Role/StateInfoManager.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Rng.h"

namespace {

void printCat(const char* when) {
    RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    std::printf("[%s] state %s mood %d hunger %d cleanliness %d sleepiness %d droppings %d (golden %d) "
                "level %d exp %.1f/%d%s\n",
                when, RoleStateMachine::getInstance()->getCurrentStateID().c_str(), cat->getMood(), cat->getHunger(),
                cat->getCleaness(), cat->getSleepiness(), cat->getShitCount(), cat->getGoldenShitCount(),
                cat->getCurrentLevel(), cat->getCurrentExp(), cat->getNextLevelTargetExp(),
                SicknessManager::getInstance()->isInIllStatus() ? " ill" : "");
}

// Prints every change as the timers make it, stamped with the simulated time.
struct ChangePrinter : RoleAttributeChangeDelegate {
    double* elapsed = nullptr;
    void onRoleAttributeChanged(AttributeType type) override {
        static const char* const kNames[] = {"", "mood", "hunger", "cleanliness", "sleepiness",
                                             "golden dropping", "dropping", "experience", "level up"};
        char when[32];
        std::snprintf(when, sizeof when, "t+%.0fs %s", *elapsed, kNames[type]);
        printCat(when);
    }
};

}  // namespace

int runCatLifeJob(double simulatedSeconds, double secondsAway) {
    // The runner has set the asset root and the save folder (a fixed folder, so the next run finds the
    // leaving record).
    eng::FileUtils* files = eng::FileUtils::getInstance();
    // Simulated wall time moves only with the loop. It starts at the real now, or, when the last run's
    // simulated day ended later, that long after it, so every run finds the cat some time away.
    const int64_t lastLeft = RoleAttributeManager::getStoredLeavingTime();
    const int64_t resumeAt = lastLeft > 0 ? lastLeft + static_cast<int64_t>(secondsAway) : 0;
    plat::Clock::setNow(std::max<int64_t>(plat::Clock::nowMillis(), resumeAt * 1000));
    plat::Rng::srand48(static_cast<long>(plat::Clock::nowSeconds()));

    StateInfoManager::getInstance();
    SicknessManager::getInstance();
    TaskManager::getInstance();
    AchievementManager::getInstance();
    // Built last: its start applies the change since the last run.
    RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    printCat(lastLeft > 0 ? "start, after the time away" : "first start");

    double elapsed = 0;
    ChangePrinter printer;
    printer.elapsed = &elapsed;
    cat->addDelegate(&printer);
    RoleStateMachine::getInstance()->initialize();

    const float step = 1.0f;
    bool putToBed = false;
    while (elapsed < simulatedSeconds) {
        // Halfway the cat goes to sleep, as the bedroom's lamp would send it.
        if (!putToBed && elapsed >= simulatedSeconds / 2) {
            putToBed = true;
            RoleStateMachine::getInstance()->changeState(new SleepState());
            cat->setIsRoleSleeping(true);
        }
        eng::Director::getInstance()->runFor(step);
        elapsed += step;
    }
    cat->removeDelegate(&printer);

    cat->storeLeavingRecord();
    printCat("saved");
    std::printf("store: %s\n", files->getWritablePath().c_str());
    return 0;
}
