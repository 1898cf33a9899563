/*
 * Checks armature loading, display switching, movement events and re-reading of files, mostly
 * against one small JSON armature called room. The fixture drops the data manager, adds the JSON
 * and its images as overlay files and then registers the JSON, so a test can create the armature
 * by name at once. From there the tests go through its bones to their displays, or through its
 * animation to the events. The manager is shared by the process, which is why it is destroyed both
 * before and after a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "eng/armature/Armature.h"

namespace {

using eng::Armature;
using eng::ArmatureDataManager;
using eng::MovementEventType;

const char* kFile = "animations/room/room.ExportJson";
// At 24 frames a second the 12 frames of idle last 0.5 seconds and the 6 of open 0.25, which the
// event test's run times count on. The bones cover a skin, a scaled child, a plain sprite and a
// bone with no display.
const char* kRoom = R"({"frameRate": 24, "armatures": [{"name": "room", "width": 640, "height": 960,
  "bones": [
    {"name": "wall", "x": 320, "y": 480, "displays": [{"type": "skin", "image": "room/wall.png"}]},
    {"name": "bed_1", "parent": "wall", "x": 10, "y": 20, "scaleX": 2, "z": 1,
     "displays": [{"type": "skin", "image": "room/bed_1.png"}]},
    {"name": "bed_2", "x": 5, "y": 5, "displays": [{"type": "sprite", "image": "room/bed_2.png"}]},
    {"name": "bed_3", "x": 5, "y": 5, "displayIndex": -1, "displays": []}
  ],
  "movements": [{"name": "idle", "frames": 12, "loop": true}, {"name": "open", "frames": 6, "loop": false}]}]})";

class ArmatureTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        ArmatureDataManager::destroyInstance();
        auto* files = eng::FileUtils::getInstance();
        files->addOverlayFile(kFile, kRoom);
        // The content is no real picture; what matters is which names exist. "room/new_1.png" is
        // not among them, and the fallback test relies on that.
        for (const char* image : {"room/wall.png", "room/bed_1.png", "room/bed_2.png", "room/new.png",
                                  "room/new_2.png"})
            files->addOverlayFile(image, "x");
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without the armature.
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(kFile));
    }
    void TearDown() override {
        ArmatureDataManager::destroyInstance();
        GraphicsTest::TearDown();
    }
};

TEST_F(ArmatureTest, LoadsByNameWithBonesDisplaysAndMovementsInDataOrder) {
    EXPECT_EQ(Armature::create("kitchen"), nullptr);
    EXPECT_TRUE(eng::logContains("kitchen"));
    Armature* room = Armature::create("room");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->getContentSize(), eng::Size(640, 960));
    EXPECT_EQ(room->getAnimation()->getMovementNames(), (std::vector<std::string>{"idle", "open"}));
    EXPECT_EQ(room->getBoneDic().size(), 4u);
    eng::Bone* bed = room->getBone("bed_1");
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->getParentBone(), room->getBone("wall"));
    EXPECT_FLOAT_EQ(bed->getBoneData()->scaleX, 2);
    // The parent's position plus the bone's own: 320 + 10 and 480 + 20. The bone's scale of 2 does
    // not move it.
    EXPECT_EQ(bed->getPositionInArmature(), eng::Vec2(330, 500));
    // A display of type "skin" becomes a Skin, while "sprite" gives a node that is not one.
    EXPECT_NE(dynamic_cast<eng::Skin*>(bed->getDisplayRenderNode()), nullptr);
    EXPECT_EQ(dynamic_cast<eng::Skin*>(room->getBone("bed_2")->getDisplayRenderNode()), nullptr);
    EXPECT_EQ(room->getBone("bed_3")->getDisplayIndex(), -1);

    // Switching to none hides the display; replacing and appending keep indices.
    bed->changeDisplayWithIndex(-1, false);
    EXPECT_EQ(bed->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(bed->getChildrenCount(), 0u);
    eng::Sprite* other = eng::Sprite::create("room/new.png");
    // Index 0 replaces the bone's only display even while none is shown. Index 5 is past the end,
    // so the next sprite is appended and the count becomes 2.
    bed->addDisplay(other, 0);
    bed->addDisplay(eng::Sprite::create("room/new_2.png"), 5);
    EXPECT_EQ(bed->getDisplays().size(), 2u);
    bed->changeDisplayWithIndex(0, true);
    EXPECT_EQ(bed->getDisplayRenderNode(), other);
    EXPECT_EQ(other->getParent(), bed);
    // Set on the bone, and must reach the display now showing.
    bed->setBlendFunc(eng::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(other->getBlendFunc(), eng::BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

TEST_F(ArmatureTest, EventsOfAMovementPlayedBeforeTheCallbackArriveAtTheNextTick) {
    Armature* room = Armature::create("room");
    scene->addChild(room);
    std::vector<std::string> events;
    auto record = [&](Armature*, MovementEventType type, const std::string& name) {
        events.push_back(name + ":" + std::to_string(static_cast<int>(type)));
    };
    room->getAnimation()->play("idle");  // 0.5 s loop
    room->getAnimation()->setMovementEventCallFunc(record);
    // The start event is neither lost nor sent at once: it waits for the next tick.
    EXPECT_TRUE(events.empty());
    // Loops end at 0.5 and 1.0 seconds, so 1.1 gives one start (0) and two loop ends (2), with
    // some room for frame rounding.
    director()->runFor(1.1);
    EXPECT_EQ(events, (std::vector<std::string>{"idle:0", "idle:2", "idle:2"}));
    EXPECT_EQ(room->getAnimation()->getCurrentMovementID(), "idle");

    events.clear();
    room->getAnimation()->play("open", -1, -1);  // 0.25 s once
    room->getAnimation()->setMovementEventCallFunc([&](Armature* a, MovementEventType type, const std::string& name) {
        record(a, type, name);
        // Removes the callback from inside its own call. It stands last because the lambda and its
        // captures may be gone afterwards.
        if (type == MovementEventType::COMPLETE) a->getAnimation()->setMovementEventCallFunc(nullptr);
    });
    // Four times the movement's length, so a second completion event would have time to show up.
    director()->runFor(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"open:0", "open:1"}));
    EXPECT_TRUE(room->getAnimation()->isComplete());
}

TEST_F(ArmatureTest, RemovingAFileForcesARereadAndArmaturesKeepTheirData) {
    auto* manager = ArmatureDataManager::getInstance();
    int reads = manager->fileReads();
    // Adding a file that is already registered succeeds without reading it again.
    EXPECT_TRUE(manager->addArmatureFileInfo(kFile));
    EXPECT_EQ(manager->fileReads(), reads);
    eng::RefPtr<Armature> room = Armature::create("room");
    manager->removeArmatureFileInfo(kFile);
    EXPECT_EQ(manager->getArmatureData("room"), nullptr);
    // The manager no longer knows the armature, but one created earlier still holds its bone data.
    EXPECT_EQ(room->getBone("wall")->getBoneData()->name, "wall");
    EXPECT_TRUE(manager->addArmatureFileInfo(kFile));
    EXPECT_EQ(manager->fileReads(), reads + 1);

    // Bone "a" names a parent that isn't in the armature, so the file is refused and its name
    // logged.
    eng::FileUtils::getInstance()->addOverlayFile("bad.ExportJson", "{\"armatures\": [{\"name\": \"x\", "
                                                                     "\"bones\": [{\"name\": \"a\", \"parent\": \"b\"}]}]}");
    eng::clearLog();
    EXPECT_FALSE(manager->addArmatureFileInfo("bad.ExportJson"));
    EXPECT_TRUE(eng::logContains("bad.ExportJson"));
    EXPECT_FALSE(manager->addArmatureFileInfo("missing.ExportJson"));
}

// A file read anew on every visit: unchanged it gives the same armature, changed (or another file's armature
// of the same name added in between) the new one.
TEST_F(ArmatureTest, AFileAddedAgainAfterRemovalHoldsWhatItNowSays) {
    auto* manager = ArmatureDataManager::getInstance();
    auto* files = eng::FileUtils::getInstance();
    const int reads = manager->fileReads();
    manager->removeArmatureFileInfo(kFile);
    ASSERT_TRUE(manager->addArmatureFileInfo(kFile));
    // Removal costs a new read even when the text has not changed.
    EXPECT_EQ(manager->fileReads(), reads + 1);
    ASSERT_NE(manager->getArmatureData("room"), nullptr);
    EXPECT_EQ(manager->getArmatureData("room")->width, 640);
    EXPECT_NE(manager->getArmatureData("room")->findBone("bed_3"), nullptr);

    std::string wider = kRoom;
    // The first "640" in the text is the armature's width, so only that number changes.
    wider.replace(wider.find("640"), 3, "800");
    manager->removeArmatureFileInfo(kFile);
    files->addOverlayFile(kFile, wider);
    ASSERT_TRUE(manager->addArmatureFileInfo(kFile));
    EXPECT_EQ(manager->fileReads(), reads + 2);
    EXPECT_EQ(manager->getArmatureData("room")->width, 800);

    // Another file took the name while this one was added; removed and added again, this one's own text rules.
    files->addOverlayFile("other.ExportJson", R"({"armatures": [{"name": "room", "width": 10, "height": 10, "bones": []}]})");
    ASSERT_TRUE(manager->addArmatureFileInfo("other.ExportJson"));
    // The file added last holds the name, so the width is now 10.
    EXPECT_EQ(manager->getArmatureData("room")->width, 10);
    manager->removeArmatureFileInfo(kFile);
    // Removing this file must not take away the armature that now belongs to the other one.
    EXPECT_EQ(manager->getArmatureData("room")->width, 10);
    ASSERT_TRUE(manager->addArmatureFileInfo(kFile));
    EXPECT_EQ(manager->getArmatureData("room")->width, 800);
}

TEST_F(ArmatureTest, MultiBoneImagesFallBackToTheBaseImageThenHideTheBone) {
    // The steps a multi-bone image change takes: "<base>_<n>.png", for bone 1 "<base>.png", else no display.
    Armature* room = Armature::create("room");
    const std::string base = "room/new";
    // Ends at the first missing bone, bed_4. bed_1 finds no "new_1.png" and takes "new.png", bed_2
    // takes "new_2.png", and bed_3 finds nothing and is hidden, as only bone 1 may fall back.
    for (int i = 1;; ++i) {
        eng::Bone* bone = room->getBone("bed_" + std::to_string(i));
        if (!bone) break;
        eng::Sprite* sprite = eng::Sprite::create(base + "_" + std::to_string(i) + ".png");
        if (!sprite && i == 1) sprite = eng::Sprite::create(base + ".png");
        if (!sprite) {
            bone->changeDisplayWithIndex(-1, false);
            continue;
        }
        // A bone without displays needs one before index 0 can be shown.
        if (bone->getDisplays().empty()) bone->addDisplay(sprite, 0);
        bone->changeDisplayWithIndex(0, false);
        // Only the frame is swapped, so the bone keeps its own display node, be it a skin or a
        // sprite.
        if (auto* shown = dynamic_cast<eng::Sprite*>(bone->getDisplayRenderNode()))
            shown->setSpriteFrame(sprite->getSpriteFrame());
    }
    auto image = [&](const char* bone) {
        // A bone showing nothing gives null here and reads as "none".
        auto* shown = dynamic_cast<eng::Sprite*>(room->getBone(bone)->getDisplayRenderNode());
        return shown ? shown->getResourceName() : std::string("none");
    };
    EXPECT_EQ(image("bed_1"), "room/new.png");
    EXPECT_EQ(image("bed_2"), "room/new_2.png");
    EXPECT_EQ(image("bed_3"), "none");
}

}  // namespace
