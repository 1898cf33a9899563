// Scoring a run of pairs: combo points and energy, the mismatch cost, the sounds and the stored combo.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "Scene/miniGame/MemoryCard/ScoreStrategy.h"
#include "eng/UserDefault.h"

namespace {

using minigametest::MiniGameTest;

// The empty class gives these tests a suite name of their own while keeping the shared set-up.
class ScoreStrategyTest : public MiniGameTest {};

TEST_F(ScoreStrategyTest, MatchesInARowAndMismatches) {
    struct Step {
        const char* what;
        bool match;
        int firstSeen, secondSeen;
        // These are the totals after the step, not its changes: the second match adds 200, which
        // takes the score from 100 to 300 and the energy from 2100 to 2300.
        int score, energy, combo;
        const char* sound;  // "" for none
    };
    const Step kSteps[] = {
        {"first match", true, 0, 0, 100, 2100, 1, "sounds/ui/Common_sun.mp3"},
        {"second in a row", true, 0, 0, 300, 2300, 2, "sounds/ui/guitar_button1.mp3"},
        {"third in a row", true, 0, 0, 600, 2600, 3, "sounds/ui/guitar_button2.mp3"},
        {"mismatch of fresh cards costs nothing", false, 0, 0, 600, 2600, 0, ""},
        {"mismatch with a card seen before", false, 0, 1, 600, 2590, 0, ""},
        {"a new run starts at 100", true, 2, 1, 700, 2690, 1, "sounds/ui/Common_sun.mp3"},
    };
    // One strategy and one ScoreData serve all steps, so their order matters.
    ScoreStrategy strategy;
    ScoreData data;
    data.energy = 2000;
    effects();
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.what);
        CardData a{s.firstSeen, 4, 0, 0};
        // The second field is the value that decides a match: 4 against 4 pairs, 4 against 5 does
        // not.
        CardData b{s.secondSeen, s.match ? 4 : 5, 0, 1};
        strategy.execute(&data, &a, &b);
        EXPECT_EQ(data.score, s.score);
        EXPECT_EQ(data.energy, s.energy);
        EXPECT_EQ(strategy.getCombo(), s.combo);
        // Both cards count as seen once more after a match as well as after a mismatch.
        EXPECT_EQ(a.seen, s.firstSeen + 1);
        EXPECT_EQ(b.seen, s.secondSeen + 1);
        // The stored combo follows the current run, so a mismatch writes 0 over it.
        EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey(ScoreStrategy::kComboKey, -1), s.combo);
        const auto sounds = effects();
        EXPECT_EQ(sounds, s.sound[0] ? std::vector<std::string>{s.sound} : std::vector<std::string>{});
    }
    // The longest run is kept although the last one reached only 1.
    EXPECT_EQ(data.maxContinuous, 3);
}

TEST_F(ScoreStrategyTest, LongRunsGoRoundTheGuitarNotes) {
    ScoreStrategy strategy;
    ScoreData data;
    // Sounds made earlier are dropped, so the list compared below starts with the first pair.
    effects();
    for (int i = 0; i < 10; ++i) {
        CardData a{0, i, 0, 0};
        CardData b{0, i, 0, 1};
        strategy.execute(&data, &a, &b);
    }
    // The run before the pair picks the note: 5 plays the first again and 9 the fifth.
    const std::vector<std::string> expected = {
        "sounds/ui/Common_sun.mp3",      "sounds/ui/guitar_button1.mp3", "sounds/ui/guitar_button2.mp3",
        "sounds/ui/guitar_button3.mp3",  "sounds/ui/guitar_button4.mp3", "sounds/ui/guitar_button1.mp3",
        "sounds/ui/guitar_button2.mp3",  "sounds/ui/guitar_button3.mp3", "sounds/ui/guitar_button4.mp3",
        "sounds/ui/guitar_button5.mp3"};
    EXPECT_EQ(effects(), expected);
    // The nth pair of a run scores n x 100, and 100 x (1 + 2 + ... + 10) is 5500.
    EXPECT_EQ(data.score, 5500);
    EXPECT_EQ(data.maxContinuous, 10);
}

}  // namespace
