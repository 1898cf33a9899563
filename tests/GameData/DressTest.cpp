/*
 * Checks how the worn items are saved and how their images are put on the cat, for both kinds of
 * model: spine skeletons and armatures. DressTest covers the saved file, with a second
 * DressDataManager standing for a restart. DressingTest builds models in memory, registers the
 * image files an item is meant to have, calls DressUtils and compares what each slot or bone then
 * shows. Textures and armature data are held in caches shared by the whole process, so
 * DressingTest empties them around each test.
 */
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BroloFramework/MoxetaLibrary/spine/SpineUtils.h"
#include "DressUp/DressDataManager.h"
#include "DressUp/DressUtils.h"
#include "GameDataFixture.h"
#include "eng/Director.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"
#include "eng/armature/Armature.h"
#include "eng/spine/Atlas.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/spine/SkeletonData.h"
#include "support/SkeletonFixtures.h"

namespace {

const char* const kDressFile = "DressDataFileName.plist";

// Adds nothing to the base fixture. It gives these tests their own suite name and DressingTest a
// base.
class DressTest : public GameDataTest {};

TEST_F(DressTest, LatestDressPersistsPartByPart) {
    {
        DressDataManager dress;
        EXPECT_TRUE(dress.getLatestDressData().empty());
        dress.saveUserLatestDressData("hat", 5);
        // A second save for the same part replaces the first, so 7 is expected and not 5.
        dress.saveUserLatestDressData("hat", 7);
        dress.saveUserLatestDressData("glasses", 70201);
        // Saving 0 stores an entry instead of removing one: shoes is still in the map after the
        // restart. A part never saved, such as the necklace, also reads as 0, so only the map
        // tells the two apart.
        dress.saveUserLatestDressData("shoes", 0);
        EXPECT_EQ(dress.getUserLatestDressData("hat"), 7);
        EXPECT_EQ(dress.getUserLatestDressData("necklace"), 0);
    }
    DressDataManager restarted;
    EXPECT_EQ(restarted.getLatestDressData(),
              (DressDataManager::DressData{{"glasses", 70201}, {"hat", 7}, {"shoes", 0}}));
    EXPECT_TRUE(restarted.getDressDataByID("someoneElse").empty());
    auto onDisk = files()->getValueMapFromFile(savedPath(kDressFile));
    // On disk the parts sit one level down, under "defaultKey", with the item id as value.
    EXPECT_EQ(onDisk["defaultKey"].asValueMap().at("hat").asInt(), 7);
}

TEST_F(DressTest, DamagedDressFileReadsEmptyAndIsReplaced) {
    // Cut off inside a key name, so there is no whole entry to recover. The first save afterwards
    // must still leave a readable file.
    save.write(kDressFile, "<plist><dict><key>defaultKey</key><dict><key>hat");
    {
        DressDataManager dress;
        EXPECT_TRUE(dress.getLatestDressData().empty());
        dress.saveUserLatestDressData("hat", 3);
    }
    DressDataManager restarted;
    EXPECT_EQ(restarted.getUserLatestDressData("hat"), 3);
}

// A cat skeleton whose slots all show a region of the shared two-region atlas.
eng::RefPtr<eng::SkeletonAnimation> makeSkeleton(const std::vector<std::string>& slots) {
    std::string slotList, skin;
    for (const auto& slot : slots) {
        // Each slot hangs on the single bone and names the same attachment, "quad". The comma goes
        // before every entry but the first, which keeps the JSON valid.
        slotList += (slotList.empty() ? "" : ",") + ("{\"name\": \"" + slot + "\", \"bone\": \"root\", \"attachment\": \"quad\"}");
        // The attachment gives no type, which spine reads as a region. slotsOf relies on that for
        // its cast.
        skin += (skin.empty() ? "" : ",") + ("\"" + slot + "\": {\"quad\": {\"width\": 32, \"height\": 32}}");
    }
    std::string json = "{\"bones\": [{\"name\": \"root\"}], \"slots\": [" + slotList + "], \"skins\": {\"default\": {" +
                       skin + "}}}";
    auto* atlas = eng::spine::Atlas::createFromText(testsupport::kTwoRegionAtlas, "");
    eng::spine::SkeletonJson reader(atlas);
    eng::spine::SkeletonData* data = reader.readSkeletonData(json);
    // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_NE(data, nullptr);
    eng::RefPtr<eng::SkeletonAnimation> node(eng::SkeletonAnimation::createWithData(data));
    // Released only after the node has been created from the data.
    data->release();
    node->setAtlas(atlas);
    return node;
}

// What each slot shows: its alpha and the image of its attachment.
std::map<std::string, std::pair<float, std::string>> slotsOf(eng::SkeletonAnimation* cat,
                                                              const std::vector<std::string>& slots) {
    std::map<std::string, std::pair<float, std::string>> out;
    for (const auto& name : slots) {
        // The result is used unchecked, so the names passed in must be slots the skeleton was
        // built with.
        eng::spine::Slot* slot = cat->findSlot(name);
        auto* region = static_cast<eng::spine::RegionAttachment*>(slot->attachment);
        // A texture of another kind, or none, gives an empty path rather than a crash.
        auto* texture = dynamic_cast<eng::Texture2D*>(region->rendererData.texture.get());
        out[name] = {slot->color.a, texture ? texture->getPath() : std::string()};
    }
    return out;
}

// Fixture for tests that dress a model. It clears the shared caches before the base class tears
// down, and the spine textures also before each test, so no image from an earlier test is shown.
class DressingTest : public DressTest {
protected:
    void SetUp() override {
        DressTest::SetUp();
        SpineUtils::clearDisplayTexs();
    }
    void TearDown() override {
        SpineUtils::clearDisplayTexs();
        eng::ArmatureDataManager::destroyInstance();
        eng::Director::getInstance()->getTextureCache()->removeAllTextures();
        DressTest::TearDown();
    }
    // One byte is enough as content, because the tests compare image paths and never pixels.
    void images(const std::vector<std::string>& paths) {
        for (const auto& path : paths) files()->addOverlayFile(path, "x");
    }
};

using Shown = std::map<std::string, std::pair<float, std::string>>;

TEST_F(DressingTest, SkeletonIsDressedSlotBySlot) {
    const char* kUntouched = "?";  // the slot keeps its own atlas image
    struct Case {
        const char* what;
        long item;
        std::vector<std::string> slots;
        std::vector<std::string> images;  // image names after the item's base
        bool hideMissing;
        std::vector<std::pair<float, std::string>> shown;  // per slot: alpha, image after the base
    };
    // Each row has its own item id, since the images added for one row stay registered for the
    // later ones. With a shared id, the "no image" rows would find the files of the first.
    const Case kCases[] = {
        {"one image per slot", 1, {"hat_1", "hat_2"}, {"_1", "_2"}, true, {{1, "_1"}, {1, "_2"}}},
        {"a gap ends the part", 2, {"hat_1", "hat_3"}, {"_1", "_3"}, true, {{1, "_1"}, {1, kUntouched}}},
        {"one-piece item", 3, {"hat_1", "hat_2", "hat_3"}, {""}, true, {{1, ""}, {0, kUntouched}, {0, kUntouched}}},
        {"no image, keep what shows", 4, {"hat_1", "hat_2"}, {}, false, {{1, kUntouched}, {1, kUntouched}}},
        {"no image hides", 0, {"hat_1", "hat_2"}, {}, true, {{0, kUntouched}, {0, kUntouched}}},
    };
    for (const auto& c : kCases) {
        const std::string base = DressUtils::clothesImageBase("hat", c.item);
        for (const auto& image : c.images) images({base + image + ".png"});
        eng::RefPtr<eng::SkeletonAnimation> cat = makeSkeleton(c.slots);
        // The expectation starts from what the undressed skeleton really shows. Only the alpha and
        // the replaced images are then overwritten, so an untouched slot is compared with its own
        // atlas image.
        Shown expected = slotsOf(cat.get(), c.slots);
        for (size_t i = 0; i < c.slots.size(); ++i) {
            auto& slot = expected[c.slots[i]];
            slot.first = c.shown[i].first;
            if (c.shown[i].second != kUntouched) slot.second = base + c.shown[i].second + ".png";
        }
        DressUtils::changeClothesWithSpine(cat.get(), "hat", base, c.hideMissing);
        EXPECT_EQ(slotsOf(cat.get(), c.slots), expected) << c.what;
    }

    eng::RefPtr<eng::SkeletonAnimation> cat = makeSkeleton({"hat_1", "hat_2"});
    // One call with the part's name reaches all its numbered slots, here both hat_1 and hat_2.
    DressUtils::setSlotsVisiable(cat.get(), "hat", false);
    for (const auto& slot : slotsOf(cat.get(), {"hat_1", "hat_2"})) EXPECT_EQ(slot.second.first, 0) << slot.first;
}

TEST_F(DressingTest, ArmatureBonesTakeTheItemsImages) {
    const char* kFile = "animations/cat/cat.ExportJson";
    // The hat bones are numbered 1, 2 and 4. The missing 3 is what shows where the walk over the
    // bones ends.
    files()->addOverlayFile(kFile, R"({"frameRate": 24, "armatures": [{"name": "cat", "bones": [
      {"name": "hat_1", "displays": [{"type": "skin", "image": "cat/hat_1.png"}]},
      {"name": "hat_2", "displays": [{"type": "skin", "image": "cat/hat_2.png"}]},
      {"name": "hat_4", "displays": [{"type": "skin", "image": "cat/hat_4.png"}]},
      {"name": "glasses_1", "displays": [{"type": "skin", "image": "cat/glasses_1.png"}]}
    ], "movements": []}]})");
    images({"cat/hat_1.png", "cat/hat_2.png", "cat/hat_4.png", "cat/glasses_1.png", "unused.png"});
    const std::string hat = DressUtils::clothesImageBase("hat", 70101);
    const std::string glasses = DressUtils::clothesImageBase("glasses", 70201);
    // The hat item has an image for its first bone only, and the glasses are a one-piece item with
    // no number.
    images({hat + "_1.png", glasses + ".png"});
    ASSERT_TRUE(eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(kFile));
    eng::RefPtr<eng::Armature> cat(eng::Armature::create("cat"));
    ASSERT_NE(cat.get(), nullptr);
    // Gives an empty string when the bone shows no sprite or the sprite has no texture, so a
    // comparison fails cleanly instead of dereferencing null.
    auto imageOf = [&](const char* bone) {
        auto* sprite = dynamic_cast<eng::Sprite*>(cat->getBone(bone)->getDisplayRenderNode());
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
    };
    ASSERT_NE(eng::Director::getInstance()->getTextureCache()->addImage("unused.png"), nullptr);
    // Without the drain, the pool would still hold a reference and the texture would count as
    // used.
    eng::drainPool();  // now only the cache holds it

    DressUtils::changeClothes(cat.get(), "hat", hat, true);
    EXPECT_EQ(imageOf("hat_1"), hat + "_1.png");
    // The item has no "_2" image and the flag asks for missing pieces to be hidden, so the bone
    // shows no display at all: index -1.
    EXPECT_EQ(cat->getBone("hat_2")->getDisplayIndex(), -1);
    EXPECT_EQ(imageOf("hat_4"), "cat/hat_4.png");  // after the gap
    // Changing clothes also drops textures that nothing but the cache refers to.
    EXPECT_EQ(eng::Director::getInstance()->getTextureCache()->getTextureForKey("unused.png"), nullptr);

    DressUtils::changeClothes(cat.get(), "glasses", glasses, false);
    EXPECT_EQ(imageOf("glasses_1"), glasses + ".png");
    DressUtils::changeClothes(cat.get(), "hat", DressUtils::clothesImageBase("hat", 0), false);
    // Item 0 has no images here and the flag is false, so the bone keeps the display and the image
    // of the hat put on before.
    EXPECT_EQ(cat->getBone("hat_1")->getDisplayIndex(), 0);
    EXPECT_EQ(imageOf("hat_1"), hat + "_1.png");
}

// Each of the three entry points must return on a null model instead of using it. The log is
// checked once for all three, so it does not tell which call wrote which message.
TEST_F(DressingTest, NullModelLogsAndReturns) {
    DressUtils::changeClothesWithSpine(nullptr, "hat", "content/dress/hat/0", true);
    DressUtils::setSlotsVisiable(nullptr, "hat", true);
    DressUtils::changeClothes(nullptr, "hat", "content/dress/hat/0", true);
    EXPECT_TRUE(eng::logContains("Assert failed"));
    EXPECT_TRUE(eng::logContains("没有初始化dress界面的模特..."));
}

}  // namespace
