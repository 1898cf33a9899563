/*
 * Checks how skeleton JSON and its atlas become bones, slots, skins and attachments, and how
 * animation tracks then drive them. Most tests load one small inline skeleton whose numbers are
 * simple enough to verify by hand. Playback has two separate steps: update advances track time and
 * reports completions, while apply writes the resulting pose into a skeleton. The last test reads
 * the game's real cat files instead and therefore replaces the FileUtils singleton before and
 * after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/spine/Atlas.h"
#include "eng/spine/Skeleton.h"
#include "support/SkeletonFixtures.h"

namespace {

using namespace eng::spine;

const char* kAtlas = testsupport::kTwoRegionAtlas;

// Slot order matters: tests look attachments up by index, with "a" as 0 and "m" as 1. A weighted
// vertex is a bone count followed by bone index, x, y and weight for each bone, so "1, 0, 0, 0, 1"
// is (0, 0) wholly on root, and the nine numbers after it share one vertex between root and arm.
// The last key sets an animation's length: 0.75 s for "wag", 1 s for "long".
const char* kSkeleton = R"({
 "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "y": 20, "rotation": 90}],
 "slots": [
  {"name": "a", "bone": "arm", "attachment": "quad"},
  {"name": "m", "bone": "root", "color": "ffffff80", "attachment": "strip"},
  {"name": "w", "bone": "root", "attachment": "strip"},
  {"name": "box", "bone": "root", "attachment": "hit"}
 ],
 "skins": {
  "default": {
   "a": {"quad": {"x": 0, "y": 0, "width": 40, "height": 20}},
   "m": {"strip": {"type": "mesh", "uvs": [0, 1, 1, 1, 1, 0, 0, 0], "triangles": [0, 1, 2, 2, 3, 0],
                   "vertices": [0, 0, 32, 0, 32, 16, 0, 16], "hull": 4}},
   "w": {"strip": {"type": "weightedmesh", "uvs": [0, 1, 1, 1],
                   "vertices": [1, 0, 0, 0, 1, 2, 0, 4, 0, 0.5, 1, 4, 0, 0.5]}},
   "box": {"hit": {"type": "boundingbox", "vertices": [0, 0, 5, 0, 5, 5]}}
  },
  "red": {"a": {"quad": {"width": 4, "height": 4, "path": "strip"}}}
 },
 "animations": {
  "blink": {"slots": {"m": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ffffff00"}],
                            "attachment": [{"time": 0.5, "name": null}]}}},
  "wag": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.75, "angle": 30}]}}},
  "long": {"bones": {"arm": {"rotate": [{"time": 1, "angle": 0}]}}}
 }
})";

struct Loaded {
    eng::RefPtr<Atlas> atlas;
    eng::RefPtr<SkeletonData> data;
};

// Atlas and data each arrive with a reference the caller must give up. The RefPtr takes its own
// first, so the release cannot destroy the object. Data is null when the JSON is refused, hence
// the guard, and callers assert on it where that matters.
Loaded load(const char* json = kSkeleton) {
    Loaded out;
    Atlas* atlas = Atlas::createFromText(kAtlas, "");
    out.atlas = atlas;
    atlas->release();
    SkeletonJson reader(atlas);
    SkeletonData* data = reader.readSkeletonData(json);
    out.data = data;
    if (data) data->release();
    return out;
}

TEST(SkeletonData, ReadsAtlasRegionsAndEveryAttachmentKind) {
    Loaded l = load();
    ASSERT_TRUE(l.data);
    AtlasRegion* strip = l.atlas->findRegion("strip");
    ASSERT_NE(strip, nullptr);
    // On the 128x64 page these are pixels (32, 16) to (64, 32): 32/128 and 16/64 give 0.25, 64/128
    // and 32/64 give 0.5.
    EXPECT_FLOAT_EQ(strip->u, 0.25f);
    EXPECT_FLOAT_EQ(strip->v, 0.25f);
    EXPECT_FLOAT_EQ(strip->u2, 0.5f);
    EXPECT_FLOAT_EQ(strip->v2, 0.5f);
    EXPECT_EQ(l.atlas->findRegion("nope"), nullptr);

    Skeleton skeleton(l.data.get());
    ASSERT_EQ(skeleton.getSlots().size(), 4u);
    EXPECT_EQ(skeleton.findSlot("a")->attachment->getType(), AttachmentType::Region);
    EXPECT_EQ(skeleton.findSlot("m")->attachment->getType(), AttachmentType::Mesh);
    EXPECT_EQ(skeleton.findSlot("w")->attachment->getType(), AttachmentType::WeightedMesh);
    EXPECT_EQ(skeleton.findSlot("box")->attachment->getType(), AttachmentType::BoundingBox);
    // The slot colour ends in hex 80, which is 128.
    EXPECT_FLOAT_EQ(skeleton.findSlot("m")->color.a, 128 / 255.0f);
    EXPECT_EQ(skeleton.findSlot("zz"), nullptr);

    // Region quad of 40x20 on a bone at (10, 20) turned 90 degrees: it stands 20 wide and 40 high.
    std::vector<float> v;
    // The local bottom-left corner is (-20, -10). Turning by 90 degrees maps (x, y) to (-y, x),
    // giving (10, -20), and adding the bone's (10, 20) gives (20, 0). The top-right corner (20,
    // 10) ends at (0, 40) the same way.
    skeleton.computeSlotVertices(*skeleton.findSlot("a"), v);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_NEAR(v[0], 20, 1e-4);  // bottom-left
    EXPECT_NEAR(v[1], 0, 1e-4);
    EXPECT_NEAR(v[4], 0, 1e-4);   // top-right
    EXPECT_NEAR(v[5], 40, 1e-4);

    // Weighted vertices: (0,0) fully on root; (4,0) half on root, half on arm -> arm maps (4,0) to (10,24).
    skeleton.computeSlotVertices(*skeleton.findSlot("w"), v);
    // The vector still held eight floats from the quad, so a size of four shows that the call
    // replaces the contents instead of appending.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0], 0, 1e-4);
    // Half of root's (4, 0) plus half of arm's (10, 24) is (7, 12).
    EXPECT_NEAR(v[2], 7, 1e-4);
    EXPECT_NEAR(v[3], 12, 1e-4);

    // A named skin wins over the default one; an unknown skin logs and is refused.
    ASSERT_TRUE(skeleton.setSkin("red"));
    // Both skins define "quad" for slot 0, so different pointers prove the lookup now reaches the
    // entry in "red".
    EXPECT_NE(skeleton.getAttachment(0, "quad"), l.data->defaultSkin->getAttachment(0, "quad"));
    eng::clearLog();
    EXPECT_FALSE(skeleton.setSkin("blue"));
    EXPECT_TRUE(eng::logContains("blue"));
}

TEST(SkeletonData, BadInputGivesNullAndNamesTheProblem) {
    struct Case { const char* json; const char* logged; };
    const Case kCases[] = {
        {"{not json", "invalid JSON"},
        {R"({"bones": [{"name": "a", "parent": "ghost"}]})", "ghost"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "slot bone"},
    };
    Atlas* atlas = Atlas::createFromText(kAtlas, "");
    for (const auto& c : kCases) {
        // A new reader for each case, so an error text left by the previous case cannot satisfy
        // the check.
        SkeletonJson reader(atlas);
        EXPECT_EQ(reader.readSkeletonData(c.json), nullptr) << c.json;
        EXPECT_NE(reader.getError().find(c.logged), std::string::npos) << reader.getError();
    }
    // A region missing from the atlas drops that attachment only.
    SkeletonJson reader(atlas);
    eng::clearLog();
    SkeletonData* data = reader.readSkeletonData(R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r",
        "attachment": "gone"}], "skins": {"default": {"s": {"gone": {}}}}})");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(eng::logContains("gone"));
    // The skeleton is a temporary that lives until the end of this statement, long enough for the
    // slot pointer to be read. The slot names an attachment that was dropped, so it starts empty.
    EXPECT_EQ(Skeleton(data).findSlot("s")->attachment, nullptr);
    data->release();
    atlas->release();
}

TEST(SkeletonData, RegionUvSetterCoversTheWholeTexture) {
    Loaded l = load();
    // The cast is unchecked. It holds because an attachment without a "type" in the JSON is read
    // as a region.
    auto* region = static_cast<RegionAttachment*>(l.data->defaultSkin->getAttachment(0, "quad"));
    // From the atlas: region (0,0)-(32,32) of a 128x64 page.
    EXPECT_FLOAT_EQ(region->uvs[BottomLeft * 2 + 1], 0.5f);
    // Corners are stored as u, v pairs, so corner * 2 is u and the next element is v. Here 32/128
    // gives 0.25 for u, and above 32/64 gives 0.5 for v.
    EXPECT_FLOAT_EQ(region->uvs[TopRight * 2], 0.25f);
    region->setUVs(0, 0, 1, 1, false);
    // Pairs run bottom-left, top-left, top-right, bottom-right, with v growing downwards, so the
    // bottom corners have v = 1.
    const float kWhole[8] = {0, 1, 0, 0, 1, 0, 1, 1};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(region->uvs[i], kWhole[i]) << i;
}

TEST(SkeletonData, MeshRemapPutsARegionSizedImagePixelForPixel) {
    Loaded l = load();
    auto* mesh = static_cast<MeshAttachment*>(l.data->defaultSkin->getAttachment(1, "strip"));
    ASSERT_EQ(mesh->uvs.size(), 8u);
    EXPECT_FLOAT_EQ(mesh->regionU, 0.25f);
    EXPECT_FLOAT_EQ(mesh->regionV, 0.25f);
    // Page coordinates from the region UVs.
    EXPECT_FLOAT_EQ(mesh->uvs[0], 0.25f);
    // A region v of 1 lands on the region's lower edge: 0.25 + 1 * (0.5 - 0.25) = 0.5.
    EXPECT_FLOAT_EQ(mesh->uvs[1], 0.5f);
    EXPECT_FLOAT_EQ(mesh->uvs[4], 0.5f);
    EXPECT_FLOAT_EQ(mesh->uvs[5], 0.25f);
    ASSERT_EQ(mesh->rendererData.vertices.size(), 4u);
    // Vertex 2 has region UV (1, 0), so the renderer's copy must carry the page u of 0.5, not the
    // region's 1.
    EXPECT_FLOAT_EQ(mesh->rendererData.vertices[2].u, 0.5f);
    // u' = (u - regionU) * pageW / texW: an image the size of the region maps back onto the region UVs.
    const AtlasPage* page = l.atlas->firstPage();
    const float texW = 32, texH = 16;
    for (size_t i = 0; i + 1 < mesh->uvs.size(); i += 2) {
        // For the second vertex u is (0.5 - 0.25) * (128 / 32) = 1. The float texW keeps the
        // division from truncating.
        float u = (mesh->uvs[i] - mesh->regionU) * (page->width / texW);
        float v = (mesh->uvs[i + 1] - mesh->regionV) * (page->height / texH);
        EXPECT_FLOAT_EQ(u, mesh->regionUVs[i]) << i;
        EXPECT_FLOAT_EQ(v, mesh->regionUVs[i + 1]) << i;
    }
}

struct Recorder {
    std::vector<std::pair<int, int>> calls;
};

// Advances in steps of 1/60 s, as a game loop would. Adding 0.5 rounds to the nearest frame before
// the cast truncates: 3.5 s is 210 frames and 0.8 s is 48. Only time moves here; no pose is
// applied.
void run(AnimationState& state, float seconds) {
    int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) state.update(1 / 60.0f);
}

TEST(SkeletonTracks, LoopsCountEachCompletionAndOneShotsFireOnce) {
    Loaded l = load();
    AnimationState state;
    Recorder rec;
    state.setCompleteListener([&](int track, int count) { rec.calls.push_back({track, count}); });
    state.setAnimation(20001, l.data->findAnimation("long"), true);   // 1 s
    state.setAnimation(1212, l.data->findAnimation("wag"), false);    // 0.75 s
    run(state, 3.5f);
    // Completions come in time order across tracks: 0.75 s, then 1, 2 and 3 s. The run stops at
    // 3.5 s, before a fourth loop ends.
    const std::vector<std::pair<int, int>> kExpected = {{1212, 1}, {20001, 1}, {20001, 2}, {20001, 3}};
    EXPECT_EQ(rec.calls, kExpected);
    // A looping entry's time keeps growing instead of wrapping to 0.5, and the finished one-shot
    // below is still the current entry of its track.
    EXPECT_NEAR(state.getCurrent(20001)->time, 3.5f, 1e-3);
    EXPECT_EQ(state.getCurrent(20001)->loopCount, 3);
    EXPECT_TRUE(state.getCurrent(20001)->loop);
    EXPECT_EQ(state.getCurrent(1212)->loopCount, 1);
    // update(0) reports nothing new.
    state.update(0);
    EXPECT_EQ(rec.calls.size(), 4u);
}

TEST(SkeletonTracks, HandlerMayReplaceOrClearItsOwnTrack) {
    Loaded l = load();
    AnimationState state;
    std::vector<std::string> seen;
    // The listener runs inside update, so the track it reports may be replaced or all tracks
    // removed while update is still working. The entry is read before either call and not touched
    // afterwards, because both can end its life.
    state.setCompleteListener([&](int track, int count) {
        TrackEntry* e = state.getCurrent(track);
        seen.push_back(e->animation->name + "/" + std::to_string(count));
        if (e->animation->name == "wag") state.setAnimation(track, l.data->findAnimation("long"), false);
        else if (track == 40001) state.clearTracks();
    });
    // Set to loop on purpose: if the replacement failed, "wag" would complete again at 1.5 s,
    // within the 1.8 s played in total, and show up in the list.
    state.setAnimation(40001, l.data->findAnimation("wag"), true);
    run(state, 0.8f);
    ASSERT_EQ(seen.size(), 1u);
    TrackEntry* e = state.getCurrent(40001);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->animation->name, "long");
    EXPECT_FALSE(e->loop);
    // "wag" ends at 0.75 s of the 0.8 s run, so its successor has played only about 0.05 s.
    EXPECT_LT(e->time, 0.1f);  // the new entry starts from zero
    run(state, 1.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"wag/1", "long/1"}));
    EXPECT_TRUE(state.getTracks().empty());
}

TEST(SkeletonTracks, SlotKeysApplyAndSetupPoseRestoresColourAndAttachment) {
    Loaded l = load();
    Skeleton skeleton(l.data.get());
    AnimationState state;
    state.setAnimation(0, l.data->findAnimation("blink"), false);
    Slot* m = skeleton.findSlot("m");
    Attachment* setup = m->attachment;
    state.update(0.25f);
    state.apply(skeleton);
    // Alpha falls from 1 to 0 over one second, so a quarter in it is 0.75. The key replaces the
    // slot's own 128/255 rather than multiplying it, and the attachment key at 0.5 s has not been
    // reached.
    EXPECT_NEAR(m->color.a, 0.75f, 1e-4);
    EXPECT_EQ(m->attachment, setup);
    state.update(1.0f);  // past the end: holds the last frame
    state.apply(skeleton);
    EXPECT_NEAR(m->color.a, 0.0f, 1e-4);
    // The key with a null name empties the slot, and it stays in force after its time has passed.
    EXPECT_EQ(m->attachment, nullptr);
    // Undoes what apply wrote into the slots, so a key that changed a slot does not linger in the
    // pose.
    skeleton.setToSetupPose();
    EXPECT_FLOAT_EQ(m->color.a, 128 / 255.0f);
    EXPECT_EQ(m->attachment, setup);
}

TEST(SkeletonData, CatSkeletonShipsTheSlotsAndAnimationsTheGameNames) {
    // Dropping the singleton discards any asset root set by an earlier test. It is dropped again
    // at the end so that later tests do not inherit the real asset folder.
    eng::FileUtils::destroyInstance();
    eng::FileUtils::getInstance()->setAssetRoot(CATGAME_ASSETS_DIR);
    Atlas* atlas = Atlas::createFromFile("animations/cat/skeleton.atlas");
    ASSERT_NE(atlas, nullptr);
    // The reader is a temporary and is gone after this line, so the data has to hold everything it
    // needs by itself.
    SkeletonData* data = SkeletonJson(atlas).readSkeletonDataFile("animations/cat/skeleton.json");
    ASSERT_NE(data, nullptr);
    for (const char* slot : {"body_1", "body_2", "face_1", "face", "ear_1", "ear_2", "tail_1", "Red_eyes", "shadow",
                             "food_1", "bowl_1", "bowl_2", "nest_1", "nest_2", "headwear_1", "coat_1", "coat_2",
                             "taillace_1", "necklace_1", "snot_1", "disease_3", "unguent_3", "dirt_8", "toy_1_1",
                             "toy_2_1", "tear_3"})
        EXPECT_NE(data->findSlot(slot), nullptr) << slot;
    for (const char* anim : {"cat_idle", "cat_idle_L", "cat_idle_R", "cat_walk", "1cat_walk", "3cat_Radom6",
                             "2cat_idle2", "cat_Pickup_2", "cat_Pickup_3", "cat_eat_1", "cat_sleep_1", "cat_Lookleft", "cat_Sitting1"}) {
        // Asserted, unlike the slots above, because the next line dereferences the result; a
        // missing slot is only reported and the loop goes on.
        ASSERT_NE(data->findAnimation(anim), nullptr) << anim;
        EXPECT_GT(data->findAnimation(anim)->duration, 0) << anim;
    }
    // The data keeps the atlas it was read through.
    EXPECT_EQ(data->atlas.get(), atlas);
    atlas->release();
    // With the local reference given up, the one left belongs to the data, so releasing the data
    // below frees the atlas too.
    EXPECT_EQ(data->atlas->getReferenceCount(), 1u);
    data->release();
    eng::FileUtils::destroyInstance();
}

}  // namespace
