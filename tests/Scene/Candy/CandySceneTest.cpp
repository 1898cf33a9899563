// The level around the board: introduction, touches, missions and their flights, stars, leftover
// moves, the end of a level and a replay in the middle of a cascade.
#include <gtest/gtest.h>

#include "CandyFixture.h"
#include "Scene/miniGame/Candy/EndGamePopup.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "eng/TouchInput.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "support/StageQueries.h"

namespace candytest {
namespace {

using Rows = std::vector<std::string>;

// Plays levels through touches, direct calls on the scene and a clock moved by hand, and reads the
// outcome from the state the scene reports, its labels and the result popup. A test either lets
// the introduction fill the board and start the update, or breaks the introduction's layout and
// lays out a board itself. In both cases lay replaces the whole board, which makes the lines and
// scores predictable. Tests that check single steps keep the update from running, so that nothing
// falls or refills in between.
class CandySceneTest : public CandyTest {
protected:
    // Reads what the player sees at the mission's icon, whereas missionCount reads the scene's own
    // count; the tests compare both with the expected number.
    std::string quantity(int mission) const {
        auto* icon = scene_->findByName("candy_icon" + std::to_string(mission));
        auto* text = icon ? icon->getChildByName<eng::ui::Text*>("quantity") : nullptr;
        return text ? text->getString() : "?";
    }
    // Starts at the candy's own position. Row 0 is at the bottom, so a negative y drags towards a
    // lower row.
    void drag(int row, int column, const eng::Vec2& by) {
        const eng::Vec2 from = scene_->candyAt(row, column)->getPosition();
        eng::input::drag(from, from + by, 4);
    }
};

TEST_F(CandySceneTest, TheIntroductionFillsTheBoardAndAPlayersDragSwapsTwoCandies) {
    makeScene();
    EXPECT_EQ(scene_->candyAt(0, 0), nullptr);
    startLevel();
    for (int r = 0; r < CandyGameScene::kRows; ++r)
        for (int c = 0; c < CandyGameScene::kColumns; ++c) ASSERT_NE(scene_->candyAt(r, c), nullptr);
    EXPECT_EQ(quantity(1), "5");
    Rows b = filler();
    // Kind 1 lies at row 0, columns 0 and 1, and at row 1, column 2. Dragging the last one down a
    // cell completes columns 0 to 2 of row 0.
    at(b, 0, 0) = '1';
    at(b, 0, 1) = '1';
    at(b, 1, 2) = '1';
    lay(b);
    director()->tick();
    // The board of the introduction may have scored by chance lines already, so only the gain from
    // here on is compared.
    const int before = testsupport::reportedInt(*scene_, "candy_score");
    const float cell = CandySprite::getContentWidth();
    drag(1, 2, eng::Vec2(0, -cell));
    EXPECT_EQ(testsupport::reportedInt(*scene_, "candy_moves"), 9);
    // The three candies pay 50, 100 and 150. The run is kept short because the exact sum of 300
    // leaves no room for lines formed later by candies falling in.
    settle(0.6);
    EXPECT_EQ(testsupport::reportedInt(*scene_, "candy_score") - before, 50 + 100 + 150);
}

TEST_F(CandySceneTest, ADragOffTheTopRowMovesNothingAndUsesNoMove) {
    makeScene();
    startLevel();
    lay(filler());
    director()->tick();
    // Row 7 is the top row, so this drag points at a row 8 that does not exist.
    drag(7, 3, eng::Vec2(0, CandySprite::getContentWidth()));
    EXPECT_EQ(testsupport::reportedInt(*scene_, "candy_moves"), 10);
    // The drag switches touches off even though no swap came of it. The next tick has to switch
    // them on again, or the player could make no further move.
    EXPECT_FALSE(scene_->isTouchEnabled());
    director()->tick();
    EXPECT_TRUE(scene_->isTouchEnabled());
}

TEST_F(CandySceneTest, ATouchDuringASwapKeepsTheSwapsCandiesSoABombStillPays) {
    makeScene();
    startLevel();
    Rows b = diagonal();
    at(b, 3, 3) = '*';
    lay(b);
    director()->tick();
    // Read before the drag, since the bomb takes this candy away. The diagonal board has kind (3 +
    // 4) % 3 = 1 here.
    const int partnerKind = scene_->candyAt(3, 4)->getImgIndex();
    drag(3, 3, eng::Vec2(CandySprite::getContentWidth(), 0));
    ASSERT_EQ(testsupport::reportedInt(*scene_, "candy_moves"), 9);
    const eng::Vec2 elsewhere = scene_->candyAt(6, 6)->getPosition();
    // Touches another candy while the swap is still under way. If that replaced the source candy,
    // the bomb would lose its part in the swap and nothing would be cleared.
    eng::input::tap(elsewhere);
    director()->tick();
    EXPECT_NE(scene_->getSourceCandy(), nullptr);
    settle(0.3);
    int removed = 0;
    // Counts candies that are marked but still in their cells, which is why the run before it
    // lasts only 0.3 s: once they are gone, board() no longer writes 'x' for them.
    for (const std::string& row : board())
        for (char k : row) removed += k == 'x' ? 1 : 0;
    EXPECT_GE(removed, 1 + 18) << "the bomb and every candy of kind " << partnerKind;
}

TEST_F(CandySceneTest, CandiesOfAMissionsKindFlyToTheFirstIconOfThatKindAndCountItDown) {
    makeSceneAtLevel(3);  // missions: kind 3 twice, then kind 6 (board kinds 2, 2, 5)
    startLevel();
    lay(filler());
    // With the update stopped, only the explicit removeCandy below acts on the board.
    scene_->unscheduleUpdate();
    struct Case {
        int kind;
        int flights;
    };
    // Board kinds are one below the table's: 2 is the mission kind 3 and sends one flight, 0 is
    // kind 1, which this level does not ask for.
    for (const Case c : {Case{2, 1}, Case{0, 0}}) {
        CandySprite* candy = scene_->placeCandy(0, 0, c.kind);
        candy->setIsNeedRemove(true);
        scene_->removeCandy();
        EXPECT_EQ(scene_->getFlightsPending(), c.flights) << "kind " << c.kind;
        // Long enough for a flight to land, so that the next case starts with none pending.
        director()->runFor(1.5);
    }
    // Two missions want the same kind, yet one candy counts for the first only: 5 becomes 4 there
    // and the second stays at 5.
    EXPECT_EQ(missionCount(1), 4);
    EXPECT_EQ(missionCount(2), 5);
    EXPECT_EQ(quantity(1), "4");
    EXPECT_EQ(scene_->getFlightsPending(), 0);
}

TEST_F(CandySceneTest, ALayoutLackingAMissionIconAndAStarCountsTheMissionsThatAreThere) {
    std::string layout = eng::FileUtils::getInstance()->getStringFromFile(kCsb + "eliminate.csb");
    // Renames the nodes in the layout's text, so that the scene's lookups by name fail. If a name
    // were not in the text, replace would throw on the position that find returns.
    for (const std::string& name : {std::string("candy_icon1"), std::string("satr_3")})
        layout.replace(layout.find(name), name.size(), "missing_" + name);
    overlay(kCsb + "eliminate.csb", layout);
    breakLayout("objectives.csb");
    makeScene();  // missions: kinds 1, 3 and 5
    lay(filler());
    // Without an icon nothing could fly there and count the mission down, and the level could not
    // be won if it stayed open.
    EXPECT_EQ(missionCount(1), 0) << "no icon: done from the start";
    scene_->placeCandy(0, 0, 2)->setIsNeedRemove(true);  // kind 3, the second mission's
    scene_->removeCandy();
    director()->runFor(1.5);
    EXPECT_EQ(missionCount(2), 4);
    EXPECT_EQ(quantity(2), "4");
    EXPECT_EQ(stars().size(), 2u);
}

TEST_F(CandySceneTest, StarsLightAboveTheirSharesOfTheThreeStarScore) {
    breakLayout("objectives.csb");  // a board of our own, without chance lines scoring first
    makeSceneAtLevel(3);            // three stars at 2500
    lay(filler());
    // Each candy exploded after the last is worth 50 more: 50, 150, 300, ... in all.
    struct Step {
        int score;
        bool first, second, third;
    };
    // The scores enclose each threshold: the first star lights between 300 and 500, the second
    // between 1050 and 1400, the third between 2250 and 2750, around the level's 2500. After n
    // candies the score is 25 * n * (n + 1), so 10 give 2750.
    const Step steps[] = {{50, false, false, false},  {150, false, false, false}, {300, false, false, false},
                          {500, true, false, false},  {750, true, false, false},  {1050, true, false, false},
                          {1400, true, true, false},  {1800, true, true, false},  {2250, true, true, false},
                          {2750, true, true, true}};
    int column = 0, row = 0;
    for (const Step& s : steps) {
        scene_->explodeCandy(scene_->candyAt(row, column));
        director()->runFor(0.4);
        ASSERT_EQ(testsupport::reportedInt(*scene_, "candy_score"), s.score);
        const auto shown = stars();
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[0]->isSelected(), s.first) << s.score;
        EXPECT_EQ(shown[1]->isSelected(), s.second) << s.score;
        EXPECT_EQ(shown[2]->isSelected(), s.third) << s.score;
        // Each step needs a candy not yet exploded: seven come from row 0, the last three from row
        // 1.
        if (++column == CandyGameScene::kColumns) column = 0, ++row;
    }
}

TEST_F(CandySceneTest, AThreeStarScoreOfZeroLightsNoStarAndIsLogged) {
    breakLayout("objectives.csb");
    makeSceneAtLevel(4);
    lay(filler());
    // Cleared here so that the message found below must come from the scoring and not from the
    // opening of the level.
    eng::clearLog();
    // The candy scores 50, which is above 0, and still no star may light.
    scene_->explodeCandy(scene_->candyAt(0, 0));
    director()->runFor(0.4);
    for (auto* star : stars()) EXPECT_FALSE(star->isSelected());
    EXPECT_TRUE(eng::logContains("three-star score of 0"));
}

TEST_F(CandySceneTest, LeftoverMovesTurnIntoStripesThenTheSpecialsFireAndTheLevelIsWon) {
    breakLayout("objectives.csb");
    makeSceneAtLevel(2);  // missions done, 3 moves
    lay(filler());
    // Started only after the board is laid. The missions are done already, so the very first tick
    // begins to spend the leftover moves: 3 become 2.
    scene_->scheduleUpdate();
    director()->tick();
    EXPECT_EQ(testsupport::reportedInt(*scene_, "candy_moves"), 2);
    EXPECT_EQ(testsupport::reportedInt(*scene_, "candy_score"), 0) << "the pop-up only shows the bonus";
    auto* plus = scene_->getChildByName("plus");
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->findByName<eng::ui::TextAtlas*>("score")->getString(), "2000") << "level 2 x 1000";
    director()->runFor(0.35);
    EXPECT_EQ(testsupport::reportedInt(*scene_, "candy_moves"), 2) << "0.4 s apart";
    // Brings the time since the first move to about 0.45 s, just past the 0.4 s step, so exactly
    // one more move is gone.
    director()->runFor(0.1);
    EXPECT_EQ(testsupport::reportedInt(*scene_, "candy_moves"), 1);
    director()->runFor(30);
    EXPECT_EQ(testsupport::reportedInt(*scene_, "candy_moves"), 0);
    ASSERT_NE(result(), nullptr) << "the level is over";
    EXPECT_GT(testsupport::reportedInt(*scene_, "candy_score"), 0) << "the stripes fired and scored";
}

