#pragma once
// The overlay fixture with a candy scene over the shipped sheet (a stand-in texture), a small level
// table, a builder that lays out kinds, and helpers to drive the board to rest.
#include <sstream>
#include <string>
#include <vector>

#include "BroloFramework/OverlayFixture.h"
#include "Scene/miniGame/Candy/CandyGameScene.h"
#include "Scene/miniGame/Candy/EndGamePopup.h"
#include "Scene/miniGame/Candy/MissionCfgManager.h"
#include "eng/Director.h"
#include "eng/ui/CheckBox.h"
#include "support/StageQueries.h"

namespace candytest {

// Level 1: three stars at 2000, 10 moves, kinds 1, 3 and 5 (board kinds 0, 2, 4). Level 2: missions
// done from the start and 3 moves left over. Level 3: three stars at 2500, two missions of kind 3.
// Level 4: a three-star score of 0.
inline const char* kLevels =
    "level,score,moves,mission1,mission2,mission3\r\n"
    "1,2000,10,\"1,5\",\"3,5\",\"5,5\"\r\n"
    "2,3000,3,\"2,0\",\"4,0\",\"6,0\"\r\n"
    "3,2500,10,\"3,5\",\"3,5\",\"6,5\"\r\n"
    "4,0,10,\"1,5\",\"2,5\",\"3,5\"\r\n";

inline const std::string kCsb = "res-normal/csb/";
inline const std::string kLevelFolder = "res-normal/content/miniGame/CandyGame/";

class CandyTest : public overlaytest::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        auto* files = eng::FileUtils::getInstance();
        files->addSearchPath("res-normal/content/miniGame/CandyGame");
        files->addOverlayFile(kLevelFolder + "candy.pvr.ccz", "stand-in");
        files->addOverlayFile(kLevelFolder + "mission.csv", kLevels);
        CandySprite::forgetContentWidth();
        // The guide covers the board on the first entry; its own tests ask for it.
        store()->setBoolForKey("SHOW_GUIDE_KEY", false);
    }

    static void overlay(const std::string& path, const std::string& text) {
        eng::FileUtils::getInstance()->addOverlayFile(path, text);
    }
    // A layout that does not load.
    static void breakLayout(const std::string& name) { overlay(kCsb + name, "not a layout"); }

    // The scene, its board never filled by the introduction (the board tests lay it out themselves).
    CandyGameScene* makeBoardScene() {
        breakLayout("objectives.csb");
        return makeScene();
    }
    // The scene of a level (played as a custom level without a callback).
    CandyGameScene* makeSceneAtLevel(int level) {
        CustomLevelConfig custom;
        custom.level = level;
        MissionCfgManager::getInstance()->setCustomLevelConfig(custom);
        return makeScene();
    }
    CandyGameScene* makeScene() {
        scene_ = CandyGameScene::create();
        EXPECT_NE(scene_, nullptr);
        scene()->addChild(scene_);
        tick();
        return scene_;
    }

    // Rows from the top (row 7) down to row 0. '0'-'5' plain kinds, 'a'-'f' horizontal stripes of
    // kinds 0-5, 'A'-'F' vertical stripes, '*' a colour bomb, '.' a hole.
    void lay(const std::vector<std::string>& rows) {
        ASSERT_EQ(rows.size(), static_cast<size_t>(CandyGameScene::kRows));
        for (int r = 0; r < CandyGameScene::kRows; ++r) {
            const std::string& line = rows[static_cast<size_t>(CandyGameScene::kRows - 1 - r)];
            ASSERT_EQ(line.size(), static_cast<size_t>(CandyGameScene::kColumns));
            for (int c = 0; c < CandyGameScene::kColumns; ++c) {
                const char k = line[static_cast<size_t>(c)];
                if (k == '.') {
                    if (CandySprite* old = scene_->candyAt(r, c)) {
                        old->setIsNeedRemove(false);
                        scene_->actionEndCallback(old);
                    }
                } else if (k >= '0' && k <= '5') {
                    scene_->placeCandy(r, c, k - '0');
                } else if (k >= 'a' && k <= 'f') {
                    scene_->placeCandy(r, c, k - 'a', DISPLAY_MODE_HORIZONTAL);
                } else if (k >= 'A' && k <= 'F') {
                    scene_->placeCandy(r, c, k - 'A', DISPLAY_MODE_VERTICAL);
                } else if (k == '*') {
                    scene_->placeCandy(r, c, 0, DISPLAY_MODE_FIVE);
                }
            }
        }
        scene_->setAnimating(false);
    }
    // The board as lay() writes it; 'x' for a candy marked to be removed.
    std::vector<std::string> board() const {
        std::vector<std::string> rows;
        for (int r = CandyGameScene::kRows - 1; r >= 0; --r) {
            std::string line;
            for (int c = 0; c < CandyGameScene::kColumns; ++c) line += cellChar(scene_->candyAt(r, c));
            rows.push_back(line);
        }
        return rows;
    }
    static char cellChar(const CandySprite* candy) {
        if (!candy) return '.';
        if (candy->getIsNeedRemove()) return 'x';
        switch (candy->getDisplayMode()) {
            case DISPLAY_MODE_HORIZONTAL: return static_cast<char>('a' + candy->getImgIndex());
            case DISPLAY_MODE_VERTICAL: return static_cast<char>('A' + candy->getImgIndex());
            case DISPLAY_MODE_FIVE: return '*';
            default: return static_cast<char>('0' + candy->getImgIndex());
        }
    }
    // A board without lines: a checkerboard of kinds 3 and 4, rows from the top.
    static std::vector<std::string> filler() {
        std::vector<std::string> rows;
        for (int r = CandyGameScene::kRows - 1; r >= 0; --r) {
            std::string line;
            for (int c = 0; c < CandyGameScene::kColumns; ++c) line += static_cast<char>('3' + (r + c) % 2);
            rows.push_back(line);
        }
        return rows;
    }
    // Kinds 0 to 2 along the diagonals: no line, and no swap makes one.
    static std::vector<std::string> diagonal() {
        std::vector<std::string> rows;
        for (int r = CandyGameScene::kRows - 1; r >= 0; --r) {
            std::string line;
            for (int c = 0; c < CandyGameScene::kColumns; ++c) line += static_cast<char>('0' + (r + c) % 3);
            rows.push_back(line);
        }
        return rows;
    }
