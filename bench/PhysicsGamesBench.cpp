// The two physics mini-games' frames at their busiest: the fruit game with five items and their halves
// in the air (15 sensor bodies) and the trail, against the bare Box2D step of the same bodies; the cake
// tower with falling pieces and three clouds; and one cake drop (decode, cut, one stencil render).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "BroloFramework/Localization.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Scene/miniGame/CakeTower/CakeNode.h"
#include "Scene/miniGame/CakeTower/CakeTowerGameScene.h"
#include "Scene/miniGame/FruitGame/FruitGameScene.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Scene.h"
#include "eng/TouchInput.h"
#include "support/EngineFixture.h"
#include "support/TestProcess.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// Bodies are put back where they started this often, before they fall out of the world.
constexpr int kFramesInFlight = 40;

void addPicture(const std::string& path, int width, int height) {
    const std::vector<unsigned char> pixels(static_cast<size_t>(width * height) * 4, 255);
    std::string png;
    if (eng::Image::encodePng(pixels.data(), width, height, false, png))
        eng::FileUtils::getInstance()->addOverlayFile(path, png);
}

// A 640 x 960 scene over the shipped layouts, with pictures for what the game draws from files.
// Without `standIns`, the pictures the assets lack are searched for each time they are asked.
template <class Game>
Game* pushGame(bool standIns = false) {
    testsupport::resetProcess();
    eng::Image::setStandInForMissing(standIns);
    testsupport::setUpView({640, 960}, {640, 960});
    broloFramework::SCREEN_SIZE = eng::Size(640, 960);
    broloFramework::Localization::getInstance();
    auto* files = eng::FileUtils::getInstance();
    files->addSearchPath("res-normal/csb");
    files->addSearchPath("res-normal");
    addPicture("res-normal/content/miniGame/fruitGame/fruit.png", 612, 510);
    addPicture("res-normal/content/miniGame/cakeTower/yun.png", 120, 60);
    addPicture(std::string("res-normal/") + CakeNode::kStencilImage, 476, 209);
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(Game::createScene());
    director->tick();
    director->tick();
    for (eng::Node* child : director->getRunningScene()->getChildren())
        if (auto* game = dynamic_cast<Game*>(child)) return game;
    return nullptr;
}

struct Start {
    b2Body* body;
    b2Vec2 position, velocity;
};

// The bodies overlapping in the middle of the screen, drifting apart; the same for every benchmark, so
// each frame pays for the same sensor pairs.
std::vector<Start> gather(const std::vector<b2Body*>& bodies) {
    std::vector<Start> starts;
    for (size_t i = 0; i < bodies.size(); ++i) {
        const float n = static_cast<float>(i);
        starts.push_back({bodies[i], b2Vec2(8 + 0.2f * n, 15), b2Vec2(static_cast<float>(i % 5) - 2, 10)});
    }
    return starts;
}

void putBack(const std::vector<Start>& starts) {
    for (const Start& s : starts) {
        s.body->SetTransform(s.position, 0);
        s.body->SetLinearVelocity(s.velocity);
    }
}

// Five fruits rising, five more sliced into halves, the finger down with its trail.
FruitGameScene* fullFruitGame(std::vector<Start>& starts, bool standIns = false) {
    FruitGameScene* game = pushGame<FruitGameScene>(standIns);
    eng::Director::getInstance()->runFor(4.2);
    game->unscheduleUpdate();
    for (int i = 0; i < FruitGameScene::kMostInWave; ++i) game->unschedule("createSchedule_" + std::to_string(i));
    for (int i = 0; i < 10; ++i) game->throwItem("apple");
    for (int i = 0; i < 5; ++i) game->doSliceAction(game->getFruitBodies().back(), 0.5f);
    std::vector<b2Body*> bodies = game->getFruitBodies();
    bodies.insert(bodies.end(), game->getFragmentBodies().begin(), game->getFragmentBodies().end());
    starts = gather(bodies);
    putBack(starts);
    eng::input::touchBegin(0, 320, 300);
    eng::Director::getInstance()->tick();
    return game;
}

// Argument 0: pictures the assets lack are searched for; 1: the runner's stand-ins.
void BM_FruitFullFrame(benchmark::State& state) {
    std::vector<Start> starts;
    FruitGameScene* game = fullFruitGame(starts, state.range(0) == 1);
    game->scheduleUpdate();
    eng::Director* director = eng::Director::getInstance();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % kFramesInFlight == 0) putBack(starts);
        director->tick(kFrame);
    }
    state.counters["bodies"] = game->getWorld().bodyCount();
    eng::input::touchEnd(0, 320, 300);
    eng::Image::setStandInForMissing(false);
    testsupport::endScenes();
}
BENCHMARK(BM_FruitFullFrame)->ArgName("standIns")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FruitUpdate(benchmark::State& state) {
    std::vector<Start> starts;
    FruitGameScene* game = fullFruitGame(starts);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % kFramesInFlight == 0) putBack(starts);
        game->update(kFrame);
    }
    state.counters["bodies"] = game->getWorld().bodyCount();
    eng::input::touchEnd(0, 320, 300);
    testsupport::endScenes();
}
BENCHMARK(BM_FruitUpdate)->Unit(benchmark::kMicrosecond);

// The same 15 overlapping sensors in a world of their own: what Box2D alone costs.
void BM_BareWorldStep(benchmark::State& state) {
    SpriteWorld world;
    std::vector<b2Body*> bodies;
    for (int i = 0; i < 15; ++i) bodies.push_back(world.addBody(nullptr, b2Vec2(0, 0)));
    const std::vector<Start> starts = gather(bodies);
    putBack(starts);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % kFramesInFlight == 0) putBack(starts);
        world.step(kFrame);
    }
}
BENCHMARK(BM_BareWorldStep)->Unit(benchmark::kMicrosecond);

// Three drops, two of them off, leave their pieces falling under three clouds.
// Stand-ins as above.
void BM_CakeFrame(benchmark::State& state) {
    CakeTowerGameScene* game = pushGame<CakeTowerGameScene>(state.range(0) == 1);
    eng::Director* director = eng::Director::getInstance();
    for (float shift : {60.0f, -40.0f, 30.0f}) {
        CakeNode* moving = game->getMovingCake();
        moving->stopAllActions();
        const eng::Rect top = game->getTopCake()->getBoundingBox();
        moving->setPosition(top.getMinX() + shift + moving->getContentSize().width / 2, moving->getPositionY());
        game->doSliceAction();
        director->tick();
    }
    director->tick();
    const std::vector<Start> starts = gather(game->getFallingBodies());
    putBack(starts);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % kFramesInFlight == 0) putBack(starts);
        director->tick(kFrame);
    }
    state.counters["pieces"] = static_cast<double>(game->getFallingBodies().size());
    state.counters["clouds"] = static_cast<double>(game->getClouds().size());
    eng::Image::setStandInForMissing(false);
    testsupport::endScenes();
}
BENCHMARK(BM_CakeFrame)->ArgName("standIns")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CakeDrop(benchmark::State& state) {
    CakeTowerGameScene* game = pushGame<CakeTowerGameScene>();
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        CakeNode* moving = game->getMovingCake();
        moving->stopAllActions();
        const eng::Rect top = game->getTopCake()->getBoundingBox();
        moving->setPosition(top.getMinX() + 1 + moving->getContentSize().width / 2, moving->getPositionY());
        state.ResumeTiming();
        game->doSliceAction();
        state.PauseTiming();
        director->tick();
        state.ResumeTiming();
    }
    testsupport::endScenes();
}
BENCHMARK(BM_CakeDrop)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
