#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "eng/Director.h"
#include "eng/GLProgram.h"
#include "eng/Layer.h"
#include "eng/ProgressTimer.h"
#include "eng/RenderTexture.h"
#include "eng/Scale9Sprite.h"
#include "eng/spine/SkeletonAnimation.h"
#include "support/PixelFixtures.h"

namespace {

using eng::Color4B;
using eng::RefPtr;

class RenderTextureTest : public GraphicsTest {};

eng::Sprite* solidSprite(Color4B c, int w, int h) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    auto* texture = new eng::Texture2D();
    EXPECT_TRUE(texture->initWithData(pixels.data(), pixels.size(), eng::PixelFormat::RGBA8888, w, h,
                                      eng::Size(static_cast<float>(w), static_cast<float>(h))));
    eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
    texture->release();
    return sprite;
}

TEST_F(RenderTextureTest, OverlappingSpritesAndAColourLayerGiveExactPixels) {
    eng::RenderTexture* rt = eng::RenderTexture::create(4, 4, eng::PixelFormat::RGBA8888);
    ASSERT_NE(rt, nullptr);
    auto* layer = eng::LayerColor::create(Color4B(0, 0, 255, 255), 4, 2);
    eng::Sprite* red = solidSprite({255, 0, 0, 255}, 2, 2);
    red->setPosition(1, 1);
    red->setOpacity(128);
    eng::Sprite* green = solidSprite({0, 255, 0, 255}, 1, 1);
    green->setScale(2);
    green->setPosition(2, 2);
    eng::Sprite* hidden = solidSprite({255, 255, 255, 255}, 4, 4);
    hidden->setPosition(2, 2);
    hidden->setVisible(false);

    rt->beginWithClear(0, 0, 0, 0);
    layer->visit();
    red->visit();
    green->visit();
    hidden->visit();
    rt->end();

    const Color4B o{0, 0, 0, 0}, g{0, 255, 0, 255}, b{0, 0, 255, 255}, rb{128, 0, 127, 255};
    const Color4B kRowsTopFirst[4][4] = {{o, o, o, o}, {o, g, g, o}, {rb, g, g, b}, {rb, rb, b, b}};
    RefPtr<eng::Image> image = rt->newImage();
    image->release();
    ASSERT_EQ(image->getWidth(), 4);
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(image->pixelAt(x, row), kRowsTopFirst[row][x]) << x << "," << row;
    // The sprite shows the same pixels, flipped back by its y flip.
    EXPECT_TRUE(rt->getSprite()->isFlippedY());
    EXPECT_EQ(rt->getTexture()->getPixels(), std::vector<uint8_t>(image->getData(), image->getData() + 64));
    ASSERT_EQ(rt->getCommands().size(), 3u);
    EXPECT_EQ(rt->getCommands()[0].kind, "colour layer");
    EXPECT_EQ(rt->getCommands()[2].result, "composited");
    EXPECT_EQ(rt->getCommands()[2].quad[2], eng::Vec2(3, 3));
    // The record is of the last drawing only, so a canvas drawn into all session long does not grow.
    rt->begin();
    green->visit();
    rt->end();
    ASSERT_EQ(rt->getCommands().size(), 1u);
    EXPECT_EQ(rt->getCommands()[0].quad[2], eng::Vec2(3, 3));

    EXPECT_EQ(eng::RenderTexture::create(0, 4), nullptr);
    EXPECT_EQ(eng::RenderTexture::create(4, -1), nullptr);
}

TEST_F(RenderTextureTest, BarTimersClipAndCustomProgramsGoThroughTheirHook) {
  // A hook met while compositing off the thread draws in the frame, after what came before it.
  for (bool offThread : {false, true}) {
    SCOPED_TRACE(offThread ? "off thread" : "in frame");
    eng::RenderTexture* rt = eng::RenderTexture::create(4, 1);
    rt->setCompositeOffThread(offThread);
    auto* bar = eng::ProgressTimer::create(solidSprite({255, 255, 255, 255}, 4, 1));
    bar->setType(eng::ProgressTimer::Type::BAR);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(2, 0.5f);
    auto* paint = eng::Node::create();
    paint->setContentSize({4, 1});
    auto* program = eng::GLProgram::createWithByteArrays("void main(){}", "void main(){}");
    eng::GLProgramCache::getInstance()->addGLProgram(program, "test_paint");
    EXPECT_EQ(paint->getGLProgramState(), nullptr);
    paint->setGLProgram(program);
    paint->getGLProgramState()->setUniformFloat("u_alpha", 0.5f);

    rt->begin();
    bar->visit();
    paint->visit();  // no hook yet: recorded only
    eng::registerFragmentHook("test_paint", [](eng::Node*, eng::Canvas& canvas, const eng::AffineTransform& t) {
        canvas.fillRect(t, {1, 1}, {0, 0, 1, 1}, eng::BlendFunc::DISABLE);
    });
    paint->visit();
    rt->end();
    eng::unregisterFragmentHook("test_paint");

    EXPECT_EQ(rt->getCanvas().pixelAt(0, 0), Color4B(0, 0, 255, 255));   // the hook's pixel
    EXPECT_EQ(rt->getCanvas().pixelAt(1, 0), Color4B(255, 255, 255, 255));
    EXPECT_EQ(rt->getCanvas().pixelAt(2, 0), Color4B(0, 0, 0, 0));
    const auto& cmds = rt->getCommands();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[1].result, "recorded");
    EXPECT_EQ(cmds[1].programKey, "test_paint");
    EXPECT_EQ(cmds[1].uniforms, "u_alpha=0.5");
    EXPECT_EQ(cmds[2].result, "hook");
    EXPECT_FALSE(rt->isCompositing());
  }
}

