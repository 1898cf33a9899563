// What the cat asks for: sickness first, then its low needs in a fixed order, else a treat by chance.
#include <gtest/gtest.h>

#include "CatFixture.h"
#include "Role/CatRequest.h"
#include "eng/Rng.h"

using cattest::CatTest;

namespace {

using namespace catrequest;

TEST(CatRequestRule, SicknessThenHungerSleepAndCleanlinessThenTheDraw) {
    struct Case {
        bool sick;
        int hunger, cleaness, sleepiness;
        int draw;  // 0: the draw must not be asked for
        Request request;
    };
    // A need is low below 30: 29 asks for care and 30 does not. The draws stand at both ends of
    // the wishes' ranges: 1-35 cooking, 36-45 courtyard, 46-55 clothes, 56-65 decoration, 66-100
    // mini-game.
    const Case kCases[] = {
        {true, 100, 100, 100, 0, kCure},
        {true, 10, 10, 10, 0, kCure},
        {false, 29, 60, 10, 0, kFood},  // hunger is tested first
        {false, 60, 10, 29, 0, kSleep},
        {false, 60, 29, 30, 0, kBath},
        {false, 30, 30, 30, 1, kCooking},
        {false, 30, 30, 30, 35, kCooking},
        {false, 30, 30, 30, 36, kCourtyard},
        {false, 60, 60, 60, 45, kCourtyard},
        {false, 60, 60, 60, 46, kClothes},
        {false, 60, 60, 60, 55, kClothes},
        {false, 60, 60, 60, 56, kDecoration},
        {false, 60, 60, 60, 65, kDecoration},
        {false, 60, 60, 60, 66, kMiniGame},
        {false, 100, 100, 100, 100, kMiniGame},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.hunger << "/" << c.cleaness << "/" << c.sleepiness << " draw " << c.draw);
        Needs needs;
        needs.sick = c.sick;
        needs.hunger = c.hunger;
        needs.cleaness = c.cleaness;
        needs.sleepiness = c.sleepiness;
        int draws = 0;
        // The draw is passed as a function so that its calls can be counted: a care is settled
        // without using up a random number, a wish takes exactly one.
        const Request request = choose(needs, [&] {
            ++draws;
            return c.draw;
        });
        EXPECT_EQ(request, c.request);
        EXPECT_EQ(draws, c.draw == 0 ? 0 : 1);
    }
}

TEST(CatRequestRule, AContentedCatNeverAsksForACareAndEveryDrawGivesAWish) {
    Needs contented;
    contented.hunger = contented.cleaness = contented.sleepiness = 100;
    // Indexed by the request itself, so kMiniGame has to be the highest value that choose returns.
    int counts[kMiniGame + 1] = {};
    // Each possible draw is used once, so the counts are exact shares, not samples: 35 + 10 + 10 +
    // 10 + 35 = 100.
    for (int r = 1; r <= kDrawMax; ++r) ++counts[choose(contented, [r] { return r; })];
    EXPECT_EQ(counts[kNone] + counts[kFood] + counts[kSleep] + counts[kBath] + counts[kCure], 0);
    EXPECT_EQ(counts[kCooking], 35);
    EXPECT_EQ(counts[kCourtyard], 10);
    EXPECT_EQ(counts[kClothes], 10);
    EXPECT_EQ(counts[kDecoration], 10);
    EXPECT_EQ(counts[kMiniGame], 35);
}

TEST_F(CatTest, TheRequestReadsTheCatsNeedsAndHealth) {
    // Four different values, so that a need filled from the wrong attribute shows.
    setNeeds(5, 40, 50, 20);
    Needs needs = current();
    EXPECT_FALSE(needs.sick);
    EXPECT_EQ(needs.hunger, 40);
    EXPECT_EQ(needs.cleaness, 50);
    EXPECT_EQ(needs.sleepiness, 20);
    plat::Rng::script({0});  // a cold
    SicknessManager::getInstance()->randomSick();
    EXPECT_TRUE(current().sick);
}

}  // namespace
