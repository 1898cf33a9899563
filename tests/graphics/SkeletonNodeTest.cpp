/*
 * Checks the Spine skeleton node against the cat's files: where its boxes land, how its tracks
 * report completion, and what keeps its atlas, data and textures alive. The first two tests put
 * nodes in the fixture's scene; the last two look at what lies behind a node. Nodes made from the
 * files share an atlas but have data of their own, while nodes made from one data object share
 * that data. Lifetimes depend on reference counts and the engine's pool, so the order of releases,
 * drains and checks matters.
 */
#include <gtest/gtest.h>

#include "GraphicsFixture.h"
#include "eng/AtomicFile.h"
#include "eng/Texture2D.h"
#include "eng/spine/SkeletonAnimation.h"

namespace {

using eng::Rect;
using eng::RefPtr;
using eng::SkeletonAnimation;
using eng::Vec2;

// Every test reads these two files, so the slots, animations and regions named below, such as
// ear_2, cat_walk and body_1, must exist in them under exactly these names.
const char* kJson = "animations/cat/skeleton.json";
const char* kAtlas = "animations/cat/skeleton.atlas";

class SkeletonNodeTest : public GraphicsTest {};

// Uses EXPECT for each part, so one run shows every part that is off. The tolerance absorbs float
// rounding from the chained transforms.
void expectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-3) << what;
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-3) << what;
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3) << what;
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3) << what;
}

TEST_F(SkeletonNodeTest, SlotBoxFollowsPositionScaleFlipAndParents) {
    // "ear_2" is 32x34 around (76, 604) of the cat's setup pose: the cat stands 430 up its stage.
    struct Case { Vec2 parent, position; float scale; bool flip; Rect expected; };
    // A flip mirrors x about the skeleton's origin before scale and position apply. The plain box
    // spans x 60 to 92, so flipped it spans -92 to -60; at scale 2 and position 100 its left edge
    // is 100 + 2 * -92 = -84. In the last row the parent's offset adds on: 10 + 100 + 60 = 170.
    const Case kCases[] = {
        {{0, 0}, {0, 0}, 1, false, {60, 587, 32, 34}},
        {{0, 0}, {0, 0}, 1, true, {-92, 587, 32, 34}},
        {{0, 0}, {100, 50}, 2, false, {220, 1224, 64, 68}},
        {{0, 0}, {100, 50}, 2, true, {-84, 1224, 64, 68}},
        {{10, 20}, {100, 50}, 1, false, {170, 657, 32, 34}},
    };
    for (const auto& c : kCases) {
        auto* holder = eng::Node::create();
        holder->setPosition(c.parent);
        scene->addChild(holder);
        SkeletonAnimation* cat = SkeletonAnimation::createWithJsonFile(kJson, kAtlas);
        ASSERT_NE(cat, nullptr);
        holder->addChild(cat);
        cat->setPosition(c.position);
        cat->setScale(c.scale);
        cat->setFlippedX(c.flip);
        EXPECT_EQ(cat->isFlippedX(), c.flip);
        expectRect(cat->getSlotBoundingBox("ear_2"), c.expected, "ear_2");
        // Takes the holder and its cat off the scene, so the cases do not pile up.
        holder->removeFromParent();
    }
    SkeletonAnimation* cat = SkeletonAnimation::createWithJsonFile(kJson, kAtlas);
    EXPECT_EQ(cat->getSlotBoundingBox("no_such_slot"), Rect::ZERO);
    // Whole-skeleton box: the 1100 x 1070 stage the cat stands on, centred on the skeleton's origin.
    Rect box = cat->getBoundingBox();
    EXPECT_NEAR(box.origin.x, -550, 1e-3);
    EXPECT_NEAR(box.size.width, 1100, 1e-3);
    EXPECT_NEAR(box.size.height, 1070, 1e-3);
}

TEST_F(SkeletonNodeTest, HandlerMayRemoveTheNodeAndTracksAreSparse) {
    // Keeps the node alive after the handler takes it off the scene, since the last checks still
    // read it.
    RefPtr<SkeletonAnimation> watch;
    {
        SkeletonAnimation* cat = SkeletonAnimation::createWithJsonFile(kJson, kAtlas);
        scene->addChild(cat);
        watch = cat;
    }
    std::vector<std::pair<int, int>> calls;
    SkeletonAnimation* cat = watch.get();
    cat->setCompleteListener([&](int track, int count) {
        calls.push_back({track, count});
        // Removes the node from inside its own completion report, while the walk on the other
        // track is still playing.
        if (track == 20001) cat->removeFromParent();
    });
    ASSERT_NE(cat->setAnimation(20020, "cat_walk", true), nullptr);     // 1 s loop
    ASSERT_NE(cat->setAnimation(20001, "cat_Pickup_1", false), nullptr);  // 0.5 s
    // An unknown animation gives null, logs its name and leaves its track empty.
    EXPECT_EQ(cat->setAnimation(1201, "cat_fly", false), nullptr);
    EXPECT_TRUE(eng::logContains("cat_fly"));
    EXPECT_EQ(cat->getCurrent(1201), nullptr);
    // Long enough for the walk's 1 s loop to end too, so a node that went on updating would add a
    // second report.
    director()->runFor(1.0);
    // Removed at 0.5 s: the update stops, no further reports, and nothing is touched after release.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{20001, 1}}));
    EXPECT_EQ(cat->getParent(), nullptr);
    // The walk had played only half of its loop when the node was removed, so its count is still
    // zero.
    EXPECT_EQ(cat->getCurrent(20020)->loopCount, 0);
}

