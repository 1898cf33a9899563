/*
 * Checks what the cat looks like by reading the opacity of the skeleton's slots, where 1 is shown
 * and 0 hidden. The look is put together from several sources: cleanliness, room, sickness, worn
 * clothes, the chosen skin and short-lived extras such as the bib. A change in one of them
 * generally shows after a refresh call, so the tests set the state, refresh and then read the
 * slots. Pictures are registered as one-pixel files where a slot needs one, and their absence is
 * tested too.
 */
#include <gtest/gtest.h>

#include "DressUp/DressDataManager.h"
#include "RoleFixture.h"
#include "eng/Image.h"
#include "eng/ParticleSystem.h"
#include "eng/Rng.h"
#include "eng/UserDefault.h"

using cattest::RoleTest;

namespace {

// Uses EXPECT and not ASSERT because a fatal assertion returns without a value, which a function
// returning a string cannot do.
std::string whitePng() {
    const unsigned char white[4] = {255, 255, 255, 255};
    std::string png;
    EXPECT_TRUE(eng::Image::encodePng(white, 1, 1, false, png));
    return png;
}

}  // namespace

TEST_F(RoleTest, StandsOnTheSharedSkeletonWithItsGuideNodes) {
    EXPECT_EQ(spine()->getParent(), cat.get());
    EXPECT_EQ(spine()->getLocalZOrder(), 10);
    EXPECT_TRUE(spine()->isPremultipliedAlpha());
    const eng::Size size = cat->getContentSize();
    EXPECT_GT(size.width, 200);
    // The skeleton's origin is placed at the middle of the bottom edge, while the cat itself is
    // anchored at its centre; positions inside the cat count from its lower left corner.
    EXPECT_EQ(spine()->getPosition(), eng::Vec2(size.width / 2, 0));
    EXPECT_EQ(cat->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    struct Guide { const char* name; eng::Vec2 position; eng::Size size; };
    for (const Guide& g : {Guide{"CatGuideNodeName", {450, 400}, {200, 200}}, Guide{"BowlGuideNodeName", {550, 300}, {50, 50}}}) {
        eng::Node* node = cat->getChildByName(g.name);
        ASSERT_NE(node, nullptr) << g.name;
        EXPECT_EQ(node->getPosition(), g.position);
        EXPECT_EQ(node->getContentSize(), g.size);
    }
}

// Dirt is (80 - cleanliness) / 80, held between 0 and 1: at 20 it is 60 / 80 = 0.75, from 80
// upwards it is 0, and below 0 it stays at 1.
TEST_F(RoleTest, DirtFadesInAsCleanlinessDrops) {
    struct Case { int cleanliness; float dirt; };
    for (const Case& c : {Case{100, 0}, Case{80, 0}, Case{40, 0.5f}, Case{20, 0.75f}, Case{0, 1}, Case{-5, 1}}) {
        attributes()->setCleaness(c.cleanliness);
        cat->flushDirtyAlpha();
        for (const char* slot : {"dirt_1", "dirt_4", "dirt_8"}) EXPECT_FLOAT_EQ(alpha(slot), c.dirt) << c.cleanliness;
    }
    // The last row left cleanliness at -5, not raised to 0, so adding 30 gives 25 and the dirt
    // becomes 1 - 25 / 80 = 0.6875.
    cat->changeCleaness(30);  // the bath's path redraws the dirt at once
    EXPECT_NEAR(alpha("dirt_1"), 1 - 25 / 80.0f, 1e-5);
}

TEST_F(RoleTest, ExtraSlotsFollowTheRoomAndTheSickness) {
    enum Room { Living, Dining, Bed, Bath };
    struct Case {
        Room room;
        long sickRaw;  // scripted pick of randomSick; -1 healthy
        std::vector<const char*> shown, hidden;
    };
    const Case kCases[] = {
        {Living, -1, {"coat_1", "headwear_1", "body_1", "shadow"},
         {"food_1", "bowl_1", "bowl_2", "nest_1", "nest_2", "disease_1", "unguent_2", "Red_eyes", "necklace_1",
          "snot_1", "toy_1_1", "toy_2_1", "bandage_1", "eye_patch_1"}},
        {Dining, -1, {"bowl_1", "bowl_2"}, {"food_1", "nest_1"}},
        {Bed, -1, {"nest_1", "nest_2"}, {"bowl_1"}},
        {Bath, -1, {"body_1"}, {"headwear_1", "coat_1", "coat_2", "taillace_1"}},
        {Living, 0, {"snot_1"}, {"disease_1", "Red_eyes"}},                          // cold
        {Living, 1, {"disease_1", "disease_2", "disease_3"}, {"snot_1", "Red_eyes", "bandage_1"}},  // skin disease
        {Living, 2, {}, {"snot_1", "disease_1", "Red_eyes"}},                         // unhappy: no mark
        {Living, 4, {"Red_eyes"}, {"snot_1", "disease_3", "eye_patch_1"}},           // eye inflammation
    };
    for (const Case& c : kCases) {
        // Illness is kept by a singleton, so a healthy row would otherwise inherit the sickness of
        // the row before it.
        SicknessManager::getInstance()->resetSicknessStatus();
        if (c.sickRaw >= 0) {
            plat::Rng::script({c.sickRaw});
            SicknessManager::getInstance()->randomSick();
        }
        cat->setIsInDiningRoom(c.room == Dining);
        cat->setIsInBedRoom(c.room == Bed);
        cat->setIsInBathRoom(c.room == Bath);
        // hideExtraSlots hides slots but does not bring most of them back. Starting from the setup
        // pose restores what an earlier row hid, such as the coat and headwear after the bath.
        spine()->setToSetupPose();
        cat->hideExtraSlots();
        for (const char* slot : c.shown) EXPECT_FLOAT_EQ(alpha(slot), 1) << "case " << (&c - kCases) << " " << slot;
        for (const char* slot : c.hidden) EXPECT_FLOAT_EQ(alpha(slot), 0) << "case " << (&c - kCases) << " " << slot;
    }
    // Without a refresh only the red eyes come back by themselves; the other marks wait for the setup pose.
    for (const char* slot : {"snot_1", "Red_eyes"}) spine()->findSlot(slot)->color.a = 0;
    cat->hideExtraSlots();
    EXPECT_FLOAT_EQ(alpha("Red_eyes"), 1);
    SicknessManager::getInstance()->resetSicknessStatus();
    // The cat now has a cold, whose mark is snot_1, but that slot was set to 0 above and no setup
    // pose follows, so it stays hidden.
    plat::Rng::script({0});
    SicknessManager::getInstance()->randomSick();
    cat->hideExtraSlots();
    EXPECT_FLOAT_EQ(alpha("snot_1"), 0);
}

// Both extras start before any time passes. At 5.9 s they are still shown and at 6.1 s gone, and
// refreshes on either side neither cut them short nor bring them back.
TEST_F(RoleTest, TheBibAndTheCuresDressingStaySixSecondsThroughRefreshes) {
    cat->showCureDressing("bandage_1");
    cat->refreshLooks();
    cat->setBibVisible(true);
    director()->runFor(5.9);
    cat->refreshLooks();
    EXPECT_FLOAT_EQ(alpha("necklace_1"), 1);
    EXPECT_FLOAT_EQ(alpha("bandage_1"), 1);
    // Only the dressing that was asked for appears; the other cure's eye patch stays hidden.
    EXPECT_FLOAT_EQ(alpha("eye_patch_1"), 0);
    director()->runFor(0.2);
    EXPECT_FLOAT_EQ(alpha("necklace_1"), 0);
    EXPECT_FLOAT_EQ(alpha("bandage_1"), 0);
    cat->refreshLooks();
    EXPECT_FLOAT_EQ(alpha("necklace_1"), 0);
    EXPECT_FLOAT_EQ(alpha("bandage_1"), 0);
}

TEST_F(RoleTest, WornClothesShowInTheirPartsSlotsExceptInTheBath) {
    testenv::addTable("content/dress/coat/10301.png", whitePng());
    DressDataManager::getInstance()->saveUserLatestDressData("coat", 10301);
    DressDataManager::getInstance()->saveUserLatestDressData("headwear", 10202);  // no picture ships
    cat->refreshLooks();
    EXPECT_FLOAT_EQ(alpha("coat_1"), 1);
    // A worn item without a picture leaves its slot hidden, just like a part with nothing worn.
    EXPECT_FLOAT_EQ(alpha("headwear_1"), 0);
    EXPECT_FLOAT_EQ(alpha("taillace_1"), 0);  // nothing worn there
    cat->setIsInBathRoom(true);
    cat->refreshLooks();
    EXPECT_FLOAT_EQ(alpha("coat_1"), 0);
    // The choices are stored outside the cat, so they are set back to 0 and do not dress it in
    // later tests.
    DressDataManager::getInstance()->saveUserLatestDressData("coat", 0);
    DressDataManager::getInstance()->saveUserLatestDressData("headwear", 0);
}

TEST_F(RoleTest, EnteringTheStageSkinsTheChosenLookOrTheDefaultOne) {
    testenv::addTable("content/skin/10101/body_1.png", whitePng());
    testenv::store()->setIntegerForKey("SELETED_CAT_ID", 999);  // a look the catalogue lacks
    // The skin is chosen when the cat enters the stage, so it is taken out and added again. The
    // fixture's reference keeps it alive in between, and passing false leaves its actions and
    // callbacks in place.
    cat->removeFromParentAndCleanup(false);
    scene->addChild(cat.get());
    // The fixture clears the log after the cat's first entry, so this mention of the default look
    // comes from the second one.
    EXPECT_TRUE(eng::logContains("10101"));
    EXPECT_FLOAT_EQ(alpha("body_1"), 1);
    EXPECT_FLOAT_EQ(alpha("ear_1"), 0);  // the default look has no picture for it here
    testenv::store()->setIntegerForKey("SELETED_CAT_ID", 10101);
}
