// The runner's picture of the screen, on a small fixed scene: a frame twice the design size, a colour
// layer, a turned sprite, a world scrolled by a second camera, an image view by name and a label.
#include <gtest/gtest.h>

#include "Shot.h"
#include "eng/Camera.h"
#include "eng/Director.h"
#include "eng/Image.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/PixelFixtures.h"

namespace {

class ShotTest : public testsupport::EngineTest {};

eng::Color4B pixelAt(const host::Picture& picture, int x, int yFromTop) {
    const uint8_t* p = &picture.rgba[(static_cast<size_t>(yFromTop) * picture.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(ShotTest, ASmallSceneGivesTheSamePicture) {
    testsupport::setUpView({96, 160}, {48, 80});
    eng::Image::setStandInForMissing(true);
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    director->tick();

    scene->addChild(eng::LayerColor::create(eng::Color4B(30, 90, 200, 255), 48, 20));
    eng::Sprite* turned = eng::Sprite::createWithTexture(testsupport::patternTexture(16, 12, 3));
    turned->setPosition(24, 40);
    turned->setRotation(30);
    scene->addChild(turned);
    // A world scrolled 20 to the right: its sprite at world x 30 shows at screen x 10.
    eng::Camera* camera = eng::Camera::createOrthographic(48, 80, 0, 1);
    camera->setCameraFlag(eng::CameraFlag::USER1);
    camera->setPosition(20, 0);
    scene->addChild(camera);
    eng::Node* world = eng::Node::create();
    eng::Sprite* inWorld = eng::Sprite::createWithTexture(testsupport::patternTexture(8, 8, 5));
    inWorld->setPosition(30, 60);
    world->addChild(inWorld);
    scene->addChild(world);
    world->setCameraMask(static_cast<unsigned short>(eng::CameraFlag::USER1), true);
    eng::ui::ImageView* picture = eng::ui::ImageView::create("ui/not_shipped.png");
    ASSERT_NE(picture, nullptr);
    picture->setPosition(eng::Vec2(36, 66));
    picture->ignoreContentAdaptWithSize(false);
    picture->setContentSize(eng::Size(12, 10));
    scene->addChild(picture);
    eng::ui::Text* label = eng::ui::Text::create("hi", "", 10);
    label->setPosition(eng::Vec2(12, 70));
    scene->addChild(label);
    director->tick();

    host::Picture shot;
    ASSERT_TRUE(host::composeScreen(shot));
    ASSERT_EQ(shot.width, 96);
    ASSERT_EQ(shot.height, 160);
    EXPECT_EQ(pixelAt(shot, 4, 150), eng::Color4B(30, 90, 200, 255)) << "the colour layer, bottom left";
    EXPECT_EQ(pixelAt(shot, 90, 4), eng::Color4B(40, 40, 40, 255)) << "the backdrop where nothing is";
    // The image view's middle (36, 66) is frame (72, 28): its stand-in colour, its edge the outline's.
    EXPECT_EQ(pixelAt(shot, 72, 28), eng::Image::standInColour("ui/not_shipped.png"));
    EXPECT_EQ(pixelAt(shot, 72, 160 - 2 * 61 - 1), eng::Image::standInOutlineColour("ui/not_shipped.png"));
    // The scrolled sprite's middle is screen (10, 60), frame (20, 40); nothing at its world place.
    EXPECT_NE(pixelAt(shot, 20, 40), eng::Color4B(40, 40, 40, 255));
    EXPECT_EQ(pixelAt(shot, 60, 40), eng::Color4B(40, 40, 40, 255));
    // The label is a box: outlined, hollow.
    const eng::Size box = label->getContentSize();
    const int left = static_cast<int>(2 * (12 - box.width / 2));
    EXPECT_EQ(pixelAt(shot, left, 20), eng::Color4B(255, 255, 255, 255));
    EXPECT_EQ(pixelAt(shot, 24, 20), eng::Color4B(40, 40, 40, 255));
    EXPECT_EQ(testsupport::fnv1a(shot.rgba), 11737408108911395210ull);

    // The file is a PNG of the same pixels (stored without alpha).
    const std::string file = writablePath() + "/shot.png";
    std::string error;
    ASSERT_TRUE(host::writeShot(file, error)) << error;
    eng::RefPtr<eng::Image> read(new eng::Image());
    read->release();
    ASSERT_TRUE(read->initWithImageFile(file));
    EXPECT_EQ(read->getWidth(), 96);
    EXPECT_EQ(read->getHeight(), 160);
    EXPECT_EQ(read->pixelAt(72, 28), eng::Image::standInColour("ui/not_shipped.png"));
    EXPECT_FALSE(host::writeShot(writablePath() + "/no/such/folder/shot.png", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