TEST_F(SkeletonNodeTest, SharedDataKeepsItsAtlasAndSlotTexturesSurviveCacheCleaning) {
    eng::spine::Atlas* first = eng::spine::Atlas::createFromFile(kAtlas);
    eng::spine::SkeletonData* data = eng::spine::SkeletonJson(first).readSkeletonDataFile(kJson);
    ASSERT_NE(data, nullptr);
    {
        RefPtr<SkeletonAnimation> a = SkeletonAnimation::createWithData(data);
        a->setAtlas(first);  // the node owns this atlas from here
        RefPtr<SkeletonAnimation> b = SkeletonAnimation::createWithData(data);
        b->setAtlas(eng::spine::Atlas::createFromFile(kAtlas));
        EXPECT_EQ(a->getAtlas(), first);
        EXPECT_NE(b->getAtlas(), first);
        EXPECT_EQ(a->getSkeletonData(), b->getSkeletonData());
    }
    // Leaving the block drops only the RefPtr references; the drain drops those the pool still
    // holds, so the count below is the data's alone.
    eng::drainPool();
    // Both nodes are gone; the data still reads through the first atlas, which it keeps alive.
    ASSERT_EQ(data->atlas.get(), first);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_NE(first->findRegion("body_1"), nullptr);

    // The page texture came through the cache, with real pixels.
    auto* attachment = static_cast<eng::spine::RegionAttachment*>(data->defaultSkin->getAttachment(
        data->findSlotIndex("food_1"), "food_1"));
    auto* page = attachment->rendererData.textureAs<eng::Texture2D>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->hasPixels());

    // A texture that a slot shows stays in the cache; one that nothing else holds goes.
    eng::TextureCache* cache = director()->getTextureCache();
    const unsigned char red[4] = {255, 0, 0, 255};
    eng::Image image;
    ASSERT_TRUE(image.initWithRawData(red, 4, 1, 1));
    eng::Texture2D* shown = cache->addImage(&image, "shown");
    cache->addImage(&image, "unused");
    attachment->rendererData.texture = shown;
    // Drained before the cleaning, so that no reference pending in the pool can make the unused
    // texture look held.
    eng::drainPool();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("shown"), shown);
    EXPECT_EQ(cache->getTextureForKey("unused"), nullptr);
    // Gives up the test's own reference from the reading. It comes last because the attachment and
    // the first atlas are reached through the data.
    data->release();
}

// The files are read once, but each node has data of its own: one cat's swapped picture leaves another's,
// and a file change reads them again.
TEST_F(SkeletonNodeTest, SkeletonsFromFilesShareTheReadingButNotTheirData) {
    RefPtr<SkeletonAnimation> a = SkeletonAnimation::createWithJsonFile(kJson, kAtlas);
    RefPtr<SkeletonAnimation> b = SkeletonAnimation::createWithJsonFile(kJson, kAtlas);
    ASSERT_TRUE(a && b);
    eng::spine::SkeletonData* dataA = a->getSkeletonData();
    eng::spine::SkeletonData* dataB = b->getSkeletonData();
    ASSERT_NE(dataA, dataB);
    EXPECT_EQ(a->getAtlas(), b->getAtlas());
    // Equal sizes show that the second node's data is complete, although it is a separate object.
    EXPECT_EQ(dataA->slots.size(), dataB->slots.size());
    EXPECT_EQ(dataA->animations.size(), dataB->animations.size());
    ASSERT_EQ(dataA->skins.size(), dataB->skins.size());
    ASSERT_NE(dataA->defaultSkin, nullptr);
    EXPECT_EQ(dataA->defaultSkin->getAttachments().size(), dataB->defaultSkin->getAttachments().size());
    EXPECT_NE(dataA->defaultSkin, dataB->defaultSkin);
    auto food = [](eng::spine::SkeletonData* data) {
        return static_cast<eng::spine::RegionAttachment*>(
            data->defaultSkin->getAttachment(data->findSlotIndex("food_1"), "food_1"));
    };
    ASSERT_TRUE(food(dataA) && food(dataB));
    // Taken before the swap: both attachments start on the same page, and the second must still
    // show it afterwards.
    eng::Ref* page = food(dataB)->rendererData.texture.get();
    EXPECT_EQ(food(dataA)->rendererData.texture.get(), page);
    RefPtr<eng::Texture2D> other(eng::Texture2D::createWithSize("other", 4, 4));
    food(dataA)->rendererData.texture = other.get();
    EXPECT_EQ(food(dataB)->rendererData.texture.get(), page);

    eng::noteFilesChanged();
    RefPtr<SkeletonAnimation> reread = SkeletonAnimation::createWithJsonFile(kJson, kAtlas);
    ASSERT_TRUE(reread);
    EXPECT_NE(reread->getAtlas(), a->getAtlas());
}

}  // namespace
