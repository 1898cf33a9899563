/*
 * Tests how a chosen dress is saved and how it is put on a skeleton. The saving tests write parts
 * through one DressDataManager and read them through a second one, so the values have to come back
 * from the file. The dressing tests run DressUtils against a fake skeleton that records slot alpha
 * and images instead of drawing, and compare its records with the expected maps.
 */
#include <map>
#include <set>

#include "DressUp/DressDataManager.h"
#include "DressUp/DressSkeleton.h"
#include "DressUp/DressUtils.h"
#include "GameDataFixture.h"

namespace {

const char* const kDressFile = "DressDataFileName.plist";

// A skeleton with named slots and a set of images that load.
struct FakeSkeleton : DressSkeleton {
    // The test fills slots and images; alpha and shown record what was done. A slot absent from
    // alpha was never touched, which is not the same as hidden at 0.
    std::set<std::string> slots;
    std::set<std::string> images;
    std::map<std::string, float> alpha;
    std::map<std::string, std::string> shown;

    bool hasSlot(const std::string& slot) override { return slots.count(slot) > 0; }
    void setSlotAlpha(const std::string& slot, float value) override { alpha[slot] = value; }
    bool showImageInSlot(const std::string& slot, const std::string& image) override {
        // A failed image leaves both records as they were, so any hiding seen afterwards came from
        // a separate setSlotAlpha call.
        if (!images.count(image)) return false;
        alpha[slot] = 1.0f;
        shown[slot] = image;
        return true;
    }
};

class DressTest : public GameDataTest {};

TEST_F(DressTest, LatestDressPersistsPartByPart) {
    {
        DressDataManager dress;
        EXPECT_TRUE(dress.getLatestDressData().empty());
        dress.saveUserLatestDressData("hat", 5);
        // A second save for the same part replaces the first, so 5 must not come back.
        dress.saveUserLatestDressData("hat", 7);
        dress.saveUserLatestDressData("glasses", 70201);
        dress.saveUserLatestDressData("shoes", 0);
        EXPECT_EQ(dress.getUserLatestDressData("hat"), 7);
        // A part never saved also reads as 0, so only the whole map below tells it from "shoes",
        // which was saved as 0 and keeps its entry.
        EXPECT_EQ(dress.getUserLatestDressData("necklace"), 0);
    }
    DressDataManager restarted;
    EXPECT_EQ(restarted.getLatestDressData(),
              (DressDataManager::DressData{{"glasses", 70201}, {"hat", 7}, {"shoes", 0}}));
    EXPECT_TRUE(restarted.getDressDataByID("someoneElse").empty());
    auto onDisk = files()->getValueMapFromFile(savedPath(kDressFile));
    EXPECT_EQ(onDisk["defaultKey"].asValueMap().at("hat").asInt(), 7);
}

TEST_F(DressTest, DamagedDressFileReadsEmptyAndIsReplaced) {
    // The text breaks off inside a key; it must read as no data and still let a new save through.
    save.write(kDressFile, "<plist><dict><key>defaultKey</key><dict><key>hat");
    {
        DressDataManager dress;
        EXPECT_TRUE(dress.getLatestDressData().empty());
        dress.saveUserLatestDressData("hat", 3);
    }
    DressDataManager restarted;
    EXPECT_EQ(restarted.getUserLatestDressData("hat"), 3);
}

TEST_F(DressTest, DressingWalksThePartsSlots) {
    struct Case {
        const char* what;
        std::set<std::string> slots, images;
        bool hideMissing;
        std::map<std::string, float> alpha;
        std::map<std::string, std::string> shown;
    };
    const std::string base = DressUtils::clothesImageBase("hat", 70101);
    ASSERT_EQ(base, "content/dress/hat/70101");
    // Slots are tried as hat_1, hat_2 and on until one is missing, so with hat_1 and hat_3 the
    // walk ends after hat_1 and hat_3 stays untouched. In the one-piece case "_1.png" is absent,
    // so hat_1 takes the plain ".png" and hat_2 and hat_3 go to alpha 0.
    const Case kCases[] = {
        {"one image per slot", {"hat_1", "hat_2"}, {base + "_1.png", base + "_2.png"}, true,
         {{"hat_1", 1}, {"hat_2", 1}}, {{"hat_1", base + "_1.png"}, {"hat_2", base + "_2.png"}}},
        {"a gap ends the part", {"hat_1", "hat_3"}, {base + "_1.png", base + "_3.png"}, true,
         {{"hat_1", 1}}, {{"hat_1", base + "_1.png"}}},
        {"one-piece item", {"hat_1", "hat_2", "hat_3"}, {base + ".png"}, true,
         {{"hat_1", 1}, {"hat_2", 0}, {"hat_3", 0}}, {{"hat_1", base + ".png"}}},
        {"no image, keep what shows", {"hat_1", "hat_2"}, {}, false, {}, {}},
        {"no image hides", {"hat_1", "hat_2"}, {}, true, {{"hat_1", 0}, {"hat_2", 0}}, {}},
    };
    for (const auto& c : kCases) {
        // A new fake for each case, so records don't run on from one case to the next.
        FakeSkeleton cat;
        cat.slots = c.slots;
        cat.images = c.images;
        DressUtils::changeClothesWithSpine(&cat, "hat", base, c.hideMissing);
        EXPECT_EQ(cat.alpha, c.alpha) << c.what;
        EXPECT_EQ(cat.shown, c.shown) << c.what;
    }

    FakeSkeleton cat;
    cat.slots = {"hat_1", "hat_2"};
    DressUtils::setSlotsVisiable(&cat, "hat", false);
    EXPECT_EQ(cat.alpha, (std::map<std::string, float>{{"hat_1", 0}, {"hat_2", 0}}));
}

TEST_F(DressTest, NullSkeletonLogsAndReturns) {
    DressUtils::changeClothesWithSpine(nullptr, "hat", "content/dress/hat/0", true);
    DressUtils::setSlotsVisiable(nullptr, "hat", true);
    EXPECT_TRUE(eng::logContains("Assert failed"));
    EXPECT_TRUE(eng::logContains("没有初始化dress界面的模特..."));
}

}  // namespace
