/*
 * Swaps textures and skins on live skeletons through SpineUtils and inspects the attachments
 * afterwards. Each skeleton is built from inline JSON and a small text atlas, with its own data,
 * so changing one leaves the others alone. SpineUtils also keeps a static map from slot name to
 * the texture last shown there, shared by all skeletons, which is why the fixture clears it on
 * both sides of each test. The last test checks the edge-crossing helper for point-in-polygon
 * checks.
 */
#include <gtest/gtest.h>

#include "BroloFramework/MoxetaLibrary/spine/SpineUtils.h"
#include "eng/Log.h"
#include "eng/Texture2D.h"
#include "eng/spine/Atlas.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/spine/SkeletonData.h"
#include "support/EngineFixture.h"
#include "support/SkeletonFixtures.h"

namespace {

using namespace eng::spine;
using eng::RefPtr;
using eng::SkeletonAnimation;

const char* kAtlas = testsupport::kTwoRegionAtlas;

// Each slot covers one path: a plain region, a mesh, a weighted mesh and a slot with no
// attachment. The weighted vertices read as a bone count followed by bone, x, y and weight per
// bone, so 1, 0, 4, 0, 1 is one bone, number 0, at (4, 0) with full weight. The winter skin
// dresses only the hat slot, and under a different attachment name than the default skin does.
const char* kSkeleton = R"({
 "bones": [{"name": "root"}],
 "slots": [
  {"name": "hat", "bone": "root", "attachment": "quad"},
  {"name": "scarf", "bone": "root", "attachment": "strip"},
  {"name": "tail", "bone": "root", "attachment": "strip"},
  {"name": "empty", "bone": "root"}
 ],
 "skins": {
  "default": {
   "hat": {"quad": {"width": 32, "height": 32}},
   "scarf": {"strip": {"type": "mesh", "uvs": [0, 1, 1, 1, 1, 0, 0, 0], "triangles": [0, 1, 2, 2, 3, 0],
                       "vertices": [0, 0, 32, 0, 32, 16, 0, 16], "hull": 4}},
   "tail": {"strip": {"type": "weightedmesh", "uvs": [0, 1, 1, 0],
                      "vertices": [1, 0, 0, 0, 1, 1, 0, 4, 0, 1]}}
  },
  "winter": {"hat": {"hat": {"width": 4, "height": 4, "path": "strip"}}}
 }
})";

class SpineUtilsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SpineUtils::clearDisplayTexs();
    }
    void TearDown() override {
        // Done before the base TearDown so the map lets go of its textures while the engine
        // fixture is still up.
        SpineUtils::clearDisplayTexs();
        EngineTest::TearDown();
    }
    // A skeleton over its own data, drawing from the text atlas.
    static RefPtr<SkeletonAnimation> makeSkeleton() {
        Atlas* atlas = Atlas::createFromText(kAtlas, "");
        SkeletonJson reader(atlas);
        SkeletonData* data = reader.readSkeletonData(kSkeleton);
        EXPECT_NE(data, nullptr);
        RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithData(data));
        // Gives up this function's reference only after the node has been built over the data,
        // which the node goes on using.
        data->release();
        node->setAtlas(atlas);
        return node;
    }
    static RefPtr<eng::Texture2D> texture(const char* name, int w, int h) {
        return RefPtr<eng::Texture2D>(eng::Texture2D::createWithSize(name, w, h));
    }
};