TEST_F(CandySceneTest, LeftoverMovesOnABoardOfSpecialsEndInsteadOfDrawingForEver) {
    makeSceneAtLevel(2);
    director()->runFor(4);
    scene_->unscheduleUpdate();
    // Every cell is a stripe, so no plain candy is left to turn into one. A search that kept
    // drawing cells until it found a plain one would never return.
    Rows stripes(CandyGameScene::kRows, "aBcDeFa");
    lay(stripes);
    scene_->changeLeftStepsToCandy();
    // A single call uses up the moves that no candy can take, which lets the level go on to its
    // end.
    EXPECT_EQ(testsupport::reportedInt(*scene_, "candy_moves"), 0);
    settle(60);
    EXPECT_NE(result(), nullptr);
}

TEST_F(CandySceneTest, OutOfMovesWithoutAnOfferTheFailedResultOpensOnce) {
    makeScene();
    startLevel();
    lay(filler());
    // The missions are still open at this point, so running out of moves means a failed level.
    scene_->setMovesLeft(0);
    settle(1);
    ASSERT_NE(result(), nullptr);
    EXPECT_NE(result()->findByName("btn_replay"), nullptr);
    EXPECT_EQ(result()->findByName("btn_next"), nullptr) << "the failed layout";
    // The update went on for the rest of the second after the level ended; a result opened again
    // by a later pass would be counted here.
    size_t popups = 0;
    for (eng::Node* child : scene()->getChildren()) popups += dynamic_cast<EndGamePopup*>(child) ? 1 : 0;
    EXPECT_EQ(popups, 1u);
}

