/*
 * Feeds the cat through eatFood and follows one meal across the objects it touches: the needs, the
 * state machine, the feeding task's count, the skeleton's slots and the animation that plays.
 * Acceptance is decided first from the food's id and shop, the needs and whether the cat sleeps; a
 * refused food must leave all the rest alone and play the refusal animation. Accepted food takes
 * effect at once, while the picture and the eating flag last until the fade is over or a walk cuts
 * it short. The state machine and the managers are singletons, so they are set up again before
 * use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "GameData/FoodInfo.h"
#include "GameData/FoodInfoManager.h"
#include "GameData/TaskInfo.h"
#include "Progression/TaskManager.h"
#include "RoleFixture.h"
#include "eng/Image.h"

using cattest::Finger;
using cattest::RoleTest;

namespace {

RoleStateMachine* machine() { return RoleStateMachine::getInstance(); }

// Fields that are not passed stay as FoodInfo's constructor leaves them. The caller owns the food
// and lends eatFood a raw pointer, so it is kept in a variable for as long as the meal is tested.
std::unique_ptr<FoodInfo> food(int id, int shop, int hunger = 0) {
    auto item = std::make_unique<FoodInfo>();
    item->set_id(id);
    item->set_shopid(shop);
    item->set_hunger(hunger);
    return item;
}

// Reads 0 while no growth potion has been taken, so values before and after a meal can be compared
// as plain numbers.
long long growthPotionExpiry() {
    return std::stoll(testenv::store()->getStringForKey("KEY_GROWTH_POTION_EXPIRED_TIME", "0"));
}

class RoleFeedingTest : public RoleTest {
protected:
    // The base goes first because it prepares the store and the cat. The task group has to be
    // written before parseTaskList, which is what makes task 90101 available. A fatal failure here
    // keeps the test body from running with a null task.
    void SetUp() override {
        RoleTest::SetUp();
        machine()->initialize();
        TaskManager* tasks = TaskManager::getInstance();  // built first: a new day draws its own group
        testenv::store()->setIntegerForKey("kCurrentTaskGroup", 901);
        tasks->parseTaskList();
        feeding = TaskManager::getInstance()->getTaskByTaskID(90101);
        ASSERT_NE(feeding, nullptr);
    }
    // Borrowed from the task manager and not freed here; its count shows how many foods were
    // accepted.
    TaskInfo* feeding = nullptr;
};

}  // namespace

// The shipped potions: each raises the need its gate looks at, and the growth potion raises none.
TEST_F(RoleFeedingTest, ShippedPotionsRaiseTheNeedsTheyAreGatedOn) {
    // The values index both the effects and the needs below, so those two arrays must keep this
    // same order.
    enum { Mood, Hunger, Clean, Sleep };
    struct Case { int id; std::vector<int> raises; };
    const Case kCases[] = {
        {20401, {Hunger}}, {20402, {Clean}}, {20403, {Sleep}}, {20404, {Mood, Hunger, Clean, Sleep}}, {20405, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        FoodInfo* potion = FoodInfoManager::getInstance()->getFoodInfo(c.id);
        ASSERT_NE(potion, nullptr);
        EXPECT_EQ(potion->get_shopid(), 20400);
        const int effects[] = {potion->get_mood(), potion->get_hunger(), potion->get_cleaness(), potion->get_sleepiness()};
        for (int need = Mood; need <= Sleep; ++need) {
            const bool raised = std::count(c.raises.begin(), c.raises.end(), need) > 0;
            EXPECT_EQ(effects[need] > 0, raised) << "need " << need;
            EXPECT_GE(effects[need], 0) << "need " << need;
            // Usable when this need alone is short exactly when the potion raises it; the growth
            // potion is always usable.
            int needs[] = {100, 100, 100, 100};
            // 99 is the smallest shortage there is, so this also pins the limit: a need counts as
            // short as soon as it is below 100.
            needs[need] = 99;
            setNeeds(needs[Mood], needs[Hunger], needs[Clean], needs[Sleep]);
            EXPECT_EQ(cat->canUsePotion(potion), raised || c.raises.empty()) << "need " << need << " short";
        }
        setNeeds(100, 100, 100, 100);
        EXPECT_EQ(cat->canUsePotion(potion), c.raises.empty()) << "all full";
    }
}

// A short hunger lets the cat eat anything, even a cleaning potion when it is clean. With hunger
// at 100 only a potion can still be taken, and only for a need it raises. The last row has the
// cleaning potion's id and a low cleanliness but another shop, so it is treated as plain food and
// refused.
TEST_F(RoleFeedingTest, AFullCatTakesOnlyThePotionsItsNeedsCanUse) {
    struct Case { const char* what; int id, shop; int mood, hunger, cleanliness, sleepiness; bool eats; };
    const Case kCases[] = {
        {"plain food, full", 20101, 20100, 60, 100, 60, 60, false},
        {"plain food, hunger 99", 20101, 20100, 60, 99, 60, 60, true},
        {"cleaning potion, clean", 20402, 20400, 60, 100, 100, 60, false},
        {"cleaning potion, cleanliness 99", 20402, 20400, 60, 100, 99, 60, true},
        {"cleaning potion, clean but hungry", 20402, 20400, 60, 99, 100, 60, true},
        {"hunger potion, full", 20401, 20400, 60, 100, 60, 60, false},
        {"sleep potion, sleepiness 99", 20403, 20400, 60, 100, 60, 99, true},
        {"all-round potion, all full", 20404, 20400, 100, 100, 100, 100, false},
        {"all-round potion, mood 99", 20404, 20400, 99, 100, 100, 100, true},
        {"growth potion, full", 20405, 20400, 100, 100, 100, 100, true},
        {"unknown potion", 20406, 20400, 60, 100, 60, 60, false},
        {"potion id outside the potion shop", 20402, 20100, 60, 100, 60, 60, false},
    };
    for (const Case& c : kCases) {
        cat->hideExtraSlots();  // ends an eating sequence from the row before
        setNeeds(c.mood, c.hunger, c.cleanliness, c.sleepiness);
        auto item = food(c.id, c.shop);
        EXPECT_EQ(cat->eatFood(item.get()), c.eats) << c.what;
        EXPECT_EQ(playing(), c.eats ? "20004 1cat_eat_1" : "20006 1cat_no") << c.what;
        // The shared machine goes back to its starting state, so that the next row does not depend
        // on how this one ended.
        machine()->initialize();
    }
}

// The meal has a first animation of 1 s, then a second one during which the food fades. A second
// food in that phase restarts the fade only.
TEST_F(RoleFeedingTest, EatingShowsTheFoodFadesItAndASecondFoodProlongsIt) {
    const unsigned char white[4] = {255, 255, 255, 255};
    std::string png;
    ASSERT_TRUE(eng::Image::encodePng(white, 1, 1, false, png));
    // A one-pixel picture under the food's id gives the food slot something to show.
    testenv::addTable("content/food/20101.png", png);
    attributes()->setHunger(50);
    auto fish = food(20101, 20100, 20);
    ASSERT_TRUE(cat->eatFood(fish.get()));
    EXPECT_EQ(attributes()->getHunger(), 70);  // the eating state applies the food at once
    EXPECT_EQ(machine()->getCurrentStateID(), "Idle");
    EXPECT_TRUE(cat->getIsEating());
    EXPECT_FLOAT_EQ(alpha("food_1"), 1);
    EXPECT_EQ(feeding->get_currentOperateCount(), 1);

    director()->runFor(1.02);  // "cat_eat_1" lasts 1 s
    EXPECT_EQ(playing(), "0 1cat_eat_2");
    EXPECT_TRUE(played("sounds/cat/eating.mp3"));
    director()->runFor(1.0);
    // About one second into the fade a third is gone, so a fade takes about 3 s; the tolerance of
    // 0.04 allows for being one step of 1/30 off.
    EXPECT_NEAR(alpha("food_1"), 1 - 10 / 30.0f, 0.04);

    ASSERT_TRUE(cat->eatFood(fish.get()));  // at 2 s: the fade starts over, no new first animation
    EXPECT_EQ(playing(), "0 1cat_eat_2");
    EXPECT_FLOAT_EQ(alpha("food_1"), 1);
    EXPECT_EQ(feeding->get_currentOperateCount(), 2);
    // The first fade had about 2 s left when the second food came. Still eating 2.9 s later proves
    // that it began anew, and the 0.2 s after that carry it past its 3 s.
    director()->runFor(2.9);
    EXPECT_TRUE(cat->getIsEating());
    director()->runFor(0.2);
    EXPECT_FALSE(cat->getIsEating());
    EXPECT_EQ(playing(), "20008 1cat_idle");
    EXPECT_FALSE(spine()->isFlippedX());
    EXPECT_FLOAT_EQ(alpha("food_1"), 0);
    EXPECT_FLOAT_EQ(alpha("bowl_1"), 1);  // shown at the end, in any room
    EXPECT_FLOAT_EQ(alpha("bowl_2"), 1);
}

TEST_F(RoleFeedingTest, ARefusedFoodChangesNothing) {
    cat->sleep();
    ASSERT_EQ(machine()->getCurrentStateID(), "Sleep");
    // Hunger is far from full, so sleep is the one reason left for the refusals below.
    attributes()->setHunger(50);
    const long long expiry = growthPotionExpiry();
    // The growth potion is included because needs never block it: awake it would be taken, and its
    // expiry would move.
    for (int id : {20101, 20405}) {
        auto item = food(id, id == 20405 ? 20400 : 20100, 20);
        // Asleep, the machine would not take the eating state: no food is spent on it.
        EXPECT_FALSE(cat->eatFood(item.get())) << id;
        EXPECT_EQ(playing(), "20006 1cat_no");
    }
    // A null food is refused like any other and leaves a log entry instead of crashing.
    EXPECT_FALSE(cat->eatFood(nullptr));
    EXPECT_TRUE(eng::logContains("eatFood"));
    EXPECT_EQ(attributes()->getHunger(), 50);
    EXPECT_EQ(growthPotionExpiry(), expiry);
    EXPECT_EQ(feeding->get_currentOperateCount(), 0);
    EXPECT_FALSE(cat->getIsEating());
    EXPECT_FLOAT_EQ(alpha("food_1"), 0);
    EXPECT_EQ(machine()->getCurrentStateID(), "Sleep");

    // "cat_no" ends in an idle loop without the standby cycle.
    director()->runFor(1.05);
    EXPECT_EQ(playing(), "20008 1cat_idle");
    // Without a completion listener nothing follows when the idle loop ends a round, so it simply
    // goes on.
    EXPECT_FALSE(spine()->getState()->getCompleteListener());
}

TEST_F(RoleFeedingTest, EachGrowthPotionAddsADay) {
    // With hunger full, the potion is accepted on its own account and not because the cat could
    // eat anyway.
    attributes()->setHunger(100);
    auto potion = food(20405, 20400);
    ASSERT_TRUE(cat->eatFood(potion.get()));
    const long long first = growthPotionExpiry();
    EXPECT_EQ(first, testenv::kStartSeconds + 86400);
    // Taken while the first meal is still running. The day is added to the stored expiry, not to
    // the present time, so two potions give 172800 s.
    ASSERT_TRUE(cat->eatFood(potion.get()));
    EXPECT_EQ(growthPotionExpiry(), first + 86400);
}

TEST_F(RoleFeedingTest, AWalkEndsTheMealSoTouchesBesideTheCatWorkAgain) {
    attributes()->setHunger(50);
    auto fish = food(20101, 20100, 20);
    ASSERT_TRUE(cat->eatFood(fish.get()));
    // 1.5 s is past the first animation and inside the fade, so the walk interrupts a meal that
    // would otherwise go on.
    director()->runFor(1.5);
    cat->setPositionX(250);
    cat->doRoleWalkAnimation();
    EXPECT_FALSE(cat->getIsEating());
    director()->runFor(0.3);  // 70 points to the middle
    EXPECT_EQ(playing(), "20008 1cat_idle");
    // 250 points right of the cat's home is x = 570, still on the 640-point screen but away from
    // the cat's body, so the touch asks for a look to the right and not for petting.
    Finger beside(eng::Vec2(kHomeX + 250, kHomeY));
    cat->handleTouchBegan(&beside.touch, nullptr);
    cat->handleTouchEnded(&beside.touch, nullptr);
    EXPECT_EQ(playing(), "0 1cat_Lookright");
}

TEST_F(RoleFeedingTest, SleepHoldsTheSleepStateUntilTheCatIsWoken) {
    cat->sleep();
    EXPECT_TRUE(cat->getIsRoleSleeping());
    EXPECT_TRUE(testenv::store()->getBoolForKey("KEY_ROLE_IN_SLEEP_STATE", false));
    EXPECT_EQ(machine()->getCurrentStateID(), "Sleep");
    // Petting would normally bring its own state; the sleeping machine must not accept it.
    cat->fondle();
    EXPECT_EQ(machine()->getCurrentStateID(), "Sleep");
    cat->setIsRoleSleeping(false);
    EXPECT_EQ(machine()->getCurrentStateID(), "Idle");
    // Entering the courtyard shows that after waking the machine takes new states again, not
    // merely that it reports Idle.
    cat->enterCourtyard();
    EXPECT_EQ(machine()->getCurrentStateID(), "Courtyard");
}
