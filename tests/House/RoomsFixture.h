#pragma once
// The house opened in one of its rooms, with stand-in pictures so that bones, tools and the cat have
// areas and pixels, and small helpers to touch what the rooms show.
#include <string>

#include "HouseFixture.h"
#include "House/GameBaseLayer.h"
#include "eng/Touch.h"
#include "eng/spine/SkeletonAnimation.h"
#include "support/StageQueries.h"

namespace housetest {

class RoomsTest : public HouseTest {
protected:
    RoomsTest() { options.standIns = true; }

    template <class Room>
    Room* enter(broloFramework::SceneType room) {
        if (!house) {
            openHouse(room == broloFramework::SceneType_LivingRoom ? broloFramework::SceneType_DiningRoom
                                                                   : broloFramework::SceneType_LivingRoom);
            house->removeRequirementDialog();
        }
        house->changePlace(room);
        tick();
        return testsupport::findOnStage<Room>(house.get());
    }

    // The middle of a node where a finger sees it, through the camera that draws it.
    static eng::Vec2 onScreen(eng::Node* node) {
        const eng::Size& size = node->getContentSize();
        const eng::Vec2 world = node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
        const eng::Camera* camera = eng::findCameraForNode(node);
        return camera ? camera->project(world) : world;
    }
    static void tapAt(eng::Vec2 point) {
        eng::input::tap(point);
        tick();
    }
    // A finger that lands on `from` and moves by `step` `moves` times, a move a frame, then lifts.
    static void stroke(eng::Vec2 from, eng::Vec2 step, int moves) {
        eng::input::touchBegin(0, from.x, from.y);
        for (int i = 0; i < moves; ++i) {
            tick();
            from += step;
            eng::input::touchMove(0, from.x, from.y);
        }
        eng::input::touchEnd(0, from.x, from.y);
        tick();
    }

    std::string playing() const {
        const auto& tracks = cat()->getRoleSpine()->getState()->getTracks();
        return tracks.empty() ? ""
                              : std::to_string(tracks.begin()->first) + " " + tracks.begin()->second->animation->name;
    }
    // Counted over every effect since the calls were last cleared.
    static int effectCount(const std::string& file) {
        int count = 0;
        for (const std::string& call : testsupport::playedEffects())
            if (call.find(file) != std::string::npos) ++count;
        return count;
    }
};

}  // namespace housetest
