/*
 * Checks which animation, sound and effect the cat shows for its level, its needs and the loops
 * already played. Some tests call the completion handlers directly for single transitions, others
 * let the director's clock run the chain from idle to a piece and back. Random choices are
 * scripted before the call that uses them, and playing() gives the track and the animation name,
 * the track number being the animation's id.
 */
#include <gtest/gtest.h>

#include "BroloFramework/SingleTon.h"
#include "RoleFixture.h"
#include "eng/FileUtils.h"
#include "eng/Actions.h"
#include "eng/ParticleSystem.h"
#include "eng/Rng.h"

using cattest::RoleTest;

namespace {

// One value on either side of the limits at which the cat counts as hungry or tired.
constexpr int kHungry = 20, kFed = 60, kTired = 20, kRested = 60;

}  // namespace

TEST_F(RoleTest, PlaysTheStageVariantAndLogsTheBareName) {
    struct Case { int level; const char* played; };
    // The stage prefix changes at levels 10 and 20: 9 still plays 1cat_idle, 10 plays 2cat_idle
    // and 20 plays 3cat_idle.
    for (const Case& c : {Case{0, "20008 1cat_idle"}, Case{9, "20008 1cat_idle"}, Case{10, "20008 2cat_idle"},
                          Case{19, "20008 2cat_idle"}, Case{20, "20008 3cat_idle"}, Case{25, "20008 3cat_idle"}}) {
        // Stored before the managers are destroyed, so that the one built on next use reads this
        // level.
        testenv::store()->setIntegerForKey("KEY_CURRENT_LEVEL", c.level);
        singletons::destroyAll();  // the level is read when the manager is built
        cat->playAnimation(20008, "cat_idle", true);
        EXPECT_EQ(playing(), c.played) << c.level;
    }
    EXPECT_TRUE(eng::logContains("----------------____animationName:---->cat_idle"));
    // Every other track is cleared, also those set by other screens.
    spine()->setAnimation(7, "cat_walk", true);
    // The name has the prefix 3 because level 25 from the last row still holds.
    cat->playAnimation(0, "cat_Lookup", false);
    EXPECT_EQ(playing(), "0 3cat_Lookup");
}

