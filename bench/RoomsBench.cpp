// The rooms on the shipped assets: a bathroom frame with the shower held over a soaped cat, a room
// switch, and the cat's pixel read that the sponge's bubbles rely on.
#include <benchmark/benchmark.h>

#include "GameLaunch.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Component/helper/DragSprite.h"
#include "House/BathRoomLayer.h"
#include "House/GameViewController.h"
#include "Role/Role.h"
#include "Role/RoleAttributeManager.h"
#include "eng/TouchInput.h"
#include "eng/UserDefault.h"
#include "support/StageQueries.h"

namespace {

using benchgame::finish;
using benchgame::frame;

BathRoomLayer* enterBathroom(GameViewController* house) {
    house->changePlace(broloFramework::SceneType_BathRoom);
    frame();
    return testsupport::findOnStage<BathRoomLayer>(house);
}

// The house past the tutorial with its bubble gone; far from a level-up popup, which would take the finger.
GameViewController* startHouse() {
    GameViewController* house = benchgame::startHouse("bench-rooms", [] {
        eng::UserDefault::getInstance()->setIntegerForKey("KEY_CURRENT_LEVEL", 10);
    });
    if (house) house->removeRequirementDialog();
    return house;
}

// The shower held and swung over a cat carrying 100 bubbles beside its stream: each tick walks them all,
// the water's life follows the height, and cleanliness and experience are written.
void BM_BathroomShowerFrame(benchmark::State& state) {
    GameViewController* house = startHouse();
    BathRoomLayer* room = house ? enterBathroom(house) : nullptr;
    if (!room || !room->getShower()) {
        state.SkipWithError("the bathroom did not open");
        return;
    }
    RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    cat->setCleaness(0);
    DragSprite* shower = room->getShower();
    const float beside = shower->getPositionX() + shower->getContentSize().width * 2;
    for (int i = 0; i < 100; ++i) {
        room->createBubbles(eng::Vec2(beside, 300 + i));
        room->canCreateBubbles(0);
    }
    eng::Vec2 finger = shower->convertToWorldSpace(eng::Vec2(shower->getContentSize().width / 2, 10));
    eng::input::touchBegin(0, finger.x, finger.y);
    float step = -4;
    for (auto _ : state) {
        if (cat->getCleaness() >= RoleAttributeManager::kNeedMax) {
            state.PauseTiming();
            cat->setCleaness(0);
            state.ResumeTiming();
        }
        if (finger.y < broloFramework::SCREEN_SIZE.height / 2 + 40 || finger.y > shower->getPositionY() + 60) step = -step;
        finger.y += step;
        eng::input::touchMove(0, finger.x, finger.y);
        frame();
    }
    if (room->getBubbles().size() != 100) state.SkipWithError("the bubbles were washed off");
    eng::input::touchEnd(0, finger.x, finger.y);
    finish();
}
BENCHMARK(BM_BathroomShowerFrame)->Unit(benchmark::kMicrosecond);

// From the dining room to the bedroom and back: room layers, both armatures read anew, the cat's looks, and
// the frame that shows the new room and lets the old one go.
void BM_RoomSwitch(benchmark::State& state) {
    GameViewController* house = startHouse();
    if (!house) {
        state.SkipWithError("the house did not open");
        return;
    }
    bool bedroom = false;
    for (auto _ : state) {
        bedroom = !bedroom;
        house->changePlace(bedroom ? broloFramework::SceneType_BedRoom : broloFramework::SceneType_DiningRoom);
        frame();
    }
    finish();
}
BENCHMARK(BM_RoomSwitch)->Unit(benchmark::kMillisecond);


// The picture of the cat the sponge's bubbles are tested against, read once a visit.
void BM_CatPixelRead(benchmark::State& state) {
    GameViewController* house = startHouse();
    BathRoomLayer* room = house ? enterBathroom(house) : nullptr;
    if (!room) {
        state.SkipWithError("the bathroom did not open");
        return;
    }
    for (auto _ : state) {
        room->readSpritePixels(testsupport::findOnStage<Role>(house));
        // Each read's canvas and draw records go with its frame; without frames they would pile up.
        state.PauseTiming();
        frame();
        state.ResumeTiming();
    }
    if (!room->getCatPixels()) state.SkipWithError("no picture was read");
    finish();
}
BENCHMARK(BM_CatPixelRead)->Unit(benchmark::kMillisecond);

}  // namespace
