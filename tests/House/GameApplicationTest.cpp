// The launch as the phone's entry runs it: the chain of start screens, the search paths, the install
// time, and the cat's leaving record around the background.
#include "HouseFixture.h"
#include "House/DefaultScene.h"
#include "House/GameApplication.h"
#include "House/MoxetaLoadingScene.h"
#include "eng/Entry.h"

namespace housetest {
namespace {

// Starts the application through the platform layer and steps time forward to see which start
// screen is running, what was stored and how the background changes the cat. launch() resets the
// director, starts the platform and runs one frame of zero length, so that a first scene is up
// before any check. Anything that the start itself reads, such as the clock, must be set before
// launch(). A second launch in one test needs plat::shutdown() in between, and TearDown does the
// same before the fixture clears its own state.
class GameApplicationTest : public HouseTest {
protected:
    void TearDown() override {
        plat::shutdown();
        HouseTest::TearDown();
    }
    static void launch() {
        eng::Director::getInstance()->reset();
        ASSERT_TRUE(plat::start(eng::Size(640, 960)));
        eng::Director::getInstance()->tick(0);
    }
    // Looks at the scene's direct children and answers false while no scene is running.
    template <class T>
    static bool showing() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene) return false;
        for (eng::Node* child : scene->getChildren())
            if (dynamic_cast<T*>(child)) return true;
        return false;
    }
    static std::string installTime() {
        return eng::UserDefault::getInstance()->getStringForKey(GameApplication::kInstallTimeKey, "");
    }
};

TEST_F(GameApplicationTest, LaunchShowsTheLogoThenLoadingThenTheLivingRoom) {
    launch();
    EXPECT_TRUE(showing<DefaultScene>());
    // 1.9 s stops just short of the logo's 1.95 s, and the further 0.1 s steps over it. The
    // loading bar is bracketed in the same way.
    runFor(1.9);
    EXPECT_TRUE(showing<DefaultScene>()) << "the logo holds for 1.95 s";
    runFor(0.1);
    ASSERT_TRUE(showing<MoxetaLoadingScene>());
    runFor(1.95);
    EXPECT_TRUE(showing<MoxetaLoadingScene>()) << "the bar takes 2 s";
    runFor(0.1);
    ASSERT_TRUE(showing<GameViewController>());
    // No art ships in tests: the hand-over never depended on the logo's picture.
    EXPECT_TRUE(logged("bg/logo.png"));
    auto* house = dynamic_cast<GameViewController*>(eng::Director::getInstance()->getRunningScene()->getChildren().at(0));
    ASSERT_TRUE(house);
    EXPECT_EQ(house->getCurrentSceneType(), broloFramework::SceneType_LivingRoom);
}

TEST_F(GameApplicationTest, WithoutTheLoadingLayoutTheLogoHandsOverToTheHouse) {
    launch();
    // Emptied after the launch, because the launch fills the search paths; without them the
    // loading layout cannot be found.
    eng::FileUtils::getInstance()->setSearchPaths({});
    GameApplication::showLoadingScene();
    tick();
    EXPECT_TRUE(showing<GameViewController>()) << "never a null scene in the logo's place";
}

TEST_F(GameApplicationTest, SearchPathsJoinEveryBaseWithTheSixFoldersInOrder) {
    launch();
    const std::vector<std::string>& paths = eng::FileUtils::getInstance()->getSearchPaths();
    const std::vector<std::string>& folders = GameApplication::resourceFolders();
    ASSERT_EQ(folders.size(), 6u);
    std::vector<std::string> joined;
    for (const char* base : {"res-normal-en", "res-normal", "fonts"})
        for (const std::string& folder : folders) joined.push_back(std::string(base) + folder);
    // Three bases with six folders make 18 paths. They are compared with the last 18 entries, so
    // other paths may stand in front of them.
    ASSERT_GE(paths.size(), joined.size());
    // FileUtils keeps paths with a trailing slash.
    for (size_t i = 0; i < joined.size(); ++i)
        EXPECT_EQ(paths[paths.size() - joined.size() + i].rfind(joined[i], 0), 0u) << paths[paths.size() - joined.size() + i];
}

TEST_F(GameApplicationTest, InstallTimeIsStoredOnceInWholeSeconds) {
    // The clock counts milliseconds. The 999 at the end shows that the seconds are cut off, not
    // rounded up to 1700000001.
    plat::Clock::setNow(1700000000999LL);
    launch();
    EXPECT_EQ(installTime(), "1700000000");
    plat::shutdown();
    // A later launch with the clock set back leaves the first install time alone.
    plat::Clock::setNow(1600000000000LL);
    launch();
    // Had the second launch written the time again, this would read 1600000000.
    EXPECT_EQ(installTime(), "1700000000");
}

TEST_F(GameApplicationTest, BackgroundStoresTheLeavingRecordAndForegroundAppliesIt) {
    launch();
    RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    // Even during the logo, before the house exists.
    eng::SimpleAudioEngine::getInstance()->clearCalls();
    plat::enterBackground();
    EXPECT_EQ(RoleAttributeManager::getStoredLeavingTime(), plat::Clock::nowSeconds());
    const std::vector<std::string> paused = eng::SimpleAudioEngine::getInstance()->calls();
    EXPECT_NE(std::find(paused.begin(), paused.end(), "pauseBackgroundMusic"), paused.end());
    // Read after the app went to the background, so the drop measured below belongs to the three
    // hours away.
    const int hunger = cat->getHunger();
    plat::Clock::advance(3 * 3600);
    plat::enterForeground();
    EXPECT_LT(cat->getHunger(), hunger);
    const std::vector<std::string> resumed = eng::SimpleAudioEngine::getInstance()->calls();
    EXPECT_NE(std::find(resumed.begin(), resumed.end(), "resumeBackgroundMusic"), resumed.end());
}

}  // namespace
}  // namespace housetest
