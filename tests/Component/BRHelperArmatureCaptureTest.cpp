/*
 * Drives the shared helper over a small in-memory armature, over captures into render textures and
 * over debug overlays, then reads the outcome back from nodes, pixels and the log. The armature
 * fixture feeds JSON through an overlay file into the data manager, builds the cat from it and
 * puts the cat in the scene, so that ticks advance its movements. State outlives a single test in
 * two places, the armature data manager and the helper's debug switch, and the fixtures' teardown
 * clears both. The capture tests use one photo sprite throughout and check that its transform
 * survives.
 */
#include <gtest/gtest.h>

#include "Component/helper/BRHelper.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/RenderTexture.h"
#include "eng/Sprite.h"
#include "eng/TouchInput.h"
#include "eng/armature/Armature.h"
#include "Component/HelperFixture.h"

using namespace eng;

namespace {

const char* kFile = "animations/cat/cat.ExportJson";
// The head's scales differ, 2 and 3, so that a mix-up of x and y shows in the bone event test.
// Movements a, b and c last 6 / 24 = 0.25 seconds and end by themselves, while idle loops and so
// gives no completion to chain from.
const char* kCat = R"({"frameRate": 24, "armatures": [{"name": "cat", "width": 200, "height": 200,
  "bones": [
    {"name": "head", "x": 100, "y": 150, "scaleX": 2, "scaleY": 3, "displays": [{"type": "skin", "image": "cat/head.png"}]},
    {"name": "tail", "x": 40, "y": 20, "displays": [{"type": "sprite", "image": "cat/tail.png"}]}
  ],
  "movements": [{"name": "a", "frames": 6, "loop": false}, {"name": "b", "frames": 6, "loop": false},
                {"name": "c", "frames": 6, "loop": false}, {"name": "idle", "frames": 12, "loop": true}]}]})";

class BRHelperArmatureTest : public helperstest::HelperTest {
protected:
    // Order matters here: old armature data is dropped first, and the overlay file and images are
    // registered before the manager loads the file. Armature::create("cat") then finds its data by
    // the armature's name, not by the file path.
    void SetUp() override {
        HelperTest::SetUp();
        ArmatureDataManager::destroyInstance();
        FileUtils::getInstance()->addOverlayFile(kFile, kCat);
        for (const char* image : {"cat/head.png", "cat/tail.png", "cat/hat.png"}) addImage(image, 20, 20);
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(kFile));
        cat = Armature::create("cat");
        ASSERT_NE(cat, nullptr);
        scene()->addChild(cat);
    }
    void TearDown() override {
        ArmatureDataManager::destroyInstance();
        HelperTest::TearDown();
    }
    Armature* cat = nullptr;
    BRHelper* helper = BRHelper::getInstance();
};

TEST_F(BRHelperArmatureTest, ChainsPlayOnCompleteAndStopAtTheLast) {
    // The end marker sits between c and idle, so the chain has to stop at c. If the marker were
    // skipped over, idle would turn up in the list of movements seen.
    helper->sequenceAniamtions(cat, "a", {"b", "c", BRHelper::kSequenceEnd, "idle"});
    EXPECT_EQ(cat->getAnimation()->getCurrentMovementID(), "a");
    std::vector<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        tick();
        const std::string& now = cat->getAnimation()->getCurrentMovementID();
        // Records a movement when it differs from the last one recorded, which reduces 60 ticks to
        // the order of changes.
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(logContains("c = c, t = 0, size = 0"));

    // Another armature's chain is its own.
    Armature* other = Armature::create("cat");
    scene()->addChild(other);
    helper->sequenceAniamtions(other, "idle", {"a"});
    // An empty list means that a plays once and nothing follows. The 2 seconds below are well past
    // its 0.25 second length, and a is still the current movement afterwards.
    helper->sequenceAniamtions(cat, "a", {});
    runFor(2.0);
    EXPECT_EQ(other->getAnimation()->getCurrentMovementID(), "idle");  // a loop never completes
    EXPECT_EQ(cat->getAnimation()->getCurrentMovementID(), "a");
}