public:
    static char& at(std::vector<std::string>& rows, int row, int column) {
        return rows[static_cast<size_t>(CandyGameScene::kRows - 1 - row)][static_cast<size_t>(column)];
    }
    // Swaps two cells as a drag would.
    void swap(int row, int column, int toRow, int toColumn) {
        scene_->setSwapCandies(scene_->candyAt(row, column), scene_->candyAt(toRow, toColumn), row != toRow);
        scene_->swapCandy();
    }
    // The introduction played and the board fallen in and at rest.
    void startLevel() {
        director()->runFor(4);
        ASSERT_TRUE(director()->getScheduler()->isUpdateScheduled(scene_));
    }
    // Runs the update until the board rests (or the time runs out).
    void settle(double seconds = 10) {
        scene_->scheduleUpdate();
        director()->runFor(seconds);
    }

    // The result popup on the running scene: the level is over once it shows.
    static EndGamePopup* result() {
        for (eng::Node* child : eng::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* popup = dynamic_cast<EndGamePopup*>(child)) return popup;
        return nullptr;
    }
    // What is still to collect of a mission (from 1), as the game reports its missions.
    int missionCount(int mission) const {
        std::stringstream counts(testsupport::reportedState(*scene_, "candy_missions"));
        std::string count;
        for (int i = 0; i < mission; ++i) std::getline(counts, count, ',');
        return std::stoi(count);
    }
    // The score's stars the layout holds, in order.
    std::vector<eng::ui::CheckBox*> stars() const {
        std::vector<eng::ui::CheckBox*> found;
        for (int i = 1; i <= 3; ++i)
            if (auto* star = scene_->findByName<eng::ui::CheckBox*>("satr_" + std::to_string(i))) found.push_back(star);
        return found;
    }

    CandyGameScene* scene_ = nullptr;
};

}  // namespace candytest