TEST_F(RenderTextureTest, SkeletonRegionsCompositeFromTheirPage) {
    eng::SkeletonAnimation* cat =
        eng::SkeletonAnimation::createWithJsonFile("animations/cat/skeleton.json", "animations/cat/skeleton.atlas");
    ASSERT_NE(cat, nullptr);
    for (auto& slot : cat->getSkeleton()->getSlots()) slot.color.a = slot.data->name == "shadow" ? 1.0f : 0.0f;
    // The shadow is 150x20 around (0, 434); put it on a 200x40 canvas.
    cat->setPosition(100, -420);
    eng::RenderTexture* rt = eng::RenderTexture::create(200, 40);
    rt->begin();
    cat->visit();
    rt->end();
    ASSERT_EQ(rt->getCommands().size(), 1u);
    EXPECT_EQ(rt->getCommands()[0].result, "composited");
    Color4B inside = rt->getCanvas().pixelAt(100, 14);
    EXPECT_EQ(inside.a, 255);
    EXPECT_EQ(rt->getCanvas().pixelAt(10, 14), Color4B(0, 0, 0, 0));
    EXPECT_EQ(rt->getCanvas().pixelAt(100, 30), Color4B(0, 0, 0, 0));
    // Same colour as the shadow's region on the page.
    auto* region = cat->getSkeletonData()->atlas->findRegion("shadow");
    auto* page = static_cast<eng::Texture2D*>(region->page->rendererObject.get());
    const uint8_t* texel = &page->getPixels()[(region->y * page->getPixelsWide() + region->x) * 4];
    EXPECT_EQ(inside, Color4B(texel[0], texel[1], texel[2], texel[3]));
}

