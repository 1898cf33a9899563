// The room background: switching rooms re-reads the armature, the player's decorations on the bones,
// hit tests through the house's scrolled camera, and the furniture that reacts to a tap.
#include "RoomsFixture.h"
#include "GameData/DecorateDataManager.h"
#include "House/DecorateLayer.h"
#include "eng/armature/Armature.h"
#include "support/StageQueries.h"

namespace housetest {
namespace {

using broloFramework::SceneType;

// Looks at the room background through its armature: which files are loaded, which picture each
// bone shows and which movement plays. Entering a room through the house loads its armature, and
// updateDecoStatus puts the player's chosen items on the bones. Taps are built from a bone's place
// on screen and handed to dealClickEvent, so they pass through the same camera conversion as
// hitTest. The switch flags of the television and the refrigerator are shared, so they are reset
// before each test.
class DecorateLayerTest : public RoomsTest {
protected:
    // The base fixture is set up first. Without the reset, a television left on picture 2 by one
    // test would show picture 1 at the first tap of the next.
    void SetUp() override {
        RoomsTest::SetUp();
        DecorateLayer::resetSwitches();
    }
    DecorateLayer* background() const { return testsupport::findOnStage<DecorateLayer>(house.get()); }
    // Gives an empty string both for an unknown bone and for one that shows no sprite, so an empty
    // result does not tell the two apart.
    std::string image(const std::string& bone) const {
        eng::Bone* found = testsupport::findOnStage<eng::Armature>(background())->getBone(bone);
        auto* display = found ? dynamic_cast<eng::Sprite*>(found->getDisplayRenderNode()) : nullptr;
        return display ? display->getResourceName() : "";
    }
    // A touch on the middle of a bone's display, where the finger sees it.
    eng::Vec2 onBone(const std::string& bone) const {
        return onScreen(testsupport::findOnStage<eng::Armature>(background())->getBone(bone)->getDisplayRenderNode());
    }
    // The point is worked out anew at each call, since an earlier tap may have changed the picture
    // on the bone.
    void tapFurniture(const std::string& bone) {
        const eng::Vec2 at = onBone(bone);
        eng::Touch touch(0, at);
        background()->dealClickEvent(&touch, nullptr);
    }
};

TEST_F(DecorateLayerTest, ARoomSwitchDropsTheOldArmatureDataAndReadsTheNewRoomAnew) {
    enter<GameBaseLayer>(SceneType::SceneType_BedRoom);
    eng::ArmatureDataManager* data = eng::ArmatureDataManager::getInstance();
    EXPECT_TRUE(data->isFileAdded(DecorateLayer::armatureFile("bedroom")));
    EXPECT_EQ(image("bedroom_floor"), "content/bedroom/bed_floor.png");
    // The house hides the nest's back in the bedroom: the cat lies in its own.
    EXPECT_FALSE(testsupport::findOnStage<eng::Armature>(background())->getBone("bedroom_nest_1")->getDisplayRenderNode());

    // Taken just before the switch, so that exactly one more read means the living room's file is
    // read once and the bedroom's is not read again.
    const int reads = data->fileReads();
    house->changePlace(SceneType::SceneType_LivingRoom);
    EXPECT_FALSE(data->isFileAdded(DecorateLayer::armatureFile("bedroom")));
    EXPECT_EQ(data->fileReads(), reads + 1);
    EXPECT_TRUE(data->isFileAdded(DecorateLayer::armatureFile("livingroom")));
    // The living room has an x of its own; its height is the middle of the screen.
    EXPECT_EQ(testsupport::findOnStage<eng::Armature>(background())->getPosition(),
              eng::Vec2(DecorateLayer::kLivingRoomX, broloFramework::SCREEN_SIZE.height / 2));
    EXPECT_EQ(image("livingroom_toy_1"), "content/livingroom/toy/30501_1.png");

    // Saved first, then updated: the update takes the stored item, and the toy goes from 30501 to
    // 30502 without leaving the room.
    DecorateDataManager::getInstance()->saveUserDecorateData(SceneType::SceneType_LivingRoom, "toy", 30502);
    background()->updateDecoStatus();
    EXPECT_EQ(image("livingroom_toy_1"), "content/livingroom/toy/30502_1.png");
}

TEST_F(DecorateLayerTest, TheTelevisionAndTheRefrigeratorSwitchPicturesByTheSharedFlags) {
    enter<GameBaseLayer>(SceneType::SceneType_LivingRoom);
    const std::string tv = "livingroom_television_1";
    // The first tap shows picture 2 and each further one swaps between 2 and 1.
    const char* const kTvImages[] = {"30601_2", "30601_1", "30601_2"};
    for (const char* expected : kTvImages) {
        tapFurniture(tv);
        EXPECT_EQ(image(tv), std::string("content/livingroom/television/") + expected + ".png");
    }
    // The movement is named after the kind of furniture, the middle part of
    // livingroom_television_1, not after the whole bone.
    EXPECT_EQ(testsupport::findOnStage<eng::Armature>(background())->getAnimation()->getCurrentMovementID(), "television");
    EXPECT_EQ(effectCount("sounds/ui/eyebrow_pick.mp3"), 3);
    // A new look at the room starts again with picture 2.
    background()->updateDecoStatus();
    // Three taps left the set on picture 2, so without a reset this one would show picture 1.
    tapFurniture(tv);
    EXPECT_EQ(image(tv), "content/livingroom/television/30601_2.png");

    house->changePlace(SceneType::SceneType_DiningRoom);
    const std::string fridge = "diningroom_refrigerator_1";
    tapFurniture(fridge);
    // The refrigerator swaps between 1 and 3, not 1 and 2 as the television does.
    EXPECT_EQ(image(fridge), "content/diningroom/refrigerator/40501_3.png");
    tapFurniture(fridge);
    EXPECT_EQ(image(fridge), "content/diningroom/refrigerator/40501_1.png");
}

TEST_F(DecorateLayerTest, OtherFurniturePlaysItsMovementAndTheFolderSoundOnly) {
    enter<GameBaseLayer>(SceneType::SceneType_LivingRoom);
    // Remembered to show that the tap moves the lamp but leaves its picture alone.
    const std::string before = image("livingroom_lamp_1");
    tapFurniture("livingroom_lamp_1");
    EXPECT_EQ(testsupport::findOnStage<eng::Armature>(background())->getAnimation()->getCurrentMovementID(), "lamp");
    EXPECT_EQ(effectCount("sounds/ui/bt_folder.mp3"), 1);
    EXPECT_EQ(image("livingroom_lamp_1"), before);
    // Beside every piece nothing happens.
    eng::Touch touch(0, eng::Vec2(5, 5));
    background()->dealClickEvent(&touch, nullptr);
    // The count is still the 1 from the lamp: a tap that hits no piece makes no sound either.
    EXPECT_EQ(effectCount("sounds/ui/bt_folder.mp3"), 1);
}

TEST_F(DecorateLayerTest, HitTestsFollowTheScrolledCamera) {
    enter<GameBaseLayer>(SceneType::SceneType_LivingRoom);
    const eng::Vec2 seen = onBone("livingroom_television_1");
    // One touch serves the whole test. First the camera moves under it, then the touch itself is
    // moved.
    eng::Touch touch(0, seen);
    EXPECT_TRUE(background()->hitTest("livingroom_television_1", &touch));
    // Scrolled 200 to the right, the television is seen 200 further left.
    eng::Vec3 camera = eng::findCameraForNode(cat())->getPosition3D();
    // Only x changes; y and z are kept, so a miss below can come from the sideways scroll alone.
    eng::findCameraForNode(cat())->setPosition3D(eng::Vec3(200, camera.y, camera.z));
    EXPECT_FALSE(background()->hitTest("livingroom_television_1", &touch));
    // A screen point now stands for a room point 200 further right. Moving the finger 200 to the
    // left brings it back onto the television.
    touch.moveTo(seen - eng::Vec2(200, 0));
    EXPECT_TRUE(background()->hitTest("livingroom_television_1", &touch));
    // An unknown bone is simply a miss, so callers may ask for a piece the room does not have.
    EXPECT_FALSE(background()->hitTest("no_such_bone", &touch));
}

TEST_F(DecorateLayerTest, ARoomWithoutArmatureKeepsNoneAndHitsNothing) {
    eng::RefPtr<DecorateLayer> layer(DecorateLayer::create());
    // A type with no armature of its own. The layer is created alone, outside the house, so
    // nothing else can supply one.
    layer->setDecorateType(static_cast<SceneType>(9));
    EXPECT_FALSE(testsupport::findOnStage<eng::Armature>(layer.get()));
    // This call and the ones after it would normally work on the armature. They must all return
    // quietly when there is none; only hitTest has a result to check.
    layer->updateDecoStatus();
    layer->changeDecorateComponent("toy", 30501);
    layer->setBoneVisiable("livingroom_toy_1", true);
    eng::Touch touch(0, eng::Vec2(320, 480));
    EXPECT_FALSE(layer->hitTest("livingroom_toy_1", &touch));
    layer->dealClickEvent(&touch, nullptr);
}

TEST_F(DecorateLayerTest, AnItemWithoutPicturesLeavesItsBonesEmpty) {
    enter<GameBaseLayer>(SceneType::SceneType_BedRoom);
    eng::Image::setStandInForMissing(false);
    // Item 0 has no pictures. One call covers both wardrobe bones, and the old picture must not
    // stay on either of them.
    background()->changeDecorateComponent("wardrobe", 0);
    EXPECT_EQ(image("bedroom_wardrobe_1"), "");
    EXPECT_EQ(image("bedroom_wardrobe_2"), "");
}

}  // namespace
}  // namespace housetest
