// The tutorial overlay over a 1,000-node house: one whole frame on a drag step with the arrow
// animating and a finger on the target, and the walk of a three-name target path.
#include <benchmark/benchmark.h>

#include <string>

#include "BroloFramework/ScreenGlobals.h"
#include "Journal/GuidanceController.h"
#include "Journal/GuidanceLayer.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/FileUtils.h"
#include "eng/Scene.h"
#include "eng/TouchInput.h"
#include "support/TestProcess.h"

namespace {

// Both benchmarks build the same scene through buildHouse, which also starts the guidance from an
// in-memory table, and both reset the process when done. The first holds a finger down and times a
// touch move plus a director tick; the second times only the path lookup. Set-up stays outside the
// timed loops.
const char* const kTable = "configs/bench_guidance.csv";
long dragMoves = 0;

// The rect's origin is relative to the parent, so offsets add up down the tree.
eng::Node* addNode(eng::Node* parent, const std::string& name, const eng::Rect& rect) {
    eng::Node* node = eng::Node::create();
    node->setName(name);
    node->setContentSize(rect.size);
    node->setPosition(rect.origin);
    parent->addChild(node);
    return node;
}

// Ten rooms of a hundred nodes; the food sits deep in the last room, as a shelf item would.
void buildHouse() {
    testsupport::resetProcess();
    broloFramework::SCREEN_SIZE = eng::Size(720, 1280);
    eng::FileUtils::getInstance()->addSearchPath("res-normal/csb");
    // This must be in place before startGuidance asks for the same path, and the target's names
    // must match the nodes built below.
    eng::FileUtils::getInstance()->addOverlayFile(
        kTable,
        "steps,guidance_event,target_node_name,end_node_name,need_move_stencil,delay_time,desc_id,desc_layout,show_ani\r\n"
        "1,move,room_9/shelf/food,cat,1,0,9105004,\"C,T\",1\r\n");
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    director->tick();
    for (int r = 0; r < 10; ++r) {
        eng::Node* room = addNode(scene, "room_" + std::to_string(r), eng::Rect(0, 0, 720, 1280));
        eng::Node* shelf = addNode(room, "shelf", eng::Rect(0, 100, 720, 200));
        // Odd numbers go to the shelf (48) and even ones to the room (49); with the room and shelf
        // themselves that makes 99, and the food is the last room's hundredth.
        for (int i = 0; i < 97; ++i) addNode(i % 2 ? shelf : room, "item_" + std::to_string(i), eng::Rect(i, i, 20, 20));
        if (r == 9) addNode(shelf, "food", eng::Rect(500, 50, 100, 100));
    }
    addNode(scene, "cat", eng::Rect(100, 600, 200, 200));
    // The game's own drag takes the touch the overlay lets through.
    auto* drag = eng::EventListenerTouchOneByOne::create();
    drag->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    drag->onTouchMoved = [](eng::Touch*, eng::Event*) { ++dragMoves; };
    // The food has to be in the scene by now, since the listener is bound to the node found by
    // name.
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(drag, scene->findByName("food"));
    GuidanceController::getInstance()->startGuidance(kTable);
    director->runFor(0.1);
}

void BM_GuidedDragFrame(benchmark::State& state) {
    buildHouse();
    eng::Director* director = eng::Director::getInstance();
    // The food starts at 0 + 0 + 500 across and 0 + 100 + 50 up and is 100 wide and high, so (550,
    // 200) is its middle.
    eng::input::touchBegin(1, 550, 200);
    float x = 550;
    for (auto _ : state) {
        // Climbs a point a frame from 551 to 601, then starts again at 500, so the finger keeps
        // sweeping the food's width.
        x = x > 600 ? 500 : x + 1;
        eng::input::touchMove(1, x, 200);
        director->tick();
    }
    eng::input::touchEnd(1, x, 200);
    director->tick();
    GuidanceLayer* overlay = GuidanceController::getInstance()->getGuidanceLayer();
    // Read before the reset below; 0 means the overlay or its target was gone by the end.
    state.counters["on_target"] = overlay && overlay->getTargetNode() ? 1 : 0;
    state.counters["moves_through"] = static_cast<double>(dragMoves);
    testsupport::resetProcess();
}
BENCHMARK(BM_GuidedDragFrame)->Unit(benchmark::kMicrosecond);

void BM_TargetWalk(benchmark::State& state) {
    buildHouse();
    // The same target as in the table, already split at its slashes.
    const std::vector<std::string> path = {"room_9", "shelf", "food"};
    for (auto _ : state) benchmark::DoNotOptimize(GuidanceLayer::findPath(path));
    testsupport::resetProcess();
}
BENCHMARK(BM_TargetWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
