// Atlases, skeletons, armatures and pictures as a damaged disk or a curious player may leave them: each is
// refused or clamped with a log line, in bounded time and memory.
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "eng/Image.h"
#include "eng/armature/Armature.h"
#include "eng/spine/Atlas.h"
#include "eng/spine/Skeleton.h"
#include "support/SkeletonFixtures.h"

namespace {

using namespace eng::spine;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// createFromText hands over a reference that the caller must drop. The RefPtr takes its own first
// and the release then leaves it as sole owner; releasing before the assignment could destroy the
// atlas. Refused text gives an empty RefPtr.
eng::RefPtr<Atlas> atlasFrom(const std::string& text) {
    eng::RefPtr<Atlas> atlas;
    if (Atlas* a = Atlas::createFromText(text, "")) {
        atlas = a;
        a->release();
    }
    return atlas;
}

// Values are cut at commas and trimmed; a comma at the end opens no empty value, one at the start does.
TEST(HostileAtlas, ValuesSplitAtCommasWhateverTheSpacing) {
    // Spaces stand before and after the commas and are missing after some colons, yet the numbers
    // must come out the same. Of the two filters, the first is for shrinking and the second for
    // enlarging.
    eng::RefPtr<Atlas> atlas = atlasFrom("page.png\nsize:64 ,32,\nfilter: Linear ,Nearest\nr\n  xy:1,2\n  size: 3 , 4\n");
    ASSERT_TRUE(atlas);
    const AtlasPage& page = *atlas->getPages().front();
    EXPECT_EQ(page.width, 64);
    EXPECT_EQ(page.height, 32);
    EXPECT_EQ(page.minFilter, AtlasFilter::Linear);
    EXPECT_EQ(page.magFilter, AtlasFilter::Nearest);
    const AtlasRegion* region = atlas->findRegion("r");
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->x, 1);
    EXPECT_EQ(region->y, 2);
    EXPECT_EQ(region->width, 3);
    EXPECT_EQ(region->height, 4);
    eng::clearLog();
    // The leading comma makes the first value empty, and that refuses the whole atlas although a
    // format name follows.
    EXPECT_FALSE(atlasFrom("page.png\nsize: 64,64\nformat: ,RGBA8888\n"));
    EXPECT_TRUE(eng::logContains("has no value"));
}

// The two kinds of damage are treated differently: a key without a value refuses the whole atlas,
// while a region outside its page is dropped alone and the regions after it still load.
TEST(HostileAtlas, KeysWithoutValuesAndRegionsOffTheirPageAreRefused) {
    for (const char* key : {"format:", "filter:", "repeat:"}) {
        eng::clearLog();
        const std::string text = std::string("page.png\nsize: 64,64\n") + key + "\n";
        EXPECT_FALSE(atlasFrom(text)) << key;
        EXPECT_TRUE(eng::logContains("has no value")) << key;
    }
    eng::clearLog();
    EXPECT_FALSE(atlasFrom("page.png\nsize: 64,64\nr\n  rotate:\n"));
    EXPECT_TRUE(eng::logContains("has no value"));

    struct Case { const char* what; const char* region; };
    // On the 64 by 64 page, 60 + 10 = 70 passes the edge. 2147483647 + 10 does not fit a 32-bit
    // int, so a sum that wrapped to a negative number would look as if it were inside. 99999999999
    // does not fit such an int even before adding.
    const Case kCases[] = {
        {"sum past int", "  xy: 2147483647, 0\n  size: 10, 10\n"},
        {"outside", "  xy: 60, 60\n  size: 10, 10\n"},
        {"negative", "  xy: -5, 0\n  size: 4, 4\n"},
        {"huge size", "  xy: 0, 0\n  size: 99999999999, 4\n"},
    };
    for (const auto& c : kCases) {
        eng::clearLog();
        auto atlas = atlasFrom(std::string("page.png\nsize: 64,64\nbad\n") + c.region + "good\n  xy: 0, 0\n  size: 8, 8\n");
        ASSERT_TRUE(atlas) << c.what;
        EXPECT_EQ(atlas->findRegion("bad"), nullptr) << c.what;
        EXPECT_NE(atlas->findRegion("good"), nullptr) << c.what;
        EXPECT_TRUE(eng::logContains("lies outside its page")) << c.what;
    }
}