// Each row: the needs, the ended animation and its loop count, the scripted draws, and what plays next.
TEST_F(RoleTest, CompletionTablesDecideTheNextAnimation) {
    enum Handler { Standby, LowStatus };
    // On standby, raw 0, 1 and 5 pick Radom1, Radom2 and Radom6 and raw 6 sits down; loop 4 passes
    // the target of 3 just as loop 3 does. The two low states are left differently: a rested cat
    // goes idle straight from the fourth tired loop, but a cat fed at the third hungry loop plays
    // Hungry3 first.
    struct Case {
        const char* what;
        int hunger, sleepiness;
        Handler handler;
        int ended, loopCount;
        std::deque<long> draws;  // raw values for randomI and the sound pick
        const char* next;
        const char* sound;  // "" for none
    };
    // Idle starts with standbyLoopTarget = 2 + 1 % 4 = 3 and the sit target of the sit-down row is 3.
    const Case kCases[] = {
        {"hunger before tiredness", kHungry, kTired, Standby, 20008, 1, {}, "20017 1cat_Hungry1", "hunger.mp3"},
        {"tired", kFed, kTired, Standby, 20008, 1, {}, "20014 1cat_Tired1", "exhausted.mp3"},
        {"idle goes on below the target", kFed, kRested, Standby, 20008, 2, {}, "20008 1cat_idle", ""},
        {"sit down at the target", kFed, kRested, Standby, 20008, 3, {6}, "20010 1cat_Setdown", "sit_down.mp3"},
        {"random piece one", kFed, kRested, Standby, 20008, 3, {0}, "20009 1cat_Radom1", "Demonstration.mp3"},
        {"random piece two", kFed, kRested, Standby, 20008, 4, {1}, "20009 1cat_Radom2", "Spoiled.mp3"},
        {"random piece six is silent", kFed, kRested, Standby, 20008, 3, {5}, "20009 1cat_Radom6", ""},
        {"random piece ends", kFed, kRested, Standby, 20009, 1, {}, "20008 1cat_idle", ""},
        {"sitting starts", kFed, kRested, Standby, 20010, 1, {1}, "20011 1cat_Sitting1", ""},
        {"sitting loops: nothing new", kFed, kRested, Standby, 20011, 2, {}, "20011 1cat_Sitting1", ""},
        {"third sit loop: the piece replaces the stand-up", kFed, kRested, Standby, 20011, 3, {}, "20012 1cat_Sitting2", ""},
        {"sit piece ends", kFed, kRested, Standby, 20012, 1, {}, "20011 1cat_Sitting1", ""},
        {"stand-up ends", kFed, kRested, Standby, 20013, 1, {}, "20008 1cat_idle", ""},
        {"unknown id", kFed, kRested, Standby, 20016, 1, {}, "20008 1cat_idle", ""},
        {"tired start ends", kFed, kTired, LowStatus, 20014, 1, {}, "20015 1cat_Tired2", ""},
        {"tired fourth loop", kFed, kTired, LowStatus, 20015, 4, {}, "20016 1cat_Tired3", ""},
        {"rested at a fourth loop goes idle", kFed, kRested, LowStatus, 20015, 4, {}, "20008 1cat_idle", ""},
        {"tired piece ends", kFed, kTired, LowStatus, 20016, 1, {}, "20015 1cat_Tired2", ""},
        {"hungry start ends", kHungry, kRested, LowStatus, 20017, 1, {}, "20018 1cat_Hungry2", ""},
        {"hungry loops: nothing new", kHungry, kRested, LowStatus, 20018, 2, {}, "20008 1cat_idle", ""},
        {"fed: the way out", kFed, kRested, LowStatus, 20018, 1, {}, "20020 1cat_Hungry4", ""},
        {"fed at a third loop: the piece first", kFed, kRested, LowStatus, 20018, 3, {}, "20019 1cat_Hungry3", ""},
        {"hungry piece ends", kHungry, kRested, LowStatus, 20019, 1, {}, "20018 1cat_Hungry2", ""},
        {"way out ends", kFed, kRested, LowStatus, 20020, 1, {}, "20008 1cat_idle", ""},
    };
    for (const Case& c : kCases) {
        plat::Rng::script({1});
        // Puts the cat back to idle with a fresh target. A handler that starts nothing leaves this
        // running, which is why the row for hungry loops expects 20008 and not 20018.
        cat->playIdleAnimation();
        // Sitting rows need a sit target: the end of the sit-down draws it (raw 1 gives 3) and
        // starts Sitting1, which a second loop then leaves playing.
        if (c.ended == 20011 || c.ended == 20012) {
            plat::Rng::script({1});
            cat->onStandbyAnimationEnd(20010, 1);
        }
        setNeeds(60, c.hunger, 60, c.sleepiness);
        // The setup may have made sounds of its own; only those of the handler below count.
        eng::SimpleAudioEngine::getInstance()->clearCalls();
        plat::Rng::script(c.draws);
        if (c.handler == Standby) {
            cat->onStandbyAnimationEnd(c.ended, c.loopCount);
        } else {
            cat->onLowStatusAnimationEnd(c.ended, c.loopCount);
        }
        EXPECT_EQ(playing(), c.next) << c.what;
        EXPECT_TRUE(!*c.sound || played(c.sound)) << c.what;
        EXPECT_EQ(effects().size(), *c.sound ? 1u : 0u) << c.what;
    }
}

TEST_F(RoleTest, IdleLoopsUntilItsTargetThenAStandbyPieceAndBack) {
    plat::Rng::script({1, 2});  // three idle loops, then "cat_Radom3"
    cat->playIdleAnimation();
    // Three loops of 2 s end at 6 s: at 5.9 s the cat still idles, at 6.1 s the piece plays, and
    // by 7.6 s it has ended.
    director()->runFor(5.9);  // the idle loop lasts 2 s
    EXPECT_EQ(playing(), "20008 1cat_idle");
    director()->runFor(0.2);
    EXPECT_EQ(playing(), "20009 1cat_Radom3");
    director()->runFor(1.5);
    EXPECT_EQ(playing(), "20008 1cat_idle");
}

