// The memory-card board: the deal, its places and size, the preview, the pairs it reports and the
// cards it clears, the mismatch that keeps the second card up, and the cleared board's timing.
#include <gtest/gtest.h>

#include <map>

#include "BroloFramework/Utils/GameUtils.h"
#include "Component/helper/BRHelper.h"
#include "MiniGameFixture.h"
#include "Scene/miniGame/MemoryCard/Card.h"
#include "Scene/miniGame/MemoryCard/CardFactory.h"
#include "Scene/miniGame/MemoryCard/MemoryCardLevel.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/Rng.h"
#include "eng/Sprite.h"
#include "eng/ui/TextAtlas.h"

namespace {

using minigametest::MiniGameTest;

// The raw value that randomUniform reads as v.
long uniform(double v) { return static_cast<long>(v * 2147483648.0); }

// Finds the number on a card's front, or null when the front has no such child.
eng::ui::TextAtlas* digitsOf(Card* card) {
    for (eng::Node* child : card->getFrontImage()->getChildren())
        if (auto* digits = dynamic_cast<eng::ui::TextAtlas*>(child)) return digits;
    return nullptr;
}

// The boards are dealt from scripted draws, so a test knows which cells match. What the board
// reports through its two callbacks is collected in pairs and cleared.
class MemoryCardLevelTest : public MiniGameTest {
protected:
    // A 2 x 2 board dealt as  row 1: 1 0 / row 0: 1 0  (values), in style 3.
    MemoryCardLevel* deal2x2(int preview = 0) {
        plat::Rng::script({uniform(0.8), 3, 0, 0, 0});
        MemoryCardLevel* board = MemoryCardLevel::create(LevelData{2, 2, 10, preview, 0});
        // A fatal ASSERT_NE cannot be used in a function that returns a value, so a refused board
        // is only recorded as a failure here.
        EXPECT_NE(board, nullptr);
        // The deal must use up all five scripted draws. A change in how many are taken is reported
        // here instead of only as cards in the wrong places.
        EXPECT_EQ(plat::Rng::scriptedLeft(), 0u);
        scene()->addChild(board);
        board->registerCallFunc(
            [this](CardData* a, CardData* b) {
                // The values are still on the board when the pair is reported.
                pairs.push_back({a->value, b->value});
            },
            [this] { ++cleared; });
        return board;
    }
    // The cell must still hold a card, since getCard() gives null once a pair is cleared. The wait
    // also covers the quarter second a card takes to turn.
    void tapCard(MemoryCardLevel* board, int row, int col) {
        tapAt(board, board->getCard(row, col)->getPosition());
        // The tap's own lock lifts after 0.2 s.
        runFor(0.3);
    }
    // The lock is a tagged node on the running scene, not on the board.
    static bool locked() { return scene()->getChildByTag(BRHelper::kLockTag) != nullptr; }

    // The values of each reported pair, with the earlier pick first.
    std::vector<std::pair<int, int>> pairs;
    int cleared = 0;
};

TEST_F(MemoryCardLevelTest, A2x2DealPlacesTwoPairsInTheirCells) {
    addImage("ui_minigame/game_fanpai/card_back.png", 512, 512);
    MemoryCardLevel* board = deal2x2();
    const int values[2][2] = {{1, 0}, {1, 0}};
    // Indexed by row and column with row 0 at the bottom. Centres are 276 apart, a card of 256 and
    // a gap of 20. Across, 208 - 128 leaves 80 at the left, and 692 - 484 - 128 leaves 80 at the
    // right.
    const eng::Vec2 centres[2][2] = {{{208, 128}, {484, 128}}, {{208, 404}, {484, 404}}};
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
            Card* card = board->getCard(row, col);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->getCardData()->value, values[row][col]);
            EXPECT_EQ(card->getCardData()->row, row);
            EXPECT_EQ(card->getCardData()->col, col);
            EXPECT_EQ(card->getCardData()->seen, 0);
            EXPECT_EQ(card->getPosition(), centres[row][col]);
            // A tap on the card's name lands on its middle.
            EXPECT_EQ(eng::test::worldCentre(card), board->convertToWorldSpace(centres[row][col]));
            EXPECT_EQ(card->getName(), "card_" + std::to_string(row) + "_" + std::to_string(col));
            EXPECT_EQ(card->getContentSize(), eng::Size(256, 256));
            EXPECT_EQ(card->getCardState(), ICard::kBackShown);
            auto* back = dynamic_cast<eng::Sprite*>(card->getBackImage());
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->getTextureRect(), eng::Rect(256, 256, 256, 256)) << "style 3 is the lower right back";
            EXPECT_FALSE(card->getFrontImage()->isVisible());
        }
    }
    EXPECT_EQ(board->getCardsLeft(), 4);
    EXPECT_EQ(board->getContentSize(), eng::Size(692, 462));
    EXPECT_FALSE(locked());
}

