/*
 * Gives every game-data test its own asset and save folders and resets the process-wide singletons
 * around it. SetUp points a new FileUtils at those folders, stops the clock at a set time and
 * makes the cat level come from the fixture's own field; TearDown puts the clock and the level
 * source back. Tests feed tables in as overlay files and read saved data from the save folder.
 */
#pragma once
// A fresh asset folder, writable folder, key-value store and clock for every game-data test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameData/CatLevel.h"
#include "Progression/AchievementManager.h"
#include "eng/Clock.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/Ref.h"
#include "eng/UserDefault.h"
#include "support/TempFolder.h"

class GameDataTest : public ::testing::Test {
protected:
    static constexpr int64_t kNowMillis = 1700000000000;

    void SetUp() override {
        eng::FileUtils::destroyInstance();
        files()->setAssetRoot(assets.path);
        files()->setWritablePath(save.path);
        eng::UserDefault::resetForTests();
        plat::Clock::setNow(kNowMillis);
        // Reads the field on each call, so a test can change level midway. It captures this, so
        // TearDown has to clear it before the fixture is destroyed.
        catLevel::setSourceForTests([this] { return level; });
        eng::clearLog();
    }
    void TearDown() override {
        catLevel::setSourceForTests({});
        // Drained while the store and the file singleton still exist.
        eng::drainPool();
        eng::UserDefault::resetForTests();
        eng::FileUtils::destroyInstance();
        plat::Clock::useRealTime();
    }

    static eng::FileUtils* files() { return eng::FileUtils::getInstance(); }
    static eng::UserDefault* store() { return eng::UserDefault::getInstance(); }

    // A table as the game ships it: CR LF line ends.
    static void table(const std::string& path, const std::vector<std::string>& lines) {
        std::string bytes;
        for (const auto& line : lines) bytes += line + "\r\n";
        // Goes in as an overlay; nothing is written to the assets folder.
        files()->addOverlayFile(path, bytes);
    }
    std::string savedFile(const std::string& name) const { return save.read(name); }
    std::string savedPath(const std::string& name) const { return files()->getWritablePath() + name; }

    static int achievementCount(AchievementManager::AchievementType type) {
        return SingleTon<AchievementManager>::getInstance()->getAchievementOperationCount(type);
    }

    testsupport::TempFolder assets;
    testsupport::TempFolder save;
    int level = 1;
};