// The atlas sits beside the data because the reader gets only a raw pointer to it. Members are
// destroyed in reverse order, so the data goes before the atlas.
struct Loaded {
    eng::RefPtr<Atlas> atlas = atlasFrom(testsupport::kTwoRegionAtlas);
    eng::RefPtr<SkeletonData> data;
    std::string error;
};

// The error is copied out because the reader ends with this call. On failure data stays empty and
// error tells why.
Loaded readSkeleton(const std::string& json) {
    Loaded out;
    SkeletonJson reader(out.atlas.get());
    if (SkeletonData* data = reader.readSkeletonData(json)) {
        out.data = data;
        data->release();
    }
    out.error = reader.getError();
    return out;
}

// Builds two bones, root as 0 and arm as 1, so 2 is the first bone index out of range. The only
// slot has index 0, which is where the tests look for the attachment "strip".
std::string skeletonWithMesh(const std::string& mesh) {
    return R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
      "slots": [{"name": "m", "bone": "root", "attachment": "strip"}],
      "skins": {"default": {"m": {"strip": )" + mesh + "}}}}";
}

// The plain meshes have six uv numbers, so three vertices and valid indices 0 to 2. Weighted
// vertices are a count followed by bone, x, y and weight for each influence: [1, 2, 0, 0, 1] names
// one influence on bone 2, and a count of 1e10 promises far more numbers than the array holds.
TEST(HostileSkeleton, OutOfRangeCountsAndIndicesDropTheAttachment) {
    struct Case { const char* what; const char* mesh; const char* logged; };
    const Case kCases[] = {
        {"triangle -1", R"({"type": "mesh", "uvs": [0,0,1,0,1,1], "vertices": [0,0,1,0,1,1], "triangles": [0,1,-1]})",
         "triangle index"},
        {"triangle 4.4e25", R"({"type": "mesh", "uvs": [0,0,1,0,1,1], "vertices": [0,0,1,0,1,1], "triangles": [0,1,4.4e25]})",
         "triangle index"},
        {"triangle past the vertices", R"({"type": "mesh", "uvs": [0,0,1,0,1,1], "vertices": [0,0,1,0,1,1], "triangles": [0,1,3]})",
         "triangle index"},
        {"weight count 1e10", R"({"type": "weightedmesh", "uvs": [0,0], "vertices": [1e10, 0, 0, 0, 1]})",
         "bad weighted vertices"},
        {"weighted bone -1", R"({"type": "weightedmesh", "uvs": [0,0], "vertices": [1, -1, 0, 0, 1]})",
         "bad weighted vertices"},
        {"weighted bone past the bones", R"({"type": "weightedmesh", "uvs": [0,0], "vertices": [1, 2, 0, 0, 1]})",
         "bad weighted vertices"},
    };
    for (const auto& c : kCases) {
        eng::clearLog();
        Loaded l = readSkeleton(skeletonWithMesh(c.mesh));
        // The skeleton itself must survive; only the bad attachment is left out.
        ASSERT_TRUE(l.data) << c.what << ": " << l.error;
        EXPECT_EQ(l.data->defaultSkin->getAttachment(0, "strip"), nullptr) << c.what;
        EXPECT_TRUE(eng::logContains(c.logged)) << c.what;
    }
    // A whole mesh still loads, hull clamped to its vertices.
    Loaded good = readSkeleton(skeletonWithMesh(
        R"({"type": "weightedmesh", "uvs": [0,0], "vertices": [2, 0, 0, 0, 0.5, 1, 4, 0, 0.5], "hull": 1e20})"));
    ASSERT_TRUE(good.data);
    auto* mesh = dynamic_cast<WeightedMeshAttachment*>(good.data->defaultSkin->getAttachment(0, "strip"));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->hullLength, 1);
}

// The mesh is filled by hand, without the reader that would refuse bone -1. Its one vertex has one
// influence at (4, 0) with weight 1; on bone 0, an identity, it would land at (4, 0). Skipping the
// influence leaves a sum of nothing, (0, 0), and the vertex still gets its place in the output.
TEST(HostileSkeleton, NegativeWeightedBoneIsSkippedWhenPosing) {
    WeightedMeshAttachment mesh("w");
    mesh.bones = {1, -1};
    mesh.weights = {4, 0, 1};
    const std::vector<float> worlds = {1, 0, 0, 1, 0, 0};
    std::vector<float> out;
    mesh.computeWorldVertices(worlds, out);
    EXPECT_EQ(out, (std::vector<float>{0, 0}));
}

