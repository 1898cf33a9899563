/*
 * Shows the photo popup on the fixture's scene and checks how it fits the picture into its frame,
 * how it closes and when it lets go of the two images handed to it. The images are watched from
 * outside through their reference counts, so an image kept too long or dropped too early shows up
 * without looking into the popup. Closing runs an animation and posts close_airport_photo, which
 * the fixture counts. Tests that take a shown popup off the stage drain the pool before asking
 * whether an image is still held, since a release may wait there.
 */
#include <gtest/gtest.h>

#include "JournalFixture.h"
#include "Journal/PhotoPreviewLayer.h"
#include "eng/NotificationCenter.h"
#include "eng/ParticleSystem.h"
#include "eng/Sprite.h"
#include "eng/ui/Text.h"
#include "support/StageQueries.h"

namespace {

// A picture of the size, with one extra reference kept by the test to watch the popup's.
struct WatchedImage {
    // A new image carries the reference of its creation, which the show function takes over; the
    // retain adds the test's own. The count is therefore above 1 until the popup lets go, and the
    // destructor gives back just the test's share.
    WatchedImage(int width, int height) {
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 200);
        image = new eng::Image();
        image->initWithRawData(pixels.data(), pixels.size(), width, height);
        image->retain();
    }
    ~WatchedImage() { image->release(); }
    // Whether anyone but the test still holds it.
    bool held() const { return image->getReferenceCount() > 1; }
    eng::Image* image;
};

class PhotoPreviewLayerTest : public journaltest::JournalTest {
protected:
    void SetUp() override {
        JournalTest::SetUp();
        addImage("content/public/photos_clip.png", 64, 64);
        eng::NotificationCenter::getInstance()->addObserver(this, [this](eng::Ref*) { ++closedPosts; },
                                                            "close_airport_photo");
    }
    void TearDown() override {
        // The observer's callback captures this fixture and the center is a singleton, so the
        // observer must be gone before the fixture is.
        eng::NotificationCenter::getInstance()->removeAllObservers(this);
        JournalTest::TearDown();
    }
    eng::Node* node(PhotoPreviewLayer* layer, const std::string& name) const {
        return layer->getRootNode()->findByName(name);
    }
    int closedPosts = 0;
};

TEST_F(PhotoPreviewLayerTest, ThePhotoCoversItsClippedFrame) {
    struct Case { int width, height; float scale; };
    // The scales match a 320 by 400 frame filled by the larger of the two ratios, so no edge stays
    // bare: 640x960 gives max(0.5, 0.417) = 0.5, and 320x200 gives max(1, 2) = 2.
    const Case kCases[] = {{640, 960, 0.5f}, {320, 200, 2.0f}, {160, 800, 2.0f}};
    for (const auto& c : kCases) {
        WatchedImage photo(c.width, c.height), stamped(c.width, c.height);
        PhotoPreviewLayer* layer = PhotoPreviewLayer::showPhotoPreviewLayer(scene(), photo.image, stamped.image);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getLocalZOrder(), 100);
        // The picture, alone in its clip.
        auto* clip = testsupport::findOnStage<eng::ClippingNode>(node(layer, "photos"));
        ASSERT_NE(clip, nullptr);
        ASSERT_EQ(clip->getChildrenCount(), 1u);
        auto* picture = dynamic_cast<eng::Sprite*>(clip->getChildren().at(0));
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->getScaleX(), c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.1f);
        EXPECT_NE(clip->getStencil(), nullptr);
        EXPECT_EQ(clip->getParent(), node(layer, "photos"));
        EXPECT_EQ(clip->getPosition(), eng::Vec2(160, 200));
        EXPECT_FALSE(node(layer, "photos_logo")->isVisible());
        EXPECT_FALSE(node(layer, "share_award")->isVisible());
        EXPECT_EQ(dynamic_cast<eng::ui::Text*>(node(layer, "quantity"))->getString(), "20");
        layer->removeFromParent();
        eng::drainPool();
        EXPECT_FALSE(photo.held());
        EXPECT_FALSE(stamped.held());
    }
}

TEST_F(PhotoPreviewLayerTest, TheBackgroundClosesOnceAndFreesBothImages) {
    WatchedImage photo(64, 64), stamped(64, 64);
    PhotoPreviewLayer* layer = PhotoPreviewLayer::showPhotoPreviewLayer(scene(), photo.image, stamped.image);
    ASSERT_NE(layer, nullptr);
    tick();
    effects();
    ASSERT_TRUE(tap("bg"));
    // This tap and the next fall into the closing animation: they reach their buttons but must add
    // no sound and no second post.
    ASSERT_TRUE(tap("bg"));
    ASSERT_TRUE(tap("btn_save"));
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/ui/close.mp3"});
    EXPECT_EQ(closedPosts, 1);
    EXPECT_TRUE(photo.held());
    runFor(1.0);
    eng::drainPool();
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_FALSE(photo.held());
    EXPECT_FALSE(stamped.held());
}

TEST_F(PhotoPreviewLayerTest, APopupThatCannotBeBuiltStillFreesItsImages) {
    WatchedImage photo(64, 64), stamped(64, 64);
    // Without search paths the popup's files cannot be found, so the show function itself has to
    // give back both references.
    eng::FileUtils::getInstance()->setSearchPaths({});
    EXPECT_EQ(PhotoPreviewLayer::showPhotoPreviewLayer(scene(), photo.image, stamped.image), nullptr);
    EXPECT_FALSE(photo.held());
    EXPECT_FALSE(stamped.held());
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

}  // namespace
