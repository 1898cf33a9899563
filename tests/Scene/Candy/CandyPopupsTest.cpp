// The result and pause popups: payout from the score, the best score, the first button only, the doubled
// payout, leaving (with a custom level's callback) and the replay in place.
#include <gtest/gtest.h>

#include "CandyFixture.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Scene/miniGame/Candy/EndGamePopup.h"
#include "Scene/miniGame/Candy/GamePausePopup.h"
#include "Scene/miniGame/MiniGameBase.h"
#include "eng/FileUtils.h"
#include "eng/Rng.h"
#include "eng/ui/TapHarness.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"

namespace candytest {
namespace {

// Opens the result and pause popups, reads their labels by name from the running scene and taps
// their buttons, then compares the credited currency, the stored level and the best score. Tests
// that leave or change the scene first push the candy scene over a base scene, so that there is
// something to return to; the others show the popup directly. Buttons are tapped twice where a
// second credit, callback or replay would be the failure.
class CandyPopupsTest : public CandyTest {
protected:
    // The candy scene pushed over a base scene, as the chooser opens it.
    void pushGame() {
        director()->pushScene(CandyGameScene::createScene());
        director()->runFor(0.1);
    }
    // A missing node and a node of another type both give "?", so a failed lookup appears as a
    // wrong text and not as a crash.
    static std::string atlas(const char* name) {
        auto* label = dynamic_cast<eng::ui::TextAtlas*>(eng::test::findInRunningScene(name));
        return label ? label->getString() : "?";
    }
    static std::string text(const char* name) {
        auto* label = dynamic_cast<eng::ui::Text*>(eng::test::findInRunningScene(name));
        return label ? label->getString() : "?";
    }
    static bool shown(const char* name) {
        eng::Node* node = eng::test::findInRunningScene(name);
        return node && node->isVisible();
    }
    static int coins() { return VirtualCurrencyManager::getInstance()->getGoldValue(); }
    static int diamonds() { return VirtualCurrencyManager::getInstance()->getDiamondValue(); }
};

// Only whole steps pay: 25000 gives 25000 / 10000 = 2 coins and no diamond draw, 95000 gives 9
// coins and 3 draws, 9999 gives nothing.
TEST_F(CandyPopupsTest, TheScorePaysACoinPer10000AndADiamondDrawPer30000) {
    struct Case {
        int score;
        std::deque<long> draws;
        const char* coins;
        const char* diamonds;
    };
    const Case cases[] = {
        {25000, {}, "/2", "/0"},
        {95000, {0, 5, 10}, "/9", "/2"},
        {9999, {}, "/0", "/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // Scripted draws make the diamonds exact: 0, 5 and 10 together give 2. A popup that drew
        // fewer than three times for 95000 would leave some of the script unused.
        plat::Rng::script(c.draws);
        // Shown as a failed level, so the payout does not depend on winning, and no best score is
        // recorded along the way.
        EndGamePopup* popup = EndGamePopup::show(c.score, true);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(plat::Rng::scriptedLeft(), 0u);
        EXPECT_EQ(atlas("number_c"), c.coins);
        EXPECT_EQ(atlas("number_d"), c.diamonds);
        EXPECT_FALSE(shown("btn_double")) << "no video without an ads host";
        // The lookups search the whole running scene by name, so a popup left over from this case
        // could answer for the next one.
        popup->removeFromParent();
    }
}

// A level reads its result layouts when it opens: a popup built from them needs no file at the end, when
// a save has emptied the layout cache (here an overlay of broken files).
TEST_F(CandyPopupsTest, AResultFromTheLayoutReadAtTheOpeningNeedsNoFileAtTheEnd) {
    const struct {
        bool failed;
        const char* file;
        const char* root;
    } cases[] = {{false, "res-normal/csb/game_complete.csb", "game_complete"},
                 {true, "res-normal/csb/game_defeated.csb", "game_defeated"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        // The result owns the layout; the popup gets only a plain pointer to it, so it has to live
        // through the call to show.
        const auto read = EndGamePopup::readLayout(c.failed);
        ASSERT_NE(read, nullptr);
        // The file is emptied after the layout was read and before the popup is built. The other
        // way round there would be no layout to hand over.
        eng::FileUtils::getInstance()->addOverlayFile(c.file, "");
        EndGamePopup* fromRead = EndGamePopup::show(95000, c.failed, read.get());
        ASSERT_NE(fromRead, nullptr);
        ASSERT_NE(fromRead->getRootNode(), nullptr);
        EXPECT_EQ(fromRead->getRootNode()->getName(), c.root);
        fromRead->removeFromParent();
        // The counterpart: the same call without the layout goes to the emptied file and ends up
        // with no root node, which proves that the first popup did without the file.
        EndGamePopup* fromFile = EndGamePopup::show(95000, c.failed);
        ASSERT_NE(fromFile, nullptr);
        EXPECT_EQ(fromFile->getRootNode(), nullptr);
        fromFile->removeFromParent();
    }
}

TEST_F(CandyPopupsTest, AWinAtLeastAsHighAsTheBestIsARecordAndOnlyAWinRecords) {
    struct Case {
        const char* what;
        int best, score;
        bool failed;
        bool record;
        int bestAfter;
        const char* sound;
    };
    // A tie counts as a record, while a failed 9000 leaves the best at 4000 although it is higher.
    const Case cases[] = {
        {"equal to the best", 4000, 4000, false, true, 4000, "sounds/minigames/newrecord.mp3"},
        {"above the best", 4000, 5000, false, true, 5000, "sounds/minigames/newrecord.mp3"},
        {"below the best", 4000, 3000, false, false, 4000, "sounds/minigames/gameover.mp3"},
        {"failed above the best", 4000, 9000, true, false, 4000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameBase::setHighestScore(kGameTypeCandy, c.best);
        // Empties the list of sounds, so that the next reading holds only those of this popup.
        effects();
        EndGamePopup* popup = EndGamePopup::show(c.score, c.failed);
        ASSERT_NE(popup, nullptr);
        const auto sounds = effects();
        EXPECT_EQ(MiniGameBase::getHighestScore(kGameTypeCandy), c.bestAfter);
        if (!c.failed) {
            EXPECT_EQ(shown("Panel_10"), c.record);
            EXPECT_EQ(shown("highest"), c.record);
        }
        // The sound column matters only as null or not null: null for the failed level makes both
        // expectations false, so neither sound may play. For a win the record flag picks which of
        // the two is expected.
        EXPECT_EQ(played(sounds, "sounds/minigames/newrecord.mp3"), c.sound && c.record);
        EXPECT_EQ(played(sounds, "sounds/minigames/gameover.mp3"), c.sound && !c.record);
        // The label shows the best after the update: 5000 once 5000 has beaten 4000.
        EXPECT_EQ(text("highest_number"), std::to_string(c.bestAfter));
        EXPECT_EQ(text("score_number"), std::to_string(c.score));
        popup->removeFromParent();
    }
}

TEST_F(CandyPopupsTest, NextActsOnTheFirstTapOnlyAndPlaysTheNextLevelWhichCyclesAfter20) {
    struct Case {
        int stored, next;
    };
    for (const Case c : {Case{1, 2}, Case{20, 1}}) {
        SCOPED_TRACE(c.stored);
        MissionCfgManager::getInstance()->saveMissionLevel(c.stored);
        // The second case starts with the coins of the first, so the credit is measured as a
        // difference.
        const int before = coins();
        pushGame();
        ASSERT_NE(EndGamePopup::show(95000, false), nullptr);
        director()->runFor(1);
        ASSERT_TRUE(eng::test::tapNode("btn_next"));
        director()->tick();
        // Comes while the popup is still closing. A second credit would make the difference 18,
        // and a second step would move the level on twice.
        eng::test::tapNode("btn_next");
        EXPECT_EQ(coins() - before, 9) << "credited once, before the closing animation";
        EXPECT_EQ(MissionCfgManager::getInstance()->getMissionLevel(), c.next);
        eng::Scene* old = scene();
        // Coins and stored level have changed by now; only the change of scene waits for the
        // closing animation.
        director()->runFor(1);
        EXPECT_NE(scene(), old) << "a fresh candy scene";
        EXPECT_EQ(eng::test::findInRunningScene("btn_next"), nullptr);
        EXPECT_EQ(coins() - before, 9);
        // Back to the base scene, so that the next case pushes its game from the same starting
        // point.
        director()->popScene();
        director()->runFor(0.1);
    }
}

TEST_F(CandyPopupsTest, AVideoWatchedToTheEndDoublesWhatReplayCredits) {
    pushGame();
    EndGamePopup* popup = EndGamePopup::show(95000, false);
    ASSERT_NE(popup, nullptr);
    // The draws are not scripted here, so the number is read back from the label: substr(1) cuts
    // the leading slash, "/2" becomes 2.
    const int draws = std::stoi(atlas("number_d").substr(1));
    // The last argument tells whether the video was skipped. Only the second call, with false,
    // turns 9 coins into 18.
    popup->onAdsRewarded(kAdsTypeRewarded, "double", 1, true);
    EXPECT_EQ(atlas("number_c"), "/9") << "a skipped video doubles nothing";
    popup->onAdsRewarded(kAdsTypeRewarded, "double", 1, false);
    EXPECT_EQ(atlas("number_c"), "/18");
    EXPECT_EQ(atlas("number_d"), "/" + std::to_string(2 * draws));
    director()->runFor(1);
    ASSERT_TRUE(eng::test::tapNode("btn_replay"));
    EXPECT_EQ(coins(), 18);
    EXPECT_EQ(diamonds(), 2 * draws);
    // Replay credits the payout but leaves the stored level alone, where the next button would
    // have gone on to 2.
    EXPECT_EQ(MissionCfgManager::getInstance()->getMissionLevel(), 1);
}

TEST_F(CandyPopupsTest, LeavingCreditsNothingAndEndsACustomLevelThroughItsCallback) {
    for (bool fromResult : {true, false}) {
        SCOPED_TRACE(fromResult ? "result popup" : "pause popup");
        std::vector<bool> told;
        CustomLevelConfig custom;
        custom.level = 3;
        // The list is new for each way out and is captured by reference. Comparing it with a list
        // of one element checks both the value told and that two taps told it once: true from the
        // result of a win, false from the pause.
        custom.finishCallback = [&told](bool result) { told.push_back(result); };
        MissionCfgManager::getInstance()->setCustomLevelConfig(custom);
        eng::Scene* base = scene();
        pushGame();
        if (fromResult) ASSERT_NE(EndGamePopup::show(95000, false), nullptr);
        else ASSERT_NE(GamePausePopup::show(nullptr), nullptr);
        director()->runFor(1);
        ASSERT_TRUE(eng::test::tapNode("btn_back"));
        eng::test::tapNode("btn_back");
        director()->runFor(0.1);
        EXPECT_EQ(scene(), base);
        EXPECT_EQ(told, std::vector<bool>{fromResult});
        // Level 0 means that no custom level is set, so the level read below is the stored 1 again
        // and not the custom 3.
        EXPECT_EQ(MissionCfgManager::getInstance()->getCustomLevelConfig()->level, 0);
        EXPECT_EQ(coins(), 0);
        EXPECT_EQ(MissionCfgManager::getInstance()->getMissionLevel(), 1);
    }
}

TEST_F(CandyPopupsTest, PauseReplaysOnceInPlaceAndFadesOutIn08Seconds) {
    int replays = 0;
    GamePausePopup* popup = GamePausePopup::show([&replays]() { ++replays; });
    ASSERT_NE(popup, nullptr);
    director()->runFor(0.5);
    ASSERT_TRUE(eng::test::tapNode("btn_replay"));
    director()->tick();
    eng::test::tapNode("btn_replay");
    // Once replay has been chosen, neither a second replay nor play may act, so the count stays at
    // 1.
    eng::test::tapNode("btn_play");
    EXPECT_EQ(replays, 1);
    // After 0.7 s the popup must still be there, and 0.15 s later, at about 0.85 s, it must be
    // gone: the two checks enclose the 0.8 s fade.
    director()->runFor(0.7);
    EXPECT_NE(eng::test::findInRunningScene("btn_replay"), nullptr);
    director()->runFor(0.15);
    EXPECT_EQ(eng::test::findInRunningScene("btn_replay"), nullptr);
}

}  // namespace
}  // namespace candytest