// The nested arrays sit under the key "x", which the skeleton does not need, so the depth limit
// must hold for ignored values too. A parser that recursed once per bracket without a limit could
// exhaust the stack.
TEST(HostileSkeleton, DeepNestingIsRefusedAndATinyLoopReportsOncePerUpdate) {
    const std::string deep = std::string(25000, '[') + std::string(25000, ']');
    Loaded nested = readSkeleton(R"({"bones": [{"name": "root"}], "x": )" + deep + "}");
    EXPECT_FALSE(nested.data);
    EXPECT_EQ(nested.error, "nesting too deep");

    Loaded l = readSkeleton(R"({"bones": [{"name": "root"}], "slots": [{"name": "m", "bone": "root"}],
      "animations": {"tiny": {"slots": {"m": {"color": [{"time": 1e-9, "color": "ffffffff"}]}}}}})");
    ASSERT_TRUE(l.data);
    AnimationState state;
    std::vector<int> counts;
    // An animation of 1e-9 seconds passes its end about 16.7 million times in a step of 1/60
    // second. The listener must be called once per update with the running count, not once per
    // loop, and the time limit below guards against work that grows with the loops.
    state.setCompleteListener([&](int, int count) { counts.push_back(count); });
    state.setAnimation(0, l.data->findAnimation("tiny"), true);
    const auto start = Clock::now();
    state.update(1.0f / 60);
    state.update(1.0f / 60);
    EXPECT_LT(secondsSince(start), 0.5);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_GT(counts[0], 1000000);
    EXPECT_GT(counts[1], counts[0]);
}

// Most values are clamped to the nearest bound, such as opacity -7 to 0. The frame rate and the
// display index get a fallback instead: 24 frames a second, so a one-frame movement lasts 1/24
// second, and -1, since only display 0 exists.
TEST(HostileArmature, NumbersOutOfRangeAreClampedAndLoopEventsBounded) {
    std::string error;
    auto armatures = eng::ArmatureDataManager::parse(R"({"frameRate": 1e9, "armatures": [{"name": "a",
      "bones": [{"name": "b", "z": 1e20, "opacity": -7, "displayIndex": 1e20, "displays": [{"image": "x.png"}]}],
      "movements": [{"name": "m", "frames": 1e20, "loop": true}, {"name": "short", "frames": 1, "loop": true}]}]})",
                                                     "hostile.ExportJson", error);
    ASSERT_EQ(armatures.size(), 1u) << error;
    const auto& bone = armatures[0]->bones.at(0);
    EXPECT_EQ(bone.z, 1 << 20);
    EXPECT_EQ(bone.opacity, 0);
    EXPECT_EQ(bone.displayIndex, -1);  // past the displays
    EXPECT_EQ(armatures[0]->movements.at(0).frames, 1 << 24);
    EXPECT_FLOAT_EQ(armatures[0]->movements.at(1).duration, 1.0f / 24);  // the frame rate fell back to 24
    EXPECT_TRUE(eng::logContains("frame rate"));

    const std::string deep = std::string(25000, '[') + std::string(25000, ']');
    EXPECT_TRUE(eng::ArmatureDataManager::parse("{\"x\": " + deep + "}", "deep.ExportJson", error).empty());
    EXPECT_EQ(error, "nesting too deep");
}

class HostileArmaturePlay : public GraphicsTest {};

TEST_F(HostileArmaturePlay, ALongStepReportsABoundedNumberOfLoops) {
    // The manager is a shared instance, so it is dropped first to begin without armatures loaded
    // by earlier tests.
    eng::ArmatureDataManager::destroyInstance();
    eng::FileUtils::getInstance()->addOverlayFile("fast.ExportJson", R"({"frameRate": 1000, "armatures": [{"name": "fast",
      "bones": [{"name": "b"}], "movements": [{"name": "spin", "frames": 1, "loop": true}]}]})");
    ASSERT_TRUE(eng::ArmatureDataManager::getInstance()->addArmatureFileInfo("fast.ExportJson"));
    eng::RefPtr<eng::Armature> armature(eng::Armature::create("fast"));
    ASSERT_TRUE(armature);
    // One frame at 1000 frames a second makes a cycle of 0.001 second. A step of 1000 seconds may
    // report at most 64 of its cycles; the later 0.0015 second can complete two at the most, hence
    // the limit of 64 + 2 = 66.
    int loops = 0;
    armature->getAnimation()->setMovementEventCallFunc(
        [&](eng::Armature*, eng::MovementEventType type, const std::string&) {
            if (type == eng::MovementEventType::LOOP_COMPLETE) ++loops;
        });
    armature->getAnimation()->play("spin");
    armature->update(0);
    armature->update(1000.0f);  // a million cycles
    EXPECT_GT(loops, 0);
    EXPECT_LE(loops, 64);
    armature->update(0.0015f);  // the count moved on: the next cycle is one more, not a backlog
    EXPECT_LE(loops, 66);
    // The armature is let go before the manager, so that it does not outlive the data it was
    // created from.
    armature.reset();
    eng::ArmatureDataManager::destroyInstance();
}

