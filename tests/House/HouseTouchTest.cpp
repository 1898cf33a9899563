// Touches in the house: the drag decision, scrolling the living room, the fling and the walk back,
// and the cat's play with the toy.
#include <cmath>

#include "HouseFixture.h"
#include "Component/helper/Fling.h"
#include "GameData/DecorateDataManager.h"
#include "Progression/TaskManager.h"
#include "eng/Touch.h"
#include "eng/spine/SkeletonAnimation.h"
#include "support/StageQueries.h"

namespace housetest {
namespace {

using broloFramework::SceneType;

// Sends touches through the input layer and follows what they do to the camera, the cat's position
// and the animation on its skeleton. In the living room a flat drag scrolls, a fast release lets
// the camera glide on, and the cat then walks to the middle of the view; a steep drag that starts
// on the cat lifts it instead. swipe() runs a frame between moves, while timedDrag() sets exact
// intervals, which the fling's speed depends on. Positions on the cat pass through the camera, as
// the room may have scrolled. The toy tests start the play directly and check when the house takes
// touches again.
class HouseTouchTest : public HouseTest {
protected:
    void openLivingRoom() {
        openHouse();
        house->removeRequirementDialog();
    }
    // A touch that starts at `from` and moves by each delta after its interval; the clock moves, the loop not.
    static void timedDrag(eng::Vec2 from, const std::vector<std::pair<eng::Vec2, float>>& moves) {
        eng::input::touchBegin(0, from.x, from.y);
        for (const auto& [delta, seconds] : moves) {
            plat::Clock::advance(seconds);
            from += delta;
            eng::input::touchMove(0, from.x, from.y);
        }
        eng::input::touchEnd(0, from.x, from.y);
    }
    // Gives the track number and the animation's name of the first track, as in "1212 1cat_walk",
    // or an empty string when nothing plays.
    std::string playing() const {
        const auto& tracks = cat()->getRoleSpine()->getState()->getTracks();
        return tracks.empty() ? "" : std::to_string(tracks.begin()->first) + " " + tracks.begin()->second->animation->name;
    }
    // The middle of one of the cat's slots, where a finger sees it.
    eng::Vec2 onCat(const char* slot) const {
        const eng::Rect box = cat()->getRoleSpine()->getSlotBoundingBox(slot);
        return eng::findCameraForNode(cat())->project(eng::Vec2(box.getMidX(), box.getMidY()));
    }
};

TEST_F(HouseTouchTest, OnlyDragsSteeperThan45DegreesMoveTheCat) {
    // About 1.036, so the last two cases are barely steeper than the diagonal. Equal sides such as
    // 4 and 4 do not count as steep, and the direction of the drag does not matter.
    const float tan46 = std::tan(46 * 3.14159265f / 180);
    struct Case {
        eng::Vec2 delta;
        bool moves;
    };
    const Case kCases[] = {{{0, 3}, true}, {{5, 0}, false}, {{4, 4}, false}, {{-4, 4}, false},
                           {{1, tan46}, true}, {{-1, -tan46}, true}};
    for (const Case& c : kCases)
        EXPECT_EQ(GameViewController::shouldRoleMove(c.delta), c.moves) << c.delta.x << "," << c.delta.y;
}

TEST_F(HouseTouchTest, FlingVelocityAndLengthComeFromTheLastSixMoves) {
    struct Case {
        const char* what;
        std::vector<std::pair<eng::Vec2, float>> moves;
        bool flings;
        eng::Vec2 velocity;
        float duration;
    };
    // Ten units to the left in 0.05 s; six of them make 60 units in 0.3 s.
    const std::pair<eng::Vec2, float> slow{{-10, 0}, 0.05f};
    // The first row expects 400, twice the plain average of 60 / 0.3 = 200, and a glide of 400 /
    // 700, about 0.57 s. In the second, the two moves of 300 fall out of the window of six and
    // leave the same result. The third is far too fast and is cut to 500 on each axis; its
    // duration uses the diagonal, about 707 / 700 = 1.01 s. The last one spreads over 0.5 s, which
    // is too slow to fling.
    const Case kCases[] = {
        {"0.3 s, 60 units", {slow, slow, slow, slow, slow, slow}, true, {-400, 0}, 400.0f / 700},
        {"older moves dropped", {{{-300, 0}, 0.01f}, {{-300, 0}, 0.01f}, slow, slow, slow, slow, slow, slow}, true,
         {-400, 0}, 400.0f / 700},
        {"cut to 500 a side", {{{-100, -100}, 0.01f}, {{-100, -100}, 0.01f}}, true, {-500, -500}, std::sqrt(2.0f) * 500 / 700},
        {"half a second gives none", {{{-100, 0}, 0.25f}, {{-100, 0}, 0.25f}}, false, {}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Opened anew for each case, because the drag before has scrolled the room.
        openLivingRoom();
        // The glide is measured from the release on, so the distance dragged by the finger is not
        // part of it.
        timedDrag({500, 800}, c.moves);
        // The camera glides on against the finger; y only lengthens the glide.
        EXPECT_NEAR(glide(), c.flings ? -easedGlide(c.velocity.x, c.duration) : 0, 0.05f);
    }
}

TEST_F(HouseTouchTest, TheCameraStaysWithinTheRoomWhateverTheDragOrFling) {
    openLivingRoom();
    // A drag to the right asks for a camera left of 0, where the room begins.
    swipe({{200, 800}, {300, 800}, {400, 800}});
    EXPECT_EQ(eng::findCameraForNode(cat())->getPositionX(), 0);
    runFor(2);
    EXPECT_EQ(eng::findCameraForNode(cat())->getPositionX(), 0);
    // Two drags of 600 units ask for 1200, more than the 768 there are, so the camera must stop
    // exactly at the end.
    for (int i = 0; i < 2; ++i) {
        swipe({{600, 700}, {450, 700}, {300, 700}, {150, 700}, {0, 700}});
        runFor(3);
    }
    EXPECT_EQ(eng::findCameraForNode(cat())->getPositionX(), 768);
}

TEST_F(HouseTouchTest, AFlingEasesOutThenTheCatWalksToTheMiddleOfTheScreen) {
    openLivingRoom();
    swipe({{500, 800}, {450, 800}, {400, 800}, {350, 800}});
    const float afterDrag = eng::findCameraForNode(cat())->getPositionX();
    // The cat is marked as walking from the release on, although its steps begin after the glide.
    EXPECT_TRUE(cat()->getIsWalking());
    // Three moves of 50 a frame: far past the top speed, so the glide lasts that speed's duration.
    const float duration = fling::kMaxSpeed / fling::kSpeedPerSecond;
    runFor(duration / 2);
    const float half = eng::findCameraForNode(cat())->getPositionX() - afterDrag;
    runFor(duration / 2 + 0.05f);
    const float whole = eng::findCameraForNode(cat())->getPositionX() - afterDrag;
    // Speed falling as (1 - p)^4: 1 - (1/2)^5 = 97 % of the way is done by half time.
    EXPECT_NEAR(half / whole, 31.0f / 32, 0.02f);
    // The area under (1 - p)^4 is 1/5, so the camera covers a fifth of top speed times duration.
    // At 500 units and 500 / 700 s that is about 71; the tolerance of 6 allows for whole frames.
    EXPECT_NEAR(whole, 500 * duration / 5, 6) << "the eased distance, frame by frame";
    const float rest = eng::findCameraForNode(cat())->getPositionX();
    tick();
    EXPECT_EQ(eng::findCameraForNode(cat())->getPositionX(), rest) << "the glide is over";
    EXPECT_EQ(playing(), "1212 1cat_walk");
    EXPECT_EQ(cat()->getDirection(), Role::kFacingRight);
    // The middle of the view is the camera's x plus 320.
    const float target = eng::findCameraForNode(cat())->getPositionX() + 320;
    // The cat starts at 320 and needs 0.004 s for each unit, so a walk of 200 units takes 0.8 s.
    runFor((target - 320) * 0.004f + 0.05f);
    EXPECT_FALSE(cat()->getIsWalking());
    EXPECT_NEAR(cat()->getPositionX(), target, 0.01);
    EXPECT_EQ(playing(), "20008 1cat_idle");
    // Back in the living room the cat stands where the drag, not the glide, left the middle.
    house->changePlace(SceneType::SceneType_BedRoom);
    house->changePlace(SceneType::SceneType_LivingRoom);
    // The three moves of 50 leave the camera at 150 and so the cat at 470; the glide's further way
    // is forgotten by the room change.
    EXPECT_FLOAT_EQ(cat()->getPositionX(), afterDrag + 320);
    EXPECT_FLOAT_EQ(cameraX(), afterDrag);
}

TEST_F(HouseTouchTest, ASlowDragWalksTheCatBackAtOnce) {
    openLivingRoom();
    // Two moves of 0.3 s make 0.6 s, over the half second that still gives a fling, so the camera
    // rests at 200 at once.
    timedDrag({500, 800}, {{{-100, 0}, 0.3f}, {{-100, 0}, 0.3f}});
    const float afterDrag = cameraX();
    tick();
    EXPECT_EQ(cameraX(), afterDrag) << "no glide";
    ASSERT_EQ(playing(), "1212 1cat_walk");
    runFor(1.0);
    EXPECT_FALSE(cat()->getIsWalking()) << "a scroll without a fling must not leave the cat marked walking";
    // Camera at 200 and middle of the view at 520; the 200 units take 0.8 s of the second allowed.
    EXPECT_NEAR(cat()->getPositionX(), 200 + 320, 0.01);
}

TEST_F(HouseTouchTest, ASteepDragFromTheCatLiftsItAFlatOneScrolls) {
    openLivingRoom();
    const eng::Vec2 body = onCat("body_1");
    // Each move is exactly 45 degrees, which is not steep enough to lift, even though the touch
    // begins on the cat. It goes left, so the camera moves to the right.
    swipe({body, body + eng::Vec2(-6, 6), body + eng::Vec2(-12, 12), body + eng::Vec2(-18, 18)});
    EXPECT_GT(eng::findCameraForNode(cat())->getPositionX(), 0) << "45 degrees scrolls";
    EXPECT_FALSE(cat()->getIsInPickupStatus());
    runFor(3);
    // Entering the room again stands the cat in the middle of the view, and its body must be
    // looked up once more because both cat and camera have moved.
    house->changePlace(SceneType::SceneType_BedRoom);
    house->changePlace(SceneType::SceneType_LivingRoom);
    tick();
    const eng::Vec2 again = onCat("body_1");
    eng::input::touchBegin(0, again.x, again.y);
    for (int i = 1; i <= 4; ++i) {
        tick();
        // Four across and six up in each frame; the slope of 1.5 is about 56 degrees.
        eng::input::touchMove(0, again.x + 4 * i, again.y + 6 * i);
    }
    EXPECT_TRUE(cat()->getIsInPickupStatus()) << "56 degrees lifts the cat";
    eng::input::touchEnd(0, again.x + 16, again.y + 24);
    runFor(3);
}

TEST_F(HouseTouchTest, OutsideTheLivingRoomADragIsATapWhereverItEnds) {
    openHouse(SceneType::SceneType_DiningRoom);
    // 400 units of flat drag, which would scroll and fling the living room.
    swipe({{500, 800}, {300, 800}, {100, 800}});
    EXPECT_EQ(eng::findCameraForNode(cat())->getPositionX(), 0);
    EXPECT_EQ(glide(), 0);
    EXPECT_FALSE(cat()->getIsWalking());
}

TEST_F(HouseTouchTest, TheToyPicksItsAnimationAndSoundFromTheChosenToy) {
    struct Case {
        long toy;
        const char* animation;
        const char* sound;
        float soundAfter;
    };
    const Case kCases[] = {
        // The shipped toys: the mouse (kind 5), the cat tree (an even kind) and the yarn ball (odd).
        {30505, "1cat_playtoys2", "sounds/ui/mouse.mp3", 0.8f},
        {30502, "1cat_playtoys1", "sounds/ui/Cat_Bell.mp3", 0},
        {30501, "1cat_playtoys3", "sounds/ui/rollingball.mp3", 1.0f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.animation);
        const DecorateInfo* shipped = DecorateDataManager::getInstance()->getDecorateInfo(c.toy);
        ASSERT_NE(shipped, nullptr);
        EXPECT_EQ(shipped->get_type(), "toy");
        // Saved before the house opens, so that the chosen toy is in place when the room is set
        // up.
        DecorateDataManager::getInstance()->saveUserDecorateData(SceneType::SceneType_LivingRoom, "toy", c.toy);
        openLivingRoom();
        runFor(1);
        // Sounds from opening the house are dropped, so heard() finds those of the play alone.
        eng::SimpleAudioEngine::getInstance()->clearCalls();
        const int mood = RoleAttributeManager::getInstance()->getMood();
        house->doToyAnimation();
        EXPECT_EQ(playing(), std::string("0 ") + c.animation);
        EXPECT_TRUE(cat()->getIsInPlayToyStatus());
        EXPECT_EQ(RoleAttributeManager::getInstance()->getMood(), mood + 5);
        auto heard = [&] {
            for (const std::string& call : effects())
                if (call.find(c.sound) != std::string::npos) return true;
            return false;
        };
        // A delayed sound must be silent at the start and is looked for 0.05 s after it is due; a
        // delay of 0 must be heard without another frame.
        if (c.soundAfter > 0) {
            EXPECT_FALSE(heard());
            runFor(c.soundAfter + 0.05f);
        }
        EXPECT_TRUE(heard());
        // The house refuses touches while the cat plays; the toy's end gives them back.
        eng::Touch touch(0, eng::Vec2(100, 100));
        EXPECT_FALSE(house->touchBegan(&touch, nullptr));
        // Ends with the play itself, or after 600 frames if it never does, in which case the next
        // check fails.
        for (int frame = 0; frame < 600 && cat()->getIsInPlayToyStatus(); ++frame) tick();
        EXPECT_FALSE(cat()->getIsInPlayToyStatus());
        EXPECT_TRUE(house->touchBegan(&touch, nullptr));
        EXPECT_EQ(playing(), "20008 1cat_idle");
    }
}

TEST_F(HouseTouchTest, TheToyShowsTheCatsOwnCopyOfIt) {
    DecorateDataManager::getInstance()->saveUserDecorateData(SceneType::SceneType_LivingRoom, "toy", 30102);
    openLivingRoom();
    eng::SkeletonAnimation* spine = cat()->getRoleSpine();
    ASSERT_TRUE(spine->findSlot("toy_2_1"));
    // The toy's slot is part of the cat's skeleton from the start and is kept invisible by an
    // alpha of 0; playing raises it to 1.
    EXPECT_EQ(spine->findSlot("toy_2_1")->color.a, 0);
    house->doToyAnimation();
    EXPECT_EQ(spine->findSlot("toy_2_1")->color.a, 1);
}

TEST_F(HouseTouchTest, NoToyPlayWhileTheCatSleeps) {
    openLivingRoom();
    RoleAttributeManager::getInstance()->setIsRoleSleeping(true);
    // Read after the cat fell asleep. A play that was only partly refused would show up as the 5
    // points of mood it gives.
    const int mood = RoleAttributeManager::getInstance()->getMood();
    house->doToyAnimation();
    EXPECT_FALSE(cat()->getIsInPlayToyStatus());
    EXPECT_EQ(RoleAttributeManager::getInstance()->getMood(), mood);
    eng::Touch touch(0, eng::Vec2(100, 100));
    EXPECT_TRUE(house->touchBegan(&touch, nullptr)) << "the house still takes touches";
}

}  // namespace
}  // namespace housetest
