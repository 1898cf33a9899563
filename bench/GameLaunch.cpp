#include "GameLaunch.h"

#include <cstdlib>
#include <filesystem>

#include "House/GameViewController.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Entry.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"
#include "support/ManagerTestEnv.h"

namespace benchgame {

void frame() {
    // Clock and tick advance by the same step, so both measures of time agree.
    plat::Clock::advance(kFrame);
    eng::Director::getInstance()->tick(kFrame);
}

void freshSave(const char* tag) {
    // Taps and timers flush the store: keep the disk's sync out of the frame.
    if (std::filesystem::is_directory("/dev/shm")) setenv("CATGAME_TEST_TMP", "/dev/shm/catgame-bench", 0);
    testenv::freshStore(tag);
    eng::FileUtils::getInstance()->setAssetRoot(CATGAME_ASSETS_DIR);
}

void launch(const char* tag, const std::function<void()>& prepare) {
    eng::Director::getInstance()->reset();
    freshSave(tag);
    eng::UserDefault::getInstance()->setBoolForKey("KEY_GAME_GUIDENCE", true);
    // Runs after the store is made fresh and before the start, so what it saves is not wiped.
    if (prepare) prepare();
    eng::Image::setStandInForMissing(true);
    plat::start(eng::Size(1080, 1920));
}

GameViewController* runToHouse() {
    // Gives up with null after 600 frames without the house as the running scene's first child.
    for (int i = 0; i < 600; ++i) {
        frame();
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) continue;
        if (auto* house = dynamic_cast<GameViewController*>(scene->getChildren().at(0))) return house;
    }
    return nullptr;
}

GameViewController* startHouse(const char* tag, const std::function<void()>& prepare) {
    launch(tag, prepare);
    return runToHouse();
}

void finish() {
    plat::shutdown();
    eng::Image::setStandInForMissing(false);
    eng::Director::getInstance()->reset();
    std::error_code ignored;
    // With an error code passed, a failed removal does not throw.
    std::filesystem::remove_all(eng::FileUtils::getInstance()->getWritablePath(), ignored);
}

}  // namespace benchgame