// Writes the high byte first, the order PNG uses: 13 becomes 00 00 00 0d.
void put32(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
}

// The checksums are real, so a refusal cannot be blamed on a damaged chunk. A chunk's checksum
// covers its type and data but not its length, and the length counts the data alone: two sizes of
// 4 bytes and 5 more make 13.
std::string pngHeaderOnly(uint32_t width, uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr = "IHDR";
    put32(ihdr, width);
    put32(ihdr, height);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
    put32(png, 13);
    png += ihdr;
    put32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(ihdr.data()), ihdr.size())));
    // The header is read up to the first data chunk; the picture itself never comes.
    put32(png, 0);
    png += "IDAT";
    put32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>("IDAT"), 4)));
    put32(png, 0);
    png += "IEND";
    put32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>("IEND"), 4)));
    return png;
}

// A JPEG frame header stores height before width, high byte first. The explicit string lengths are
// needed because the literals contain zero bytes, which would otherwise end them early. Nothing
// follows the scan header.
std::string jpegHeaderOnly(uint16_t width, uint16_t height) {
    std::string j = "\xff\xd8";
    j += std::string("\xff\xc0\x00\x11\x08", 5);
    j += static_cast<char>(height >> 8);
    j += static_cast<char>(height & 0xff);
    j += static_cast<char>(width >> 8);
    j += static_cast<char>(width & 0xff);
    j += std::string("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);
    j += std::string("\xff\xda\x00\x0c\x03\x01\x00\x02\x00\x03\x00\x00\x3f\x00", 14);
    return j;
}

// A new Image starts with one reference and the RefPtr adds another, so the release leaves the
// RefPtr as sole owner and the image is freed on return.
bool decodes(const std::string& bytes) {
    eng::RefPtr<eng::Image> image(new eng::Image());
    image->release();
    return image->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(HostileImage, OversizedOrCutOffPicturesAreRefusedBeforeAllocating) {
    struct Case { const char* what; std::string bytes; const char* logged; };
    const Case kCases[] = {
        {"PNG 20000 x 20000", pngHeaderOnly(20000, 20000), "larger than"},
        {"PNG 4e9 wide", pngHeaderOnly(0x7fffffff, 1), ""},
        {"JPEG 65040 x 12551 without a scan", jpegHeaderOnly(65040, 12551), "larger than"},
        {"JPEG 64 x 64 without data", jpegHeaderOnly(64, 64), ""},
    };
    for (const auto& c : kCases) {
        eng::clearLog();
        const auto start = Clock::now();
        EXPECT_FALSE(decodes(c.bytes)) << c.what;
        EXPECT_LT(secondsSince(start), 1.0) << c.what;
        if (*c.logged) {
            EXPECT_TRUE(eng::logContains(c.logged)) << c.what;
        }
    }

    // A real JPEG cut in half is a failed decode, not a grey-padded picture.
    std::vector<unsigned char> rgba(64 * 64 * 4, 200);
    eng::RefPtr<eng::Image> picture(new eng::Image());
    picture->release();
    ASSERT_TRUE(picture->initWithRawData(rgba.data(), rgba.size(), 64, 64));
    std::string encoded;
    {
        const std::string path = ::testing::TempDir() + "hostile-cut.jpg";
        ASSERT_TRUE(picture->saveToFile(path, true));
        encoded = eng::FileUtils::getInstance()->getDataFromFile(path);
    }
    // The whole file must decode first; otherwise the failure of its first half would prove
    // nothing about the cut.
    ASSERT_TRUE(decodes(encoded));
    EXPECT_FALSE(decodes(encoded.substr(0, encoded.size() / 2)));
}

}  // namespace
