// What the house shows an observer: the room, the camera, the cat's request and the cat itself.
#include "House/GameViewController.h"

#include "Role/Role.h"
#include "eng/spine/SkeletonAnimation.h"

namespace {

// The cat where it stands, what it faces and the last track its skeleton plays.
void reportCat(const Role& cat, StateSink& sink) {
    std::string track = "-", animation = "-";
    const eng::SkeletonAnimation* spine = cat.getRoleSpine();
    if (spine && spine->getState()) {
        for (const auto& [index, entry] : spine->getState()->getTracks()) {
            if (!entry || !entry->animation) continue;
            track = std::to_string(index);
            animation = entry->animation->name;
        }
    }
    sink.field("cat_x", state::number(cat.getPositionX()));
    sink.field("cat_y", state::number(cat.getPositionY()));
    sink.field("facing", std::to_string(static_cast<int>(cat.getDirection())));
    sink.field("track", track);
    sink.field("animation", animation);
    sink.field("pickup", state::flag(cat.getIsInPickupStatus()));
    sink.field("walking", state::flag(cat.getIsWalking()));
    sink.field("eating", state::flag(cat.getIsEating()));
}

}  // namespace

void GameViewController::reportState(StateSink& sink) const {
    sink.field("room", std::to_string(static_cast<int>(currentSceneType)));
    sink.field("camera_x", state::number(getCameraX()));
    sink.field("request", std::to_string(static_cast<int>(requirementType)));
    if (catRole) reportCat(*catRole, sink);
}
