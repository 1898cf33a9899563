/*
 * Feeds touches to the cat and checks what it plays, where it stands and what the touch does to
 * mood and tasks. Most tests call the began, moved and ended handlers directly, as the house does;
 * one goes through the event dispatcher to the cat's own listener. Lifts, falls, landings, walks
 * and reactions take time, so a test sends the touch first and then runs the director's clock to
 * just before or just after the expected end. Expected positions are measured from the home point
 * kHomeX, kHomeY.
 */
#include <gtest/gtest.h>

#include "GameData/TaskInfo.h"
#include "Progression/TaskManager.h"
#include "RoleFixture.h"
#include "eng/Camera.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/ParticleSystem.h"
#include "eng/Rng.h"

using cattest::Finger;
using cattest::RoleTest;

namespace {

// Today's tasks become the group of the task, so its count can be read.
TaskInfo* todaysTask(int id) {
    TaskManager* tasks = TaskManager::getInstance();  // built first: a new day draws its own group
    // Task 90204 gives group 90204 / 100 = 902. The key has to be written before parseTaskList(),
    // or the list would be built from the earlier group.
    testenv::store()->setIntegerForKey("kCurrentTaskGroup", id / 100);
    tasks->parseTaskList();
    return TaskManager::getInstance()->getTaskByTaskID(id);
}

// Looks at direct children only and takes any particle system for the heart.
bool hasHeart(eng::Node* cat) {
    for (eng::Node* child : cat->getChildren())
        if (dynamic_cast<eng::ParticleSystem*>(child)) return true;
    return false;
}

class RoleTouchTest : public RoleTest {
protected:
    // Began, moved by each delta, ended: the house's path into the handlers.
    void drag(const eng::Vec2& start, std::initializer_list<eng::Vec2> deltas, bool lift = true) {
        Finger finger(start);
        cat->handleTouchBegan(&finger.touch, nullptr);
        for (const eng::Vec2& d : deltas) {
            finger.moveBy(d);
            cat->handleTouchMoved(&finger.touch, nullptr);
        }
        // Without the end the cat stays held when the helper returns, so a test can look at the
        // held state.
        if (lift) cat->handleTouchEnded(&finger.touch, nullptr);
    }
    // An empty list sends began and ended at the same point, with no move between them.
    void tapAt(const eng::Vec2& point) { drag(point, {}); }
    eng::Camera* addCamera(eng::CameraFlag flag, const eng::Vec2& position) {
        eng::Camera* camera = eng::Camera::createOrthographic(640, 960, 0, 1);
        camera->setCameraFlag(flag);
        camera->setPosition(position);
        scene->addChild(camera);
        return camera;
    }
};

}  // namespace

TEST_F(RoleTouchTest, HitTestsReadTheTouchSlotsThroughTheSkeletonsCamera) {
    // Read before a scrolled camera is added, while screen and world points are still the same.
    const eng::Vec2 body = onSlot("body_1"), tail = onSlot("tail_1"), ear = onSlot("ear_2");
    EXPECT_TRUE(cat->hitTest(body));
    EXPECT_TRUE(cat->hitTest(ear));
    EXPECT_FALSE(cat->hitTest(eng::Vec2(5, 5)));
    EXPECT_TRUE(cat->hitedDangerousArea(tail));
    // The ear belongs to the cat but is not dangerous, so the two tests must disagree about it.
    EXPECT_FALSE(cat->hitedDangerousArea(ear));

    // The house draws the cat through a camera scrolled 500 points right: screen = world - 500.
    addCamera(eng::CameraFlag::USER2, {500, 0});
    // The mask ties the cat to the scrolled camera; adding the camera to the scene is not enough
    // by itself.
    cat->setCameraMask(static_cast<unsigned short>(eng::CameraFlag::USER2));
    const eng::Vec2 scroll(500, 0);
    EXPECT_TRUE(cat->hitTest(body - scroll));
    // Under the scroll this screen point lies 500 to the right of the body in the world, so it
    // misses.
    EXPECT_FALSE(cat->hitTest(body));
    EXPECT_TRUE(cat->hitedDangerousArea(tail - scroll));
    EXPECT_FALSE(cat->hitedDangerousArea(tail));
}