TEST_F(BRHelperArmatureTest, BonesHideShowAndChangeTheirImage) {
    Bone* head = cat->getBone("head");
    // Kept so that the check after changeBoneSkin can show that the same render node gets a new
    // image, instead of being replaced by another node.
    Node* skin = head->getDisplayRenderNode();
    helper->hideBone(cat, "head");
    // Index -1 means that no display is selected. Showing the bone goes back to display 0 at full
    // opacity.
    EXPECT_EQ(head->getDisplayIndex(), -1);
    helper->showBone(cat, "head");
    EXPECT_EQ(head->getDisplayIndex(), 0);
    EXPECT_EQ(head->getDisplayRenderNode()->getOpacity(), 255);

    helper->changeBoneSkin(cat, "head", "cat/hat.png");
    EXPECT_EQ(head->getDisplayRenderNode(), skin);
    EXPECT_EQ(static_cast<Sprite*>(skin)->getResourceName(), "cat/hat.png");

    helper->changeBoneSkin(nullptr, "head", "cat/hat.png");
    EXPECT_TRUE(logContains("The Armature is nullptr"));
    helper->hideBone(nullptr, "head");
    EXPECT_TRUE(logContains("Armature can not be nullptr!"));
    // The armature has no bone called nose. The three calls must return normally, the last one
    // with a null callback as well.
    helper->hideBone(cat, "nose");
    helper->changeSkinWithScale(cat, "nose", Node::create(), 0.5f);
    helper->addBoneEvent(scene(), cat, "nose", nullptr);
    EXPECT_TRUE(logContains("The Bone is nullptr"));

    Node* hat = Node::create();
    helper->changeSkinWithScale(cat, "tail", hat, 0.5f);
    EXPECT_EQ(cat->getBone("tail")->getDisplayRenderNode(), hat);
    // The new node is placed at the tail's own position times the scale: 40 * 0.5 = 20 and 20 *
    // 0.5 = 10.
    EXPECT_EQ(hat->getPosition(), Vec2(20, 10));
    helper->setBonesBlendFuncAlpha(cat);
    EXPECT_EQ(head->getBlendFunc(), (BlendFunc{gl::ONE, gl::ONE_MINUS_SRC_ALPHA}));
}

TEST_F(BRHelperArmatureTest, BoneEventCoversTheBone) {
    int touches = 0;
    // A tap delivers type 0 and then type 2, so counting type 0 alone gives one per tap.
    helper->addBoneEvent(scene(), cat, "head", [&](BRHelper::_EventParams p) { touches += p.type == 0; });
    // The touch area is a separate node, added to the parent passed in and named after the bone.
    // It takes over the bone's scale of 2 by 3.
    Node* area = scene()->getChildByName("head");
    ASSERT_NE(area, nullptr);
    EXPECT_FLOAT_EQ(area->getScaleX(), 2);
    EXPECT_FLOAT_EQ(area->getScaleY(), 3);
    input::tap(area->getPosition());
    EXPECT_EQ(touches, 1);
}

class BRHelperCaptureTest : public helperstest::HelperTest {};

