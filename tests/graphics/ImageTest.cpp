#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"
#include "support/TempFolder.h"

namespace {

using eng::Color4B;
using eng::Image;

// The new image starts with one reference and the RefPtr adds its own, so the release leaves the
// returned pointer as sole owner. EXPECT is used because gtest's ASSERT macros need a function
// that returns void.
eng::RefPtr<Image> makeImage(const std::vector<unsigned char>& rgba, int w, int h) {
    auto* image = new Image();
    EXPECT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), w, h));
    eng::RefPtr<Image> out(image);
    image->release();
    return out;
}

// 2x2, rows top first: red, green / blue, half-transparent white.
const std::vector<unsigned char> kPixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override { eng::FileUtils::getInstance()->setAssetRoot(folder.path); }
    testsupport::TempFolder folder;
};

TEST_F(ImageTest, PngRoundTripKeepsEveryPixelAndRowOrder) {
    auto image = makeImage(kPixels, 2, 2);
    std::string path = folder.file("out.png");
    ASSERT_TRUE(image->saveToFile(path));

    // A real PNG: the signature, and libpng's own checker accepts it when it is installed.
    std::string bytes = folder.read("out.png");
    ASSERT_GE(bytes.size(), 8u);
    // Byte 0 of the signature is 0x89, not a letter, so the readable part starts at offset 1.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // The shell returns 0 only when the tool is found; on other machines this check is skipped and
    // the test still passes.
    if (std::system("command -v pngfix >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("pngfix -q " + path + " >/dev/null 2>&1").c_str()), 0);
    }

    Image back;
    ASSERT_TRUE(back.initWithImageFile("out.png"));
    EXPECT_EQ(back.getFileType(), Image::Format::PNG);
    EXPECT_EQ(back.getWidth(), 2);
    EXPECT_EQ(back.getHeight(), 2);
    EXPECT_TRUE(back.hasAlpha());
    ASSERT_EQ(back.getDataLen(), kPixels.size());
    // Equality also shows that colours come back unmultiplied: premultiplying the last pixel would
    // turn 255, 255, 255, 128 into four times 128.
    EXPECT_EQ(std::vector<unsigned char>(back.getData(), back.getData() + back.getDataLen()), kPixels);
    EXPECT_EQ(back.pixelAt(1, 1), Color4B(255, 255, 255, 128));

    // Saved as RGB: no alpha channel, colours kept.
    ASSERT_TRUE(image->saveToFile(folder.file("rgb.png"), true));
    Image rgb;
    ASSERT_TRUE(rgb.initWithImageFile("rgb.png"));
    EXPECT_FALSE(rgb.hasAlpha());
    EXPECT_EQ(rgb.pixelAt(0, 1), Color4B(0, 0, 255, 255));
    // The source alpha of 128 is dropped, not blended into the colour, so white stays 255 and
    // reads back as opaque.
    EXPECT_EQ(rgb.pixelAt(1, 1), Color4B(255, 255, 255, 255));
}

TEST_F(ImageTest, JpegDecodesToRgbaAndBadFilesFailWithALogLine) {
    // The alpha bytes are 200 too. JPEG stores no alpha, so the decoder must supply 255, and a red
    // near 200 shows the colour was not scaled by alpha, which would give about 157.
    std::vector<unsigned char> grey(8 * 8 * 4, 200);
    auto image = makeImage(grey, 8, 8);
    ASSERT_TRUE(image->saveToFile(folder.file("photo.jpg")));
    Image jpeg;
    ASSERT_TRUE(jpeg.initWithImageFile("photo.jpg"));
    EXPECT_EQ(jpeg.getFileType(), Image::Format::JPG);
    EXPECT_EQ(jpeg.getWidth(), 8);
    // JPEG is lossy, so the colour is compared with a tolerance.
    EXPECT_NEAR(jpeg.pixelAt(3, 3).r, 200, 3);
    EXPECT_EQ(jpeg.pixelAt(3, 3).a, 255);

    struct Case { const char* name; std::string bytes; };
    // The cases fail at different depths: no bytes, no known signature, a JPEG cut after 40 bytes,
    // and a correct PNG signature followed by junk. The third needs photo.jpg, saved above.
    const Case kCases[] = {
        {"empty.png", ""},
        {"text.png", "hello"},
        {"cut.png", folder.read("photo.jpg").substr(0, 40)},
        {"cutpng.png", std::string("\x89PNG\r\n\x1a\n", 8) + "garbage"},
    };
    for (const auto& c : kCases) {
        folder.write(c.name, c.bytes);
        // Cleared for each case, so a name found in the log comes from this load.
        eng::clearLog();
        Image bad;
        EXPECT_FALSE(bad.initWithImageFile(c.name)) << c.name;
        EXPECT_TRUE(eng::logContains(c.name)) << c.name;
    }
    Image missing;
    EXPECT_FALSE(missing.initWithImageFile("absent.png"));
    // A 2x2 RGBA picture needs 2 * 2 * 4 = 16 bytes, so a length of 3 is refused.
    EXPECT_FALSE(missing.initWithRawData(kPixels.data(), 3, 2, 2));
    EXPECT_FALSE(missing.saveToFile(folder.file("never.png")));
}

}  // namespace

namespace {

// A runner without art: a picture no folder holds stands in as a flat opaque square, for files and textures.
TEST(StandInImageTest, MissingPicturesStandInOnlyWhileSwitchedOn) {
    eng::clearLog();
    const std::string missing = "ui_public/not_shipped.png";
    Image plain;
    EXPECT_FALSE(plain.initWithImageFile(missing));
    // This failure must not be remembered under the name, because the same path has to give a
    // texture once the switch is on.
    EXPECT_EQ(eng::Director::getInstance()->getTextureCache()->addImage(missing), nullptr);

    Image::setStandInForMissing(true);
    Image standIn;
    ASSERT_TRUE(standIn.initWithImageFile(missing));
    EXPECT_EQ(standIn.getWidth(), Image::kStandInSide);
    EXPECT_EQ(standIn.getHeight(), Image::kStandInSide);
    EXPECT_EQ(standIn.pixelAt(10, 10).a, 255);
    eng::Texture2D* texture = eng::Director::getInstance()->getTextureCache()->addImage(missing);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), Image::kStandInSide);
    EXPECT_EQ(eng::Director::getInstance()->getTextureCache()->addImage(missing), texture) << "cached by its name";
    // Painted when first read, with the picture's own bytes; a direct load stands in the same way.
    EXPECT_TRUE(texture->hasPixels());
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    const std::vector<uint8_t> bytes(standIn.getData(), standIn.getData() + standIn.getDataLen());
    // The two can match although the texture is premultiplied, since multiplying by an alpha of
    // 255 changes nothing.
    EXPECT_EQ(texture->getPixels(), bytes);
    eng::RefPtr<eng::Texture2D> direct(eng::Texture2D::createWithFile(missing));
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->pixelSource().width, Image::kStandInSide);
    EXPECT_EQ(std::vector<uint8_t>(direct->pixelSource().rgba, direct->pixelSource().rgba + bytes.size()), bytes);
    EXPECT_FALSE(eng::FileUtils::getInstance()->isFileExist(missing)) << "the file is still missing";
    int lines = 0;
    // Each comparison adds 0 or 1. The image, the cache and the direct load all ask for the same
    // path, yet only one line may appear.
    for (const std::string& line : eng::logLines()) lines += line.find(missing + " is not shipped") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one log line per path";

    Image::setStandInForMissing(false);
    Image again;
    EXPECT_FALSE(again.initWithImageFile(missing));
    eng::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

}  // namespace