TEST_F(RoleTouchTest, OnlyAnUpwardDragPastFiveLiftsOncePerCrossing) {
    const eng::Vec2 body = onSlot("body_1");
    // The moves are added up from the start of the touch: the last one rises by 8, more than 5,
    // yet does not lift.
    drag(body, {{0, -10}, {0, 8}}, false);  // sum -2
    EXPECT_FALSE(cat->getIsInPickupStatus());
    EXPECT_EQ(cat->getPosition(), eng::Vec2(kHomeX, kHomeY));

    Finger finger(body);
    cat->handleTouchBegan(&finger.touch, nullptr);
    // Read after the touch began, so that only gains made by the moves are counted.
    const int mood = attributes()->getMood();
    struct Step { eng::Vec2 delta; bool lifted; int moodGain; };
    // The steps belong to one touch and build on each other, so their order matters. The sums run
    // 5, 6, 26, 4 and 7.
    const Step kSteps[] = {
        {{0, 5}, false, 0},    // 5 is not past 5
        {{2, 1}, true, 1},     // 6: lifted, and the cat follows the finger from here
        {{0, 20}, true, 1},    // 26: still held, no second point
        {{0, -22}, true, 1},   // 4: still held
        {{0, 3}, true, 2},     // 7: the second crossing lifts again
    };
    for (const Step& s : kSteps) {
        finger.moveBy(s.delta);
        cat->handleTouchMoved(&finger.touch, nullptr);
        EXPECT_EQ(cat->getIsInPickupStatus(), s.lifted) << (&s - kSteps);
        EXPECT_EQ(attributes()->getMood(), mood + s.moodGain) << (&s - kSteps);
    }
    EXPECT_EQ(playing(), "20001 1cat_Pickup_1");
    EXPECT_FLOAT_EQ(alpha("shadow"), 0);
    // The cat follows only moves that leave the sum above 5. The first 5 and the later -22 are
    // therefore missing from its position, which rises by 1 + 20 + 3 = 24.
    EXPECT_EQ(cat->getPosition(), eng::Vec2(kHomeX + 2, kHomeY + 1 + 20 + 3));
    director()->runFor(0.55);  // the lift ends: the cat dangles
    EXPECT_EQ(playing(), "20002 1cat_Pickup_2");
    EXPECT_FLOAT_EQ(alpha("shadow"), 0);
}

TEST_F(RoleTouchTest, TheOwnListenerOnKeepsTheCatOnTheFloor) {
    cat->setTouchEnable(true);
    // A rise of 50 is far past the limit, so only the enabled listener can be what prevents the
    // lift.
    drag(onSlot("body_1"), {{0, 50}});
    EXPECT_FALSE(cat->getIsInPickupStatus());
    EXPECT_EQ(cat->getPosition(), eng::Vec2(kHomeX, kHomeY));
    // Off again: the house's touches lift it.
    cat->setTouchEnable(false);
    drag(onSlot("body_1"), {{0, 50}}, false);
    EXPECT_TRUE(cat->getIsInPickupStatus());
}

TEST_F(RoleTouchTest, ADropFallsAPointAMillisecondLandsAndWalksToTheScreensMiddle) {
    cat->setCamera(addCamera(eng::CameraFlag::USER2, {100, 0}));  // the screen's middle is x 420
    drag(onSlot("body_1"), {{-220, 300}});                         // held 300 above the floor at x 100
    // The timings below depend on this exact height and distance, so the test stops here if either
    // is off.
    ASSERT_EQ(cat->getPosition(), eng::Vec2(100, kHomeY + 300));
    // A fall of 300 points at a millisecond each takes 0.3 s: not yet over at 0.28 s, over by 0.32
    // s.
    director()->runFor(0.28);
    EXPECT_TRUE(cat->getIsInPickupStatus());
    EXPECT_GT(cat->getPositionY(), kHomeY);
    director()->runFor(0.04);
    EXPECT_FALSE(cat->getIsInPickupStatus());
    EXPECT_EQ(cat->getPosition(), eng::Vec2(100, kHomeY));
    EXPECT_EQ(playing(), "20003 1cat_Pickup_3");
    EXPECT_FLOAT_EQ(alpha("shadow"), 1);

    director()->runFor(0.5);  // the landing ends: 320 points to walk at 0.002 s each
    EXPECT_EQ(playing(), "1212 1cat_walk");
    EXPECT_TRUE(cat->getIsWalking());
    EXPECT_EQ(cat->getDirection(), Role::kFacingRight);
    EXPECT_FALSE(spine()->isFlippedX());
    // The walk takes 320 * 0.002 = 0.64 s, so its end lies between this check and the next.
    director()->runFor(0.6);
    EXPECT_TRUE(cat->getIsWalking());
    director()->runFor(0.06);
    EXPECT_FALSE(cat->getIsWalking());
    EXPECT_EQ(cat->getPosition(), eng::Vec2(420, kHomeY));
    EXPECT_EQ(playing(), "20008 1cat_idle");
    EXPECT_FALSE(spine()->isFlippedX());
}