TEST_F(BRHelperCaptureTest, CapturesHaveTheAskedSizeAndRestoreTheNodes) {
    addImage("photo.png", 200, 100);
    BRHelper* helper = BRHelper::getInstance();
    Sprite* photo = Sprite::create("photo.png");
    // Position, scale and anchor are all set to unusual values, so that a transform reset to
    // defaults can't pass for a restored one.
    photo->setPosition(33, 44);
    photo->setScale(0.7f);
    photo->setAnchorPoint(Vec2(0.2f, 0.3f));
    scene()->addChild(photo);

    // which picks the capture call: 0 is captureScreen, 1 is captureScreenWithSize and 2 is
    // captureScreenWithSizeChange.
    struct Case { int which; Size size; Size texture; };
    // captureScreenWithSize enlarges the asked size until it touches one side of the 640 by 960
    // screen. For 100 by 100 the factor is min(6.4, 9.6) = 6.4, giving 640 by 640. For 20 by 130
    // it is 960 / 130, about 7.385, so the width of 147.69 becomes 148. The other two calls use
    // the asked size as it is.
    const Case kCases[] = {
        {0, {300, 200}, {300, 200}},
        {1, {320, 480}, {640, 960}},  // the screen's proportions: the whole visible size
        {1, {100, 100}, {640, 640}},
        {1, {20, 130}, {148, 960}},  // size / scale comes to 959.99994 tall
        {2, {50, 60}, {50, 60}},
    };
    for (const auto& c : kCases) {
        RenderTexture* rt = c.which == 0   ? helper->captureScreen({photo}, c.size, false)
                            : c.which == 1 ? helper->captureScreenWithSize({photo}, c.size)
                                           : helper->captureScreenWithSizeChange({photo}, c.size);
        ASSERT_NE(rt, nullptr);
        EXPECT_EQ(rt->getCanvas().getWidth(), static_cast<int>(c.texture.width));
        EXPECT_EQ(rt->getCanvas().getHeight(), static_cast<int>(c.texture.height));
        EXPECT_EQ(rt->getDepthStencilFormat(), RenderTexture::DEPTH24_STENCIL8);
        EXPECT_EQ(photo->getPosition(), Vec2(33, 44));
        EXPECT_FLOAT_EQ(photo->getScaleX(), 0.7f);
        EXPECT_EQ(photo->getAnchorPoint(), Vec2(0.2f, 0.3f));
        EXPECT_FALSE(photo->isIgnoreAnchorPointForPosition());
    }
    // Kept at its scale and centred, the photo fills the middle of a screen-sized capture.
    photo->setScale(1);
    RenderTexture* rt = helper->captureScreen({photo}, Size(640, 960), true);
    // Centred at scale 1, the 200 by 100 photo covers x 220 to 420 and y 430 to 530. The first
    // pixel is its middle, and the second lies 70 above its edge, where the canvas stays
    // transparent.
    EXPECT_EQ(rt->getCanvas().pixelAt(320, 480).a, 255);
    EXPECT_EQ(rt->getCanvas().pixelAt(320, 600).a, 0);

    Sprite* half = helper->getScaleSprite(photo, 0.5f);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->getContentSize(), Size(100, 50));
    // Unlike the captures above, this call leaves its scale on the source node: 0.7 and 1 were set
    // by the test, 0.5 by the helper.
    EXPECT_FLOAT_EQ(photo->getScaleX(), 0.5f);
    // A null node or a zero scale yields null instead of an empty sprite.
    EXPECT_EQ(helper->getScaleSprite(nullptr, 1), nullptr);
    EXPECT_EQ(helper->getScaleSprite(photo, 0), nullptr);
}

class BRHelperDebugTest : public helperstest::HelperTest {
protected:
    // The switch lives in the shared helper, so leaving it on would make overlays appear in tests
    // that run later.
    void TearDown() override {
        BRHelper::getInstance()->setDebugEnable(false);
        HelperTest::TearDown();
    }
};

TEST_F(BRHelperDebugTest, OverlaysActOnlyWhileSwitchedOn) {
    BRHelper* helper = BRHelper::getInstance();
    Node* node = Node::create();
    node->setContentSize(Size(200, 200));
    scene()->addChild(node);
    // Baseline for the scene's children. While debugging is off the calls must add nothing, and
    // once it is on a null parent puts the rectangle into the scene.
    const size_t before = scene()->getChildrenCount();
    helper->debugRect(Rect(0, 0, 50, 50), nullptr);
    helper->debugScale(node, 0.1f);
    EXPECT_EQ(scene()->getChildrenCount(), before);
    EXPECT_EQ(node->getChildrenCount(), 0u);

    helper->setDebugEnable(true);
    helper->debugRect(Rect(0, 0, 50, 50), nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), before + 1);
    helper->debugEnter(Vec2(), nullptr, [] {});
    helper->debugScale(nullptr, 0.1f);
    helper->debugScale(node, 0.1f);
    ASSERT_EQ(node->getChildrenCount(), 2u);
    input::tap(Vec2(135, 100));  // the right button
    // The node already stands at 1.1 after the first tap, and the same point still has to hit the
    // button. Two steps of 0.1 make 1.2, compared with a tolerance because the steps add up in
    // floating point.
    input::tap(Vec2(135, 100));
    EXPECT_NEAR(node->getScaleX(), 1.2f, 1e-5f);
    EXPECT_NEAR(node->getScaleY(), 1.2f, 1e-5f);
    EXPECT_TRUE(logContains("scaleX:1.200000, scaleY:1.200000"));

    // The drag starts inside the 50 by 50 rectangle and moves it by (20, 30), so the logged origin
    // goes from 0, 0 to 20, 30 with the size unchanged.
    input::drag(Vec2(10, 10), Vec2(30, 40), 2);
    EXPECT_TRUE(logContains("Rect(20.0, 30.0, 50.0, 50.0);"));
}

}  // namespace