TEST_F(RoleTest, ASleepingCatMakesNoStandbySound) {
    attributes()->setIsRoleSleeping(true);
    plat::Rng::script({1, 6, 0});
    cat->playIdleAnimation();
    cat->onStandbyAnimationEnd(20008, 3);
    EXPECT_EQ(playing(), "20010 1cat_Setdown");
    setNeeds(60, kHungry, 60, 60);
    // Hunger does not wait for the idle target: loop 1 of 3 is enough. Awake, both steps would
    // sound, as the rows of the completion table show.
    cat->onStandbyAnimationEnd(20008, 1);
    EXPECT_EQ(playing(), "20017 1cat_Hungry1");
    EXPECT_TRUE(effects().empty());
}

TEST_F(RoleTest, IdleFacesTheDirectionOrTheArgument) {
    cat->setDirection(Role::kFacingLeft);
    cat->playIdleAnimation();
    EXPECT_TRUE(spine()->isFlippedX());
    // The argument turns the cat right for this call and leaves the stored direction alone.
    cat->playIdleAnimation(true);
    EXPECT_FALSE(spine()->isFlippedX());
    EXPECT_EQ(cat->getDirection(), Role::kFacingLeft);
}

TEST_F(RoleTest, HappyReactionShowsAHeartAndReturnsToIdle) {
    // The heart must carry the cat's camera mask, or a camera set for the cat alone would not draw
    // it.
    cat->setCameraMask(4);
    // Heads: "cat_happy_1" or "cat_Docile" by the shuffle; the sound pick 0 of three plays.
    plat::Rng::script({0, 0, 0, 0});
    cat->playHappyAnimation();
    const std::string reaction = playing();
    ASSERT_TRUE(reaction == "20005 1cat_happy_1" || reaction == "20005 1cat_Docile") << reaction;
    EXPECT_TRUE(played(reaction == "20005 1cat_Docile" ? "sounds/cat/docile.mp3" : "sounds/cat/meow.mp3"));
    eng::ParticleSystem* heart = nullptr;
    for (eng::Node* child : cat->getChildren())
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(child)) heart = p;
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->getFile(), "particle/cat_heart.plist");
    EXPECT_EQ(heart->getLocalZOrder(), 11);
    EXPECT_EQ(heart->getCameraMask(), 4);
    const eng::Size size = cat->getContentSize();
    EXPECT_EQ(heart->getPosition(), eng::Vec2(size.width / 2 + 20, size.height / 2 + 80));

    // Turned while the reaction plays, so the idle that follows must read the direction anew.
    cat->setDirection(Role::kFacingLeft);
    director()->runFor(1.6);  // the reactions last 1 or 1.5 s, the heart 1.4 s
    EXPECT_EQ(playing(), "20008 1cat_idle");
    EXPECT_TRUE(spine()->isFlippedX());
    for (eng::Node* child : cat->getChildren()) EXPECT_EQ(dynamic_cast<eng::ParticleSystem*>(child), nullptr);

    // Two picks of three are silent.
    eng::SimpleAudioEngine::getInstance()->clearCalls();
    plat::Rng::script({1, 1, 1, 1});
    cat->playHappyAnimation();
    EXPECT_TRUE(effects().empty());
}

TEST_F(RoleTest, AReactionWithoutItsParticleFileGoesOn) {
    eng::FileUtils::getInstance()->setAssetRoot(writablePath());  // holds no particle file
    cat->playHappyAnimation();
    // Either of the two reactions may come, so just the track is compared.
    EXPECT_EQ(playing().substr(0, 6), "20005 ");
    for (eng::Node* child : cat->getChildren()) EXPECT_EQ(dynamic_cast<eng::ParticleSystem*>(child), nullptr);
}

TEST_F(RoleTest, AReactionEndsARunningWalk) {
    cat->setPositionX(100);
    cat->doRoleWalkAnimation();
    ASSERT_TRUE(cat->getIsWalking());
    cat->playHappyAnimation();
    EXPECT_FALSE(cat->getIsWalking());
    // Clearing the flag is not enough: a move left running would slide the reacting cat along.
    EXPECT_EQ(cat->getNumberOfRunningActions(), 0u);
}