TEST_F(CandySceneTest, AReplayInTheMiddleOfACascadeStartsCleanWithNothingOfTheOldBoard) {
    makeScene();
    startLevel();
    Rows b = diagonal();
    at(b, 3, 3) = '*';
    lay(b);
    swap(3, 3, 3, 4);
    director()->runFor(0.35);  // the bomb's candies shrink and fly
    // Makes sure that the cascade had begun to score, as otherwise the zeros after the restart
    // would prove nothing.
    ASSERT_GT(testsupport::reportedInt(*scene_, "candy_score"), 0);
    scene_->restartCallFunc();
    // No tick lies between the restart and these checks: score, flights and source candy must be
    // cleared within the call itself, so that nothing held from the old board reaches the new one.
    EXPECT_EQ(testsupport::reportedInt(*scene_, "candy_score"), 0);
    EXPECT_EQ(scene_->getFlightsPending(), 0);
    EXPECT_EQ(scene_->getSourceCandy(), nullptr);
    director()->runFor(4);
    EXPECT_EQ(missionCount(1), 5);
    for (int r = 0; r < CandyGameScene::kRows; ++r)
        for (int c = 0; c < CandyGameScene::kColumns; ++c) ASSERT_NE(scene_->candyAt(r, c), nullptr);
    // The new board is random and may still be clearing a chance line, in which case touches are
    // rightly off.
    EXPECT_TRUE(scene_->isTouchEnabled() || scene_->isAnimating());
}

}  // namespace
}  // namespace candytest
