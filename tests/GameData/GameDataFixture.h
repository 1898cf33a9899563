#pragma once
// An asset folder of the test's own and the level the game-data managers read, over the per-case reset.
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
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

class GameDataTest : public testsupport::EngineTest {
protected:
    static constexpr int64_t kNowMillis = testsupport::kStartMillis;

    void SetUp() override {
        files()->setAssetRoot(assets.path);
        catLevel::setSourceForTests([this] { return level; });
    }
    // The level source points into this fixture.
    void TearDown() override {
        catLevel::setSourceForTests({});
        EngineTest::TearDown();
    }

    static eng::FileUtils* files() { return eng::FileUtils::getInstance(); }

    // A table as the game ships it: CR LF line ends.
    static void table(const std::string& path, const std::vector<std::string>& lines) {
        std::string bytes;
        for (const auto& line : lines) bytes += line + "\r\n";
        files()->addOverlayFile(path, bytes);
    }
    std::string savedFile(const std::string& name) const { return save.read(name); }
    std::string savedPath(const std::string& name) const { return files()->getWritablePath() + name; }

    static int achievementCount(AchievementManager::AchievementType type) {
        return SingleTon<AchievementManager>::getInstance()->getAchievementOperationCount(type);
    }

    testsupport::TempFolder assets;
    const testsupport::Folder save = testsupport::caseFolder();
    int level = 1;
};