TEST_F(RoleTouchTest, ADropBelowTheFloorLineLandsAtOnceAndASecondDropIsIgnored) {
    tapAt(eng::Vec2(5, 5));  // the first touch fixes the floor line at y 300
    cat->setPositionY(200);
    // The drag raises the cat to 210, still under the floor line at 300. There is no height to
    // fall through, so it is set on the line within two ticks.
    drag(onSlot("body_1"), {{0, 10}});
    director()->tick();
    director()->tick();
    EXPECT_FALSE(cat->getIsInPickupStatus());
    EXPECT_EQ(cat->getPositionY(), kHomeY);

    // Without a camera the walk goes to the middle of the screen itself, from x 320: it ends at once.
    director()->runFor(0.6);
    EXPECT_EQ(cat->getPositionX(), 320);

    drag(onSlot("body_1"), {{0, 100}});
    // Found by tag so that the same action can be looked for after the second drop.
    const eng::Action* fall = cat->getActionByTag(Role::kFallTag);
    ASSERT_NE(fall, nullptr);
    Finger again(onSlot("body_1"));
    cat->handleTouchBegan(&again.touch, nullptr);
    // The move itself is not passed on; the cat gets only a began and an ended while it falls.
    again.moveBy({0, 50});
    cat->handleTouchEnded(&again.touch, nullptr);
    // A second drop that restarted the fall would leave a different action under the tag.
    EXPECT_EQ(cat->getActionByTag(Role::kFallTag), fall);
}

TEST_F(RoleTouchTest, ATapPetsTheCatAndATapOnTheTailUpsetsIt) {
    struct Case { const char* what; const char* slot; bool tutorialEnded; int moodGain; bool tail; };
    const Case kCases[] = {
        {"body", "body_1", true, 1, false},
        {"ear", "ear_1", true, 1, false},
        {"tail", "tail_1", true, 1, true},
        {"during the tutorial", "face_1", false, 100, false},
    };
    for (const Case& c : kCases) {
        // Mood, tutorial state and task counts would otherwise carry over from the row before.
        testenv::freshStore("cat");
        if (c.tutorialEnded) attributes()->setGuidenceEnd();
        TaskInfo* petting = todaysTask(90204);
        ASSERT_NE(petting, nullptr);
        // Starting from 0 makes the mood read later equal to the gain, even for the 100 of the
        // tutorial.
        attributes()->setMood(0);
        eng::SimpleAudioEngine::getInstance()->clearCalls();
        plat::Rng::script({0, 0, 0});
        tapAt(onSlot(c.slot));
        const std::string reaction = playing();
        if (c.tail) {
            EXPECT_EQ(reaction, "20005 1cat_nohappy_1") << c.what;
            EXPECT_EQ(effects(), std::vector<std::string>{"sounds/cat/unhappy.mp3"}) << c.what;
        } else {
            // Either pleased animation will do, so the test does not depend on which one the draw
            // selects.
            EXPECT_TRUE(reaction == "20005 1cat_happy_1" || reaction == "20005 1cat_Docile") << c.what << reaction;
            EXPECT_EQ(effects().size(), 1u) << c.what;
        }
        // The tail row comes after two rows that each show a heart, so theirs must be gone by
        // then.
        EXPECT_EQ(hasHeart(cat.get()), !c.tail) << c.what;
        // A touch on the tail still earns the point and counts for the petting task, although the
        // cat is upset.
        EXPECT_EQ(attributes()->getMood(), c.moodGain) << c.what;
        EXPECT_EQ(petting->get_currentOperateCount(), 1) << c.what;
        director()->runFor(1.6);
        EXPECT_EQ(playing(), "20008 1cat_idle") << c.what;
    }
}

TEST_F(RoleTouchTest, ATapStopsAWalkAndEndsItForGood) {
    cat->setPositionX(100);
    cat->doRoleWalkAnimation();
    director()->runFor(0.1);
    tapAt(onSlot("body_1"));
    EXPECT_FALSE(cat->getIsWalking());
    const float stoppedAt = cat->getPositionX();
    director()->runFor(1.0);
    // A walk that was only paused would go on within this second and change the position.
    EXPECT_EQ(cat->getPositionX(), stoppedAt);
    // Not walking any more, so a touch beside the cat turns its head.
    tapAt(eng::Vec2(stoppedAt + 250, kHomeY));
    // The nine characters stop after "Lo", so a look in any direction passes.
    EXPECT_EQ(playing().substr(0, 9), "0 1cat_Lo");
}