TEST_F(MemoryCardLevelTest, TheFactoryDrawsStylesAndNumbers) {
    addImage("ui_minigame/game_fanpai/card_back.png", 512, 512);
    struct Case {
        int style, value;
        eng::Rect back;
        const char* digits;
        const char* atlas;
    };
    // Styles 0 to 3 each take a quarter of the 512 px sheet, while 4 and -1 both get the first
    // one. Values up to 9 use the first number atlas and 10 to 19 the second, with only the last
    // digit as text: 19 is "9" from the second.
    const Case kCases[] = {
        {0, 0, {0, 0, 256, 256}, "0", "ui_minigame/game_fanpai/card_number1.png"},
        {1, 9, {256, 0, 256, 256}, "9", "ui_minigame/game_fanpai/card_number1.png"},
        {2, 10, {0, 256, 256, 256}, "0", "ui_minigame/game_fanpai/card_number2.png"},
        {4, 19, {0, 0, 256, 256}, "9", "ui_minigame/game_fanpai/card_number2.png"},
        {-1, 3, {0, 0, 256, 256}, "3", "ui_minigame/game_fanpai/card_number1.png"},
    };
    CardFactory factory;
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", value " << c.value);
        auto* card = dynamic_cast<Card*>(factory.createCard(c.style, c.value));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(dynamic_cast<eng::Sprite*>(card->getBackImage())->getTextureRect(), c.back);
        auto* digits = digitsOf(card);
        ASSERT_NE(digits, nullptr);
        EXPECT_EQ(digits->getString(), c.digits);
        EXPECT_EQ(digits->getCharMapFile(), c.atlas);
        EXPECT_EQ(card->getCardData()->value, c.value);
    }
}

TEST_F(MemoryCardLevelTest, ACardTurnsInAQuarterSecondOnTheHorizontalScaleOnly) {
    auto* card = dynamic_cast<Card*>(CardFactory().createCard(0, 1));
    ASSERT_NE(card, nullptr);
    scene()->addChild(card);
    auto* front = card->getFrontImage();
    int done = 0;
    card->flipToFront([&] { ++done; });
    EXPECT_EQ(card->getCardState(), ICard::kFrontShown) << "the state changes when the turn starts";
    // The card counts as front up from the start of the first turn, so this call is ignored and
    // its callback never runs: done ends at 1, not 2.
    card->flipToFront([&] { ++done; });
    // At 0.2 s the turn of 0.25 s is still under way, so the front is visible but narrower than
    // full. The further 0.1 s goes past its end.
    runFor(0.2);
    EXPECT_TRUE(front->isVisible());
    EXPECT_LT(front->getScaleX(), 1.0f);
    EXPECT_EQ(front->getScaleY(), 1.0f);
    EXPECT_EQ(done, 0);
    runFor(0.1);
    EXPECT_EQ(front->getScaleX(), 1.0f);
    EXPECT_EQ(done, 1) << "a turn to the face already shown does nothing";
}

TEST_F(MemoryCardLevelTest, PairsAreReportedAndAMismatchKeepsTheSecondCardUp) {
    MemoryCardLevel* board = deal2x2();
    // In these names the digit is the card's value: a1 is the lone 1 that is tapped first, and a0
    // and b0 are the two 0s that match.
    Card* a1 = board->getCard(0, 0);
    // Held: a cleared card leaves the board and would be freed.
    eng::RefPtr<Card> a0(board->getCard(0, 1));
    eng::RefPtr<Card> b0(board->getCard(1, 1));
    tapCard(board, 0, 0);
    EXPECT_EQ(board->getFirstPick(), a1);
    // A tap on the first pick, and one beside every card, change nothing and take no lock.
    tapAt(board, a1->getPosition());
    EXPECT_FALSE(locked());
    // This point is left of the first column, whose cards begin at x = 80. The plain tap is used
    // because tapCard() would wait until a lock had lifted.
    tapAt(board, {40, 128});
    EXPECT_FALSE(locked());
    EXPECT_TRUE(pairs.empty());

    tapCard(board, 0, 1);
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1, 0}}));
    // After the mismatch the second card is the new first pick, so the next tap alone can complete
    // a pair.
    EXPECT_EQ(board->getFirstPick(), a0.get());
    EXPECT_EQ(a0->getCardState(), ICard::kFrontShown);
    runFor(0.3);
    EXPECT_EQ(a1->getCardState(), ICard::kBackShown) << "the first card turns back once the second is up";

    tapCard(board, 1, 1);
    EXPECT_EQ(pairs.back(), std::make_pair(0, 0));
    EXPECT_TRUE(played(effects(), "ye.mp3"));
    // The cells are emptied as soon as the pair matches, while the card nodes stay on the board a
    // little longer and are checked after the wait.
    EXPECT_EQ(board->getCard(0, 1), nullptr);
    EXPECT_EQ(board->getCard(1, 1), nullptr);
    EXPECT_EQ(board->getFirstPick(), nullptr);
    EXPECT_EQ(board->getCardsLeft(), 2);
    runFor(0.5);
    EXPECT_EQ(a0->getParent(), nullptr);
    EXPECT_EQ(b0->getParent(), nullptr);
    int bursts = 0;
    // Each comparison adds 1 for a particle system and 0 for another child. One burst is expected
    // for each of the two cleared cards.
    for (eng::Node* child : board->getChildren()) bursts += dynamic_cast<eng::ParticleSystem*>(child) != nullptr;
    EXPECT_EQ(bursts, 2);
    EXPECT_EQ(cleared, 0);
}