TEST_F(SpineUtilsTest, ARegionShowsTheWholeNewTexture) {
    RefPtr<SkeletonAnimation> cat = makeSkeleton();
    RefPtr<eng::Texture2D> hat = texture("hat.png", 20, 20);
    SpineUtils::changeDisplay(cat.get(), "hat", hat.get());
    auto* region = static_cast<RegionAttachment*>(cat->findSlot("hat")->attachment);
    EXPECT_EQ(region->rendererData.texture.get(), hat.get());
    // Corner order is bottom left, top left, top right, bottom right, with v growing downwards.
    // Full 0 to 1 coordinates mean the new image is no longer cut to the old atlas rectangle. The
    // attachment holds them twice, in uvs and in the render vertices, and both copies must agree.
    const float kUV[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    ASSERT_EQ(region->rendererData.vertices.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(region->rendererData.vertices[i].u, kUV[i][0]) << i;
        EXPECT_FLOAT_EQ(region->rendererData.vertices[i].v, kUV[i][1]) << i;
        EXPECT_FLOAT_EQ(region->uvs[2 * i], kUV[i][0]) << i;
        EXPECT_FLOAT_EQ(region->uvs[2 * i + 1], kUV[i][1]) << i;
    }
}

TEST_F(SpineUtilsTest, MeshesKeepTheRegionsPixelScale) {
    // A region-sized image maps onto the whole texture; one twice the size fills a quarter of it.
    struct Case { int w, h; float scale; };
    // The factor is region size over image size: 32 / 64 and 16 / 32 both give 0.5, so a mesh
    // corner at (1, 1) samples the new image at (0.5, 0.5).
    const Case kCases[] = {{32, 16, 1}, {64, 32, 0.5f}};
    for (const auto& c : kCases) {
        for (const char* slot : {"scarf", "tail"}) {
            RefPtr<SkeletonAnimation> cat = makeSkeleton();
            RefPtr<eng::Texture2D> image = texture("scarf.png", c.w, c.h);
            SpineUtils::changeDisplay(cat.get(), slot, image.get());
            // Both mesh kinds are reached through the same MeshRegion base, so one check serves
            // scarf and tail.
            auto* mesh = dynamic_cast<MeshRegion*>(cat->findSlot(slot)->attachment);
            ASSERT_NE(mesh, nullptr);
            EXPECT_EQ(mesh->rendererData.texture.get(), image.get());
            // Guards the indexing below, as regionUVs stores two floats per vertex.
            ASSERT_GE(mesh->rendererData.vertices.size(), mesh->regionUVs.size() / 2);
            for (size_t j = 0; j < mesh->regionUVs.size() / 2; ++j) {
                EXPECT_NEAR(mesh->rendererData.vertices[j].u, mesh->regionUVs[2 * j] * c.scale, 1e-5) << slot << j;
                EXPECT_NEAR(mesh->rendererData.vertices[j].v, mesh->regionUVs[2 * j + 1] * c.scale, 1e-5) << slot << j;
            }
        }
    }
}

TEST_F(SpineUtilsTest, TheMapHoldsOneReferenceAndAttachmentsKeepWhatTheyShow) {
    RefPtr<SkeletonAnimation> house = makeSkeleton();
    RefPtr<SkeletonAnimation> preview = makeSkeleton();
    RefPtr<eng::Texture2D> red = texture("red.png", 32, 32);
    // Measured rather than assumed, because the texture already has owners at this point.
    const unsigned before = red->getReferenceCount();
    SpineUtils::changeDisplay(house.get(), "hat", red.get());
    // Showing the same texture again must not add references; a leak here would give more than
    // before + 2.
    SpineUtils::changeDisplay(house.get(), "hat", red.get());
    // One from the map, one from the attachment.
    EXPECT_EQ(red->getReferenceCount(), before + 2);

    // Another skeleton's slot of the same name takes the map's reference away from red...
    eng::Texture2D* blue = eng::Texture2D::createWithSize("blue.png", 32, 32);
    // The map is keyed by slot name alone, so the preview's hat replaces the house's entry even
    // though the skeletons are separate.
    SpineUtils::changeDisplay(preview.get(), "hat", blue);
    EXPECT_EQ(SpineUtils::displayTexture("hat"), blue);
    // ...but the house cat still draws red, so red stays alive.
    EXPECT_EQ(red->getReferenceCount(), before + 1);
    // Empties the autorelease pool, after which blue lives only through the map and the preview's
    // attachment.
    eng::drainPool();
    EXPECT_EQ(static_cast<RegionAttachment*>(preview->findSlot("hat")->attachment)->rendererData.texture.get(), blue);
}

TEST_F(SpineUtilsTest, MissingImagesHideTheSlotAndMissingSlotsChangeNothing) {
    RefPtr<SkeletonAnimation> cat = makeSkeleton();
    SpineUtils::changeDisplay(cat.get(), "hat", "no/such/image.png");
    // Hiding works through the slot's alpha; the map gets no entry for an image that failed to
    // load.
    EXPECT_FLOAT_EQ(cat->findSlot("hat")->color.a, 0);
    EXPECT_EQ(SpineUtils::displayTexture("hat"), nullptr);

    RefPtr<eng::Texture2D> image = texture("x.png", 8, 8);
    SpineUtils::changeDisplay(cat.get(), "no_slot", image.get());
    SpineUtils::changeDisplay(cat.get(), "empty", image.get());
    EXPECT_EQ(SpineUtils::displayTexture("no_slot"), nullptr);
    EXPECT_EQ(SpineUtils::displayTexture("empty"), nullptr);
    EXPECT_TRUE(eng::logContains("empty"));

    SpineUtils::setSlotsAlpha(cat.get(), "scarf", 0.25f);
    // An unknown slot name is passed over without effect.
    SpineUtils::setSlotsAlpha(cat.get(), "no_slot", 0.5f);
    EXPECT_FLOAT_EQ(cat->findSlot("scarf")->color.a, 0.25f);
}

TEST_F(SpineUtilsTest, ChangeSkinTakesTheSlotsAttachmentFromTheNamedSkin) {
    RefPtr<SkeletonAnimation> cat = makeSkeleton();
    Attachment* before = cat->findSlot("hat")->attachment;
    SpineUtils::changeSkin(cat.get(), "summer", "hat");
    EXPECT_TRUE(eng::logContains("not found skin named : summer!"));
    // The skin exists here but has nothing for scarf. This and the unknown skin are logged as
    // different messages, and both leave the hat as it was.
    SpineUtils::changeSkin(cat.get(), "winter", "scarf");
    EXPECT_TRUE(eng::logContains("not found attachment in skin named : winter!"));
    EXPECT_EQ(cat->findSlot("hat")->attachment, before);
    // The hat currently shows "quad", a name the winter skin does not have, so a lookup by the
    // current attachment name would find nothing.
    SpineUtils::changeSkin(cat.get(), "winter", "hat");
    ASSERT_NE(cat->findSlot("hat")->attachment, nullptr);
    EXPECT_NE(cat->findSlot("hat")->attachment, before);
}

TEST_F(SpineUtilsTest, RayCrossingCountsEachEdgeOnce) {
    // The unit square's edges against points inside, outside and on a corner's height.
    const eng::Vec2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Case { eng::Vec2 p; int crossings; };
    // The ray runs towards positive x: from (-1, 0.5) it meets the left and right edges, from (2,
    // 0.5) none. An odd count means inside. At y = 0 the vertical edges only touch the ray with
    // their lower ends, which do not count.
    const Case kCases[] = {{{0.5f, 0.5f}, 1}, {{-1, 0.5f}, 2}, {{2, 0.5f}, 0}, {{0.5f, 0}, 0}};
    for (const auto& c : kCases) {
        // isCross only adds to the counter, so it has to start from zero for each point.
        int counter = 0;
        for (int i = 0; i < 4; ++i) SpineUtils::isCross(square[i], square[(i + 1) % 4], c.p, counter);
        EXPECT_EQ(counter, c.crossings) << c.p.x << "," << c.p.y;
    }
}

}  // namespace
