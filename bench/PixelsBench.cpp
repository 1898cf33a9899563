// Software pixels: compositing a full 1080 x 1920 frame into a render texture, a photo capture of a scaled
// cat over white at that size, encoding it as PNG, and one scratch-card brush stroke on a 640 x 960 canvas.
#include <benchmark/benchmark.h>

#include <string>

#include "BroloFramework/Utils/GameUtils.h"
#include "Component/smearnode/SmearNode.h"
#include "eng/Director.h"
#include "eng/Image.h"
#include "eng/Layer.h"
#include "eng/RenderTexture.h"
#include "eng/Scale9Sprite.h"
#include "eng/Scene.h"
#include "eng/spine/SkeletonAnimation.h"
#include "support/EngineFixture.h"
#include "support/PixelFixtures.h"
#include "support/TestProcess.h"

namespace {

// A background, forty 128-pixel sprites (a few turned or scaled) and ten stretched nine-slices.
eng::Node* frameContent() {
    eng::Node* root = eng::Node::create();
    eng::Sprite* background = eng::Sprite::createWithTexture(testsupport::patternTexture(1080, 1920, 1));
    background->setPosition(540, 960);
    root->addChild(background);
    eng::Texture2D* icon = testsupport::patternTexture(128, 128, 2);
    for (int i = 0; i < 40; ++i) {
        eng::Sprite* s = eng::Sprite::createWithTexture(icon);
        s->setPosition(static_cast<float>(80 + (i % 8) * 130), static_cast<float>(200 + (i / 8) * 300));
        if (i % 10 == 3) s->setRotation(25);
        if (i % 10 == 7) s->setScale(1.5f);
        root->addChild(s);
    }
    return root;
}

void BM_CompositeFullFrame(benchmark::State& state) {
    eng::Director::getInstance()->reset();
    eng::RefPtr<eng::RenderTexture> rt(eng::RenderTexture::create(1080, 1920));
    eng::RefPtr<eng::Node> content(frameContent());
    for (auto _ : state) {
        rt->beginWithClear(0, 0, 0, 0);
        content->visit();
        rt->end();
    }
    eng::Director::getInstance()->reset();
}
BENCHMARK(BM_CompositeFullFrame)->Unit(benchmark::kMillisecond);

// The photo the side menu takes: the cat in its setup pose scaled up to fill most of a 1080 x 1920 frame,
// over an opaque white backdrop, through the game's capture helper.
void BM_CaptureScaledCat(benchmark::State& state) {
    testsupport::resetProcess();
    testsupport::setUpView({1080, 1920}, {1080, 1920});
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(eng::Scene::create());
    director->tick();
    eng::RefPtr<eng::SkeletonAnimation> cat(
        eng::SkeletonAnimation::createWithJsonFile("animations/cat/skeleton.json", "animations/cat/skeleton.atlas"));
    if (!cat) {
        state.SkipWithError("the cat skeleton did not load");
        return;
    }
    // The capture centres the holder; the cat's body, above its root, is brought down to the middle.
    constexpr float kScale = 6.5f, kDown = 470;
    eng::RefPtr<eng::Node> holder(eng::Node::create());
    holder->addChild(cat.get());
    cat->setScale(kScale);
    cat->setPosition(0, -kDown * kScale);
    size_t catPixels = 0;
    for (auto _ : state) {
        eng::RefPtr<eng::RenderTexture> capture(
            GameUtils::captureNodeInScreenWithBackgroundColor(holder.get(), eng::Color4B(255, 255, 255, 255)));
        benchmark::DoNotOptimize(capture->getCanvas().pixels().data());
        if (catPixels == 0) {
            const std::vector<uint8_t>& px = capture->getCanvas().pixels();
            for (size_t i = 0; i < px.size(); i += 4) catPixels += (px[i] & px[i + 1] & px[i + 2]) != 255;
        }
        // Each capture and its draw records go with a frame; without frames they would pile up.
        state.PauseTiming();
        capture = nullptr;
        director->tick();
        state.ResumeTiming();
    }
    // The pixels the cat drew over the white.
    state.counters["cat_kpixels"] = static_cast<double>(catPixels) / 1000;
    testsupport::endScenes();
}
BENCHMARK(BM_CaptureScaledCat)->Unit(benchmark::kMillisecond);

void BM_EncodePng(benchmark::State& state) {
    std::vector<uint8_t> px = testsupport::patternPixels(1080, 1920, 3);
    std::string out;
    for (auto _ : state) {
        eng::Image::encodePng(px.data(), 1080, 1920, false, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

void BM_BrushStroke(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    director->tick();
    eng::Sprite* cover = eng::Sprite::createWithTexture(testsupport::patternTexture(640, 960, 4));
    eng::Sprite* brush = eng::Sprite::createWithTexture(testsupport::patternTexture(40, 40, 5));
    SmearNode* node = SmearNode::create(cover, brush);
    node->setPosition(320, 480);
    scene->addChild(node);
    node->setPaintType(state.range(0) ? SmearNode::ERASE : SmearNode::PAINT);
    float x = 20;
    for (auto _ : state) {
        node->draw(eng::Vec2(x, 300), eng::Vec2(x + 40, 300));
        x = x > 560 ? 20 : x + 7;
        // What a stroke leaves for the end of its frame is let go as a frame would.
        state.PauseTiming();
        director->tick();
        state.ResumeTiming();
    }
    director->reset();
}
// 0: painting the cover back in, 1: scratching it off.
BENCHMARK(BM_BrushStroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