// A fixed scene through every compositing path: turned, scaled, mirrored and tinted sprites over soft and
// fully transparent rows, each blend the game uses, a stretched nine-slice and a colour layer. The checksum
// pins the exact pixels, so faster compositing must give the same bytes.
TEST_F(RenderTextureTest, AFixedSceneCompositesToTheSameBytes) {
    std::string png;
    const std::vector<uint8_t> ninePixels = testsupport::patternPixels(24, 24, 9);
    ASSERT_TRUE(eng::Image::encodePng(ninePixels.data(), 24, 24, false, png));
    eng::FileUtils::getInstance()->addOverlayFile("nine.png", png);

    RefPtr<eng::RenderTexture> rt(eng::RenderTexture::create(97, 61));
    RefPtr<eng::Node> root(eng::Node::create());
    auto* layer = eng::LayerColor::create(Color4B(30, 90, 200, 160), 97, 20);
    root->addChild(layer);
    eng::Texture2D* pattern = testsupport::patternTexture(40, 30, 7);
    struct Place { float x, y, rotation, scale; bool flip; uint8_t opacity; eng::BlendFunc blend; };
    const Place kPlaces[] = {
        {30, 30, 30, 1.3f, false, 255, eng::BlendFunc::ALPHA_PREMULTIPLIED},
        {70, 20, 0, 1.0f, true, 180, eng::BlendFunc::ALPHA_PREMULTIPLIED},
        {50, 45, -12, 0.7f, false, 255, eng::BlendFunc::ADDITIVE},
        {15, 10, 90, 1.0f, false, 255, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED},
        {85, 50, 0, 0.5f, false, 255, eng::BlendFunc::DISABLE},
        {60.5f, 33.25f, 0, 1.0f, false, 255, eng::BlendFunc::ALPHA_PREMULTIPLIED},
    };
    for (const auto& p : kPlaces) {
        eng::Sprite* s = eng::Sprite::createWithTexture(pattern);
        s->setPosition(p.x, p.y);
        s->setRotation(p.rotation);
        s->setScale(p.scale);
        s->setFlippedX(p.flip);
        s->setOpacity(p.opacity);
        s->setColor(eng::Color3B(255, 200, 230));
        s->setBlendFunc(p.blend);
        root->addChild(s);
    }
    eng::Scale9Sprite* nine = eng::Scale9Sprite::create(eng::Rect(8, 8, 8, 8), "nine.png");
    ASSERT_NE(nine, nullptr);
    nine->setContentSize(eng::Size(70, 25));
    nine->setPosition(48, 16);
    root->addChild(nine);

    rt->beginWithClear(0.1f, 0.2f, 0.3f, 0.5f);
    root->visit();
    rt->end();
    constexpr uint64_t kSceneBytes = 17067920244897650915ull;
    EXPECT_EQ(testsupport::fnv1a(rt->getCanvas().pixels()), kSceneBytes);
    EXPECT_EQ(rt->getTexture()->getPixels(), rt->getCanvas().pixels());

    // Off the thread: the same bytes, in the texture from the frame that delivers them, and the picture
    // handed to each that waits.
    const std::vector<eng::Renderer::Command> inFrame = rt->getCommands();
    rt->setCompositeOffThread(true);
    rt->beginWithClear(0, 0, 0, 0);
    rt->end();
    EXPECT_TRUE(rt->isCompositing());
    EXPECT_EQ(testsupport::fnv1a(rt->getTexture()->getPixels()), kSceneBytes) << "the texture waits for the delivery";
    eng::RenderTexture::finishComposites();
    EXPECT_EQ(rt->getTexture()->getPixels(), std::vector<uint8_t>(rt->getTexture()->getPixels().size(), 0));
    std::vector<uint64_t> pictures;
    auto keep = [&](eng::Image* picture) {
        pictures.push_back(testsupport::fnv1a(std::vector<uint8_t>(picture->getData(), picture->getData() + picture->getDataLen())));
        picture->release();
    };
    rt->beginWithClear(0.1f, 0.2f, 0.3f, 0.5f);
    root->visit();
    rt->end();
    ASSERT_TRUE(rt->isCompositing());
    rt->whenComposited(keep);
    rt->whenComposited(keep);
    EXPECT_TRUE(pictures.empty());
    ASSERT_EQ(rt->getCommands().size(), inFrame.size());
    for (size_t i = 0; i < inFrame.size(); ++i) EXPECT_EQ(rt->getCommands()[i].result, inFrame[i].result) << i;
    eng::RenderTexture::finishComposites();
    EXPECT_FALSE(rt->isCompositing());
    EXPECT_EQ(pictures, (std::vector<uint64_t>{kSceneBytes, kSceneBytes}));
    EXPECT_EQ(testsupport::fnv1a(rt->getTexture()->getPixels()), kSceneBytes);
    // With nothing in flight the picture comes at once; a frame delivers what the worker finished.
    rt->whenComposited(keep);
    EXPECT_EQ(pictures.size(), 3u);
    rt->beginWithClear(0, 0, 0, 0);
    root->visit();
    rt->end();
    // Waited for, it is not delivered until the next frame starts, and then on that very frame.
    eng::RenderTexture::waitComposites();
    EXPECT_TRUE(rt->isCompositing());
    EXPECT_EQ(pictures.size(), 3u);
    eng::Director::getInstance()->tick(1.0f / 60);
    EXPECT_FALSE(rt->isCompositing());
    // Asked for after its delivery, the picture is still the drawing's, and never one of an older drawing.
    rt->whenComposited(keep);
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(testsupport::fnv1a(rt->getCanvas().pixels()), pictures.back());
    rt->beginWithClear(0, 0, 0, 0);
    root->visit();
    rt->end();
    eng::RenderTexture::finishComposites();
    rt->setCompositeOffThread(false);
    rt->beginWithClear(1, 1, 1, 1);
    rt->end();
    rt->whenComposited(keep);
    EXPECT_EQ(pictures.back(), testsupport::fnv1a(std::vector<uint8_t>(rt->getCanvas().pixels().size(), 255)));
}

// A canvas composited off the thread samples another's texture: that texture's next drawing waits for it,
// so the picture holds what the texture showed when it was drawn.
TEST_F(RenderTextureTest, ATextureSampledOffTheThreadChangesOnlyOnceItsReaderIsDone) {
    RefPtr<eng::RenderTexture> source(eng::RenderTexture::create(8, 8));
    source->beginWithClear(1, 0, 0, 1);
    source->end();
    eng::Sprite* shown = eng::Sprite::createWithTexture(source->getTexture());
    shown->setPosition(4, 4);
    RefPtr<eng::RenderTexture> reader(eng::RenderTexture::create(8, 8));
    reader->setCompositeOffThread(true);
    reader->begin();
    shown->visit();
    reader->end();
    source->beginWithClear(0, 0, 1, 1);
    source->end();
    EXPECT_FALSE(reader->isCompositing()) << "the source's drawing waited for its reader";
    EXPECT_EQ(reader->getCanvas().pixelAt(4, 4), Color4B(255, 0, 0, 255));
    EXPECT_EQ(source->getCanvas().pixelAt(4, 4), Color4B(0, 0, 255, 255));
}

}  // namespace
