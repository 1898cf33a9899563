#include "CatLifeJob.h"

#include <cstdio>
#include <iostream>

#include "House/BedRoomLayer.h"
#include "House/GameViewController.h"
#include "Role/RoleAttributeManager.h"
#include "Role/RoleStateMachine.h"
#include "Role/SicknessManager.h"
#include "Runner.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Entry.h"
#include "eng/FileUtils.h"
#include "eng/Scene.h"
#include "eng/ui/CheckBox.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// Logo and loading take 3.95 s; a house that is not up well after that has failed to start.
constexpr double kLongestStart = 10;

void printCat(const char* when) {
    RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    std::printf("[%s] state %s mood %d hunger %d cleanliness %d sleepiness %d droppings %d (golden %d) "
                "level %d exp %.1f/%d%s\n",
                when, RoleStateMachine::getInstance()->getCurrentStateID().c_str(), cat->getMood(), cat->getHunger(),
                cat->getCleaness(), cat->getSleepiness(), cat->getShitCount(), cat->getGoldenShitCount(),
                cat->getCurrentLevel(), cat->getCurrentExp(), cat->getNextLevelTargetExp(),
                SicknessManager::getInstance()->isInIllStatus() ? " ill" : "");
    std::fflush(stdout);
}

// Prints every change as the timers make it, stamped with the simulated time.
struct ChangePrinter : RoleAttributeChangeDelegate {
    const double* elapsed = nullptr;
    void onRoleAttributeChanged(AttributeType type) override {
        static const char* const kNames[] = {"", "mood", "hunger", "cleanliness", "sleepiness",
                                             "golden dropping", "dropping", "experience", "level up"};
        char when[48];
        std::snprintf(when, sizeof when, "t+%.0fs %s", *elapsed, kNames[type]);
        printCat(when);
    }
};

// What a player does on a new install: the first-run tutorial, doing what its hand shows and waiting
// for it to show, then from the courtyard, where it ends, home to the living room.
constexpr const char* kFirstRunTutorial[] = {
    "until guidance_target btn_hunger",
    "tap btn_hunger",
    "until guidance_target FoodGuideNode",
    "tap FoodGuideNode",
    "until eating 0",
    "until guidance_target FoodGuideNode",
    "drag FoodGuideNode BowlGuideNodeName",
    "until guidance_target btn_cleaness",
    "tap btn_cleaness",
    "until guidance_target sponge",
    // Brought to the cat, left there and rubbed slowly across its body and back.
    "drag sponge CatGuideNodeName",
    "swipe sponge 220 420 30",
    "swipe sponge 420 420 30",
    // Held over the cat for a second.
    "until guidance_target shower",
    "swipe shower CatGuideNodeName 60",
    "until guidance_target btn_courtyard",
    "tap btn_courtyard",
    // The hand's mark lies on the daisy bed; a finger taps the flowers it sees.
    "until guidance_target guideFlowerNode",
    "tap plant_80102",
    "until guidance -",
    // The first level's popup opens with its own tutorial.
    "until guidance_target btn_close",
    "tap btn_close",
    "until guidance -",
    "tap btn_mood",
    "until scene GameViewController",
};

// False when a line failed; the run then ends with the failure count.
bool playFirstRunTutorial() {
    std::printf("a new install: the first-run tutorial, played where its hand points\n");
    const int failedBefore = host::failureCount();
    for (const char* line : kFirstRunTutorial) host::runCommand(line, std::cout);
    return host::failureCount() == failedBefore;
}

GameViewController* runningHouse() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren())
        if (auto* house = dynamic_cast<GameViewController*>(child)) return house;
    return nullptr;
}

// As the switch does, also while a tutorial overlay would hold the player's finger back.
void switchOffTheBedroomLight() {
    GameViewController* house = runningHouse();
    if (!house) return;
    house->changePlace(broloFramework::SceneType_BedRoom);
    auto* light = house->findByName<eng::ui::CheckBox*>(BedRoomLayer::kLightSwitch);
    BedRoomLayer* bedroom = nullptr;
    for (eng::Node* up = light; up && !bedroom; up = up->getParent()) bedroom = dynamic_cast<BedRoomLayer*>(up);
    if (!bedroom || light->isSelected()) return;
    light->setSelected(true);
    bedroom->onCheckBoxClick(light, eng::ui::CheckBox::EventType::SELECTED);
}

}  // namespace

int runCatLifeJob(double simulatedSeconds) {
    eng::Director* director = eng::Director::getInstance();
    const int64_t lastLeft = RoleAttributeManager::getStoredLeavingTime();
    double waited = 0;
    while (!runningHouse() && waited < kLongestStart) {
        director->runFor(kFrame, kFrame);
        waited += kFrame;
    }
    host::flushLogs(std::cout);
    if (!runningHouse()) {
        std::cerr << "catgame: the house did not open within " << kLongestStart << " s\n";
        return 1;
    }
    std::printf("house open after %.2f s\n", waited + kFrame);
    host::runCommand("tree", std::cout);
    host::runCommand("state", std::cout);
    if (lastLeft > 0) {
        char when[64];
        std::snprintf(when, sizeof when, "start, %lld s after the last run", 
                      static_cast<long long>(plat::Clock::nowSeconds() - lastLeft));
        printCat(when);
    } else {
        printCat("first start");
    }
    if (!RoleAttributeManager::getInstance()->isGuidenceEnd()) {
        if (!playFirstRunTutorial()) std::cerr << "catgame: the first-run tutorial could not be played to its end\n";
        printCat("after the tutorial");
    }

    double elapsed = 0;
    ChangePrinter printer;
    printer.elapsed = &elapsed;
    RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    cat->addDelegate(&printer);
    // Second by second, so each change is stamped with the second it happened in. The first half in the
    // living room, the second in the bedroom with the light off.
    bool inBedroom = false;
    while (elapsed < simulatedSeconds) {
        if (!inBedroom && elapsed >= simulatedSeconds / 2) {
            inBedroom = true;
            std::printf("t+%.0fs into the bedroom, light off\n", elapsed);
            switchOffTheBedroomLight();
            host::flushLogs(std::cout);
            printCat("in the dark bedroom");
        }
        director->runFor(1.0, kFrame);
        elapsed += 1.0;
    }
    cat->removeDelegate(&printer);
    host::flushLogs(std::cout);

    plat::enterBackground();
    printCat("saved");
    host::runCommand("state", std::cout);
    std::printf("store: %s\n", eng::FileUtils::getInstance()->getWritablePath().c_str());
    return 0;
}