TEST_F(MemoryCardLevelTest, TheClearedCallbackComesThreeQuartersOfASecondAfterTheLastMatch) {
    MemoryCardLevel* board = deal2x2();
    tapCard(board, 0, 0);
    tapCard(board, 1, 0);
    tapCard(board, 0, 1);
    // A plain tap, without the 0.3 s that tapCard() adds, so that the times below count from the
    // match itself: 0.7 s is just before the callback and 0.8 s just after.
    tapAt(board, board->getCard(1, 1)->getPosition());
    EXPECT_EQ(board->getCardsLeft(), 0);
    runFor(0.7);
    EXPECT_EQ(cleared, 0);
    runFor(0.1);
    EXPECT_EQ(cleared, 1);
    // The long wait shows that the callback is not repeated.
    runFor(2.0);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(pairs.size(), 2u);
}

TEST_F(MemoryCardLevelTest, ThePreviewShowsEveryCardAndAPreviewMatchStillClears) {
    MemoryCardLevel* board = deal2x2(1);
    EXPECT_FALSE(locked()) << "the board lifts its own preview lock at once";
    runFor(0.75);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) EXPECT_EQ(board->getCard(row, col)->getCardState(), ICard::kFrontShown);
    // Nothing else holds taps off here: a face-up card becomes the pick without turning.
    tapCard(board, 0, 0);
    tapCard(board, 1, 0);
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1, 1}}));
    runFor(0.6);
    EXPECT_EQ(board->getCardsLeft(), 2);
    int cardsOnBoard = 0;
    // Counts the card nodes as well as the cells, since getCardsLeft() could drop while the
    // matched cards were still on the board.
    for (eng::Node* child : board->getChildren()) cardsOnBoard += dynamic_cast<Card*>(child) != nullptr;
    EXPECT_EQ(cardsOnBoard, 2) << "the matched pair left the board";
    runFor(1.0);
    // Only column 1 can be checked, as both cells of column 0 were emptied by the match.
    EXPECT_EQ(board->getCard(0, 1)->getCardState(), ICard::kBackShown);
    EXPECT_FALSE(locked());
}

TEST_F(MemoryCardLevelTest, BoardsThatCannotBeDealtInPairs) {
    // Nine cells cannot be filled with pairs, so no board is made. The board with no rows is made,
    // but it has no last match and so never calls back.
    EXPECT_EQ(MemoryCardLevel::create(LevelData{3, 3, 10, 0, 0}), nullptr);
    MemoryCardLevel* empty = MemoryCardLevel::create(LevelData{0, 4, 10, 0, 0});
    ASSERT_NE(empty, nullptr);
    int calls = 0;
    empty->registerCallFunc(nullptr, [&] { ++calls; });
    scene()->addChild(empty);
    EXPECT_EQ(empty->getCardsLeft(), 0);
    runFor(2.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(MemoryCardLevelTest, BoardsBeyondEightByEightAreRefusedAndTheLargestDealsEveryPair) {
    struct Case {
        int rows, cols;
    };
    // Each of these has an even number of cells, so a test of the product alone would not refuse
    // them: 9 x 2 is only 18, -2 x -2 is 4, and 65536 x 65536 is 2^32, which does not fit in a
    // 32-bit int.
    for (const Case c : {Case{9, 2}, Case{2, 9}, Case{65536, 65536}, Case{-2, -2}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.cols);
        eng::clearLog();
        EXPECT_EQ(MemoryCardLevel::create(LevelData{c.rows, c.cols, 10, 0, 0}), nullptr);
        EXPECT_TRUE(eng::logContains("a " + std::to_string(c.rows) + " x " + std::to_string(c.cols) + " board"));
    }
    // The deal is not scripted here, so the test counts the copies of each value instead of
    // looking at places: 64 cards must give 32 values, two of each.
    MemoryCardLevel* board = MemoryCardLevel::create(LevelData{8, 8, 10, 0, 0});
    ASSERT_NE(board, nullptr);
    scene()->addChild(board);
    EXPECT_EQ(board->getCardsLeft(), 64);
    std::map<int, int> copies;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            Card* card = board->getCard(row, col);
            ASSERT_NE(card, nullptr);
            ++copies[card->getCardData()->value];
        }
    }
    EXPECT_EQ(copies.size(), 32u);
    for (const auto& [value, count] : copies) EXPECT_EQ(count, 2) << "value " << value;
}

TEST_F(MemoryCardLevelTest, AStoppedBoardTakesNoTaps) {
    MemoryCardLevel* board = deal2x2();
    // Stopped before the first tap, so the card must neither turn nor become the pick, even after
    // the wait in tapCard().
    board->stopTouches();
    tapCard(board, 0, 0);
    EXPECT_EQ(board->getFirstPick(), nullptr);
    EXPECT_EQ(board->getCard(0, 0)->getCardState(), ICard::kBackShown);
}

}  // namespace