TEST_F(RoleTouchTest, HeldOrPlayingCatsIgnoreTapsAndSleepingCatsEveryTouchEnd) {
    cat->setIsInPlayToyStatus(true);
    tapAt(onSlot("body_1"));
    // An empty string means that no animation was started at all.
    EXPECT_EQ(playing(), "");
    cat->setIsInPlayToyStatus(false);

    attributes()->setIsRoleSleeping(true);
    const int mood = attributes()->getMood();
    tapAt(onSlot("body_1"));
    tapAt(eng::Vec2(kHomeX + 250, kHomeY));
    EXPECT_EQ(playing(), "");
    EXPECT_EQ(attributes()->getMood(), mood);
    // Woken again, so that the bedroom flag alone accounts for the checks below.
    attributes()->setIsRoleSleeping(false);

    cat->setIsInBedRoom(true);
    drag(onSlot("body_1"), {{0, 50}});
    tapAt(eng::Vec2(kHomeX + 250, kHomeY));
    EXPECT_FALSE(cat->getIsInPickupStatus());
    EXPECT_EQ(playing(), "");
}

TEST_F(RoleTouchTest, ATouchBesideTheCatTurnsItsHeadTowardIt) {
    struct Case { Role::RoleDirection facing; eng::Vec2 offset; const char* look; };
    // The longer part of the offset decides: {250, 40} is a sideways look, {30, 250} an upward
    // one. Facing left swaps left and right but not up and down.
    const Case kCases[] = {
        {Role::kFacingRight, {250, 40}, "0 1cat_Lookright"},
        {Role::kFacingRight, {-250, -40}, "0 1cat_Lookleft"},
        {Role::kFacingLeft, {250, 40}, "0 1cat_Lookleft"},  // the skeleton is mirrored
        {Role::kFacingLeft, {-250, 0}, "0 1cat_Lookright"},
        {Role::kFacingRight, {30, 250}, "0 1cat_Lookup"},
        {Role::kFacingLeft, {-30, -250}, "0 1cat_Lookdown"},
    };
    for (const Case& c : kCases) {
        cat->setDirection(c.facing);
        tapAt(eng::Vec2(kHomeX, kHomeY) + c.offset);
        // No time runs between rows, so each look must replace the one still playing.
        EXPECT_EQ(playing(), c.look) << c.offset.x << "," << c.offset.y;
    }
    director()->runFor(1.05);
    EXPECT_EQ(playing(), "20008 1cat_idle");

    // Through a camera scrolled 500 right, the same screen point lies 500 further right in the world.
    addCamera(eng::CameraFlag::USER2, {500, 0});
    cat->setCameraMask(static_cast<unsigned short>(eng::CameraFlag::USER2));
    cat->setDirection(Role::kFacingRight);
    // The scroll adds 500 to the touch, which lands 250 left of the cat. Without the conversion it
    // would lie 750 to the left and give the same look.
    tapAt(eng::Vec2(kHomeX - 250 - 500, kHomeY));
    EXPECT_EQ(playing(), "0 1cat_Lookleft");
}

TEST_F(RoleTouchTest, TheOwnListenerClaimsEveryTouchAndSwallowsIt) {
    int below = 0;
    auto* other = eng::EventListenerTouchOneByOne::create();
    other->onTouchBegan = [&below](eng::Touch*, eng::Event*) { ++below; return true; };
    eng::EventDispatcher* dispatcher = director()->getEventDispatcher();
    // Priority 1 places this listener behind the cat's, so it hears only what the cat lets
    // through.
    dispatcher->addEventListenerWithFixedPriority(other, 1);
    cat->setTouchEnable(true);
    const eng::Vec2 body = onSlot("body_1");
    dispatcher->dispatchTouchBegan(1, body);
    dispatcher->dispatchTouchEnded(1, body);
    EXPECT_EQ(playing().substr(0, 6), "20005 ");
    // This point misses the cat, yet the touch must not reach the listener below either.
    dispatcher->dispatchTouchBegan(1, eng::Vec2(5, 5));
    dispatcher->dispatchTouchEnded(1, eng::Vec2(5, 5));
    EXPECT_EQ(below, 0);

    cat->setTouchEnable(false);
    dispatcher->dispatchTouchBegan(1, body);
    dispatcher->dispatchTouchEnded(1, body);
    EXPECT_EQ(below, 1);
    // The callback refers to a local counter, so it has to be gone before the test returns.
    dispatcher->removeEventListener(other);
}
