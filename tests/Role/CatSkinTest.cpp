/*
 * Checks what putting a look on the cat does to its skeleton: body slots take the look's images or
 * vanish, and accessory slots stay as they are until they are hidden. The skeleton and the images
 * are made in memory, and the texture cache shows which files were loaded.
 */
#include <gtest/gtest.h>

#include "CatFixture.h"
#include "eng/Director.h"
#include "eng/Image.h"
#include "eng/TextureCache.h"
#include "eng/spine/Atlas.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/spine/SkeletonData.h"
#include "support/SkeletonFixtures.h"

using cattest::CatTest;

namespace {

// A body part, an ear without a skin image, and three accessory slots.
const char* const kCatSkeleton = R"({
 "bones": [{"name": "root"}],
 "slots": [
  {"name": "body_1", "bone": "root", "attachment": "quad"},
  {"name": "ear_1", "bone": "root", "attachment": "quad"},
  {"name": "coat_1", "bone": "root", "attachment": "quad"},
  {"name": "headwear_1", "bone": "root", "attachment": "quad"},
  {"name": "toy_2_1", "bone": "root", "attachment": "quad"}
 ],
 "skins": {"default": {
  "body_1": {"quad": {"width": 32, "height": 32}},
  "ear_1": {"quad": {"width": 32, "height": 32}},
  "coat_1": {"quad": {"width": 32, "height": 32}},
  "headwear_1": {"quad": {"width": 32, "height": 32}},
  "toy_2_1": {"quad": {"width": 32, "height": 32}}
 }}
})";

// The node has to be made before data is released, as this function's own reference may be the
// last one until then.
eng::RefPtr<eng::SkeletonAnimation> makeCat() {
    eng::spine::Atlas* atlas = eng::spine::Atlas::createFromText(testsupport::kTwoRegionAtlas, "");
    eng::spine::SkeletonJson reader(atlas);
    eng::spine::SkeletonData* data = reader.readSkeletonData(kCatSkeleton);
    EXPECT_NE(data, nullptr);
    eng::RefPtr<eng::SkeletonAnimation> node(eng::SkeletonAnimation::createWithData(data));
    data->release();
    node->setAtlas(atlas);
    return node;
}

// The slot must exist in kCatSkeleton: the result of findSlot is used unchecked.
float alphaOf(eng::SkeletonAnimation* cat, const char* slot) { return cat->findSlot(slot)->color.a; }

}  // namespace

TEST_F(CatTest, SkinReplacesTheBodySlotsAndLeavesTheAccessories) {
    const unsigned char white[4] = {255, 255, 255, 255};
    std::string png;
    // One white pixel serves for all three files; ear_1 gets none, and coat_1 and toy_2_1 get one
    // to show that it goes unused.
    ASSERT_TRUE(eng::Image::encodePng(white, 1, 1, false, png));
    testenv::addTable("content/skin/10102/body_1.png", png);
    testenv::addTable("content/skin/10102/coat_1.png", png);
    testenv::addTable("content/skin/10102/toy_2_1.png", png);

    eng::RefPtr<eng::SkeletonAnimation> cat = makeCat();
    eng::spine::Attachment* coat = cat->findSlot("coat_1")->attachment;
    RoleAttributeManager::changeCatSkin(cat.get(), 10102);
    // The cast holds because an attachment without a type in the JSON is a region.
    auto* region = static_cast<eng::spine::RegionAttachment*>(cat->findSlot("body_1")->attachment);
    eng::TextureCache* cache = eng::Director::getInstance()->getTextureCache();
    EXPECT_EQ(region->rendererData.texture.get(), cache->getTextureForKey("content/skin/10102/body_1.png"));
    // The cache gives null for a file it has not loaded, so the comparison above would also hold
    // with no texture at all.
    EXPECT_NE(region->rendererData.texture.get(), nullptr);
    EXPECT_FLOAT_EQ(alphaOf(cat.get(), "body_1"), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf(cat.get(), "ear_1"), 0.0f);  // no image for it in this look
    // The coat keeps its own image although the look has one for that slot.
    EXPECT_EQ(cache->getTextureForKey("content/skin/10102/coat_1.png"), nullptr);
    EXPECT_EQ(cat->findSlot("coat_1")->attachment, coat);
    EXPECT_EQ(cache->getTextureForKey("content/skin/10102/toy_2_1.png"), nullptr);  // a toy, whatever its number

    // Hiding sets the alpha of the accessory slots to 0 and leaves the body's.
    RoleAttributeManager::hideCatDecorateSlots(cat.get());
    EXPECT_FLOAT_EQ(alphaOf(cat.get(), "coat_1"), 0.0f);
    EXPECT_FLOAT_EQ(alphaOf(cat.get(), "headwear_1"), 0.0f);
    EXPECT_FLOAT_EQ(alphaOf(cat.get(), "body_1"), 1.0f);
    RoleAttributeManager::changeCatSkin(nullptr, 10102);  // logged, nothing else
}
