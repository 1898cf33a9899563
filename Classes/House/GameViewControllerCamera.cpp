// The house's camera: its scroll through the wide living room, the fling after a quick drag and the
// cat's walk back to the middle of the screen once the room stops.
#include <algorithm>
#include <cmath>

#include "House/GameViewController.h"

#include "Component/helper/Fling.h"
#include "Role/Role.h"
#include "eng/Actions.h"
#include "eng/Camera.h"
#include "eng/spine/SkeletonAnimation.h"

using broloFramework::SCREEN_SIZE;

namespace {

// At 0.004 seconds a unit the cat covers 250 units a second, so a longer way takes longer.
constexpr float kWalkSecondsPerUnit = 0.004f;

// Keeps x within 0 to 768: -30 becomes 0 and 800 becomes 768.
float clampCamera(float x) { return std::clamp(x, 0.0f, GameViewController::kMaxCameraX); }

}  // namespace

float GameViewController::getCameraX() const { return worldCamera ? worldCamera->getPositionX() : 0; }

void GameViewController::setCameraX(float x) {
    eng::Vec3 position = worldCamera->getPosition3D();
    position.x = clampCamera(x);
    worldCamera->setPosition3D(position);
}

void GameViewController::startInertiaScroll() {
    // A slow release leaves a glide already under way as it is.
    if (fling::start(moveDeltas, moveIntervals, inertiaVelocity, inertiaDuration, inertiaElapsed))
        isInertiaScrolling = true;
}

void GameViewController::processInertiaScrolling(float dt) {
    float dx = 0;
    if (fling::step(inertiaVelocity, inertiaDuration, inertiaElapsed, dt, dx)) {
        // Subtracted, because the room appears to move against the camera: a step of 12 at x 300
        // gives 288.
        setCameraX(getCameraX() - dx);
        return;
    }
    isInertiaScrolling = false;
    doRoleWalkAnimation();
}

// With the camera at 200 and a screen 640 wide the target is 520, so a cat at 320 walks right 200
// units in 0.8 seconds. A sleeping or picked-up cat is not sent walking.
void GameViewController::doRoleWalkAnimation() {
    if (catRole->getIsRoleSleeping()) {
        catRole->setIsWalking(false);
        return;
    }
    if (catRole->getIsInPickupStatus()) return;
    eng::SkeletonAnimation* spine = catRole->getRoleSpine();
    const float targetX = getCameraX() + SCREEN_SIZE.width / 2;
    const float catX = catRole->getPositionX();
    const bool goingRight = catX < targetX;
    // Ends a walk still under way together with its closing callback, which would otherwise clear
    // the walking flag in the middle of the new walk.
    catRole->stopAllActions();
    catRole->setIsWalking(true);
    Role* cat = catRole;
    catRole->runAction(eng::Sequence::create(
        eng::MoveTo::create(std::fabs(targetX - catX) * kWalkSecondsPerUnit, eng::Vec2(targetX, catRole->getPositionY())),
        eng::CallFunc::create([cat, goingRight]() {
            cat->setIsWalking(false);
            if (eng::SkeletonAnimation* s = cat->getRoleSpine()) s->setToSetupPose();
            cat->flushCatDecoration();
            cat->hideExtraSlots();
            cat->playIdleAnimation(goingRight);
        })));
    // The setup pose also resets what hangs in the slots, so the decoration is put back and the
    // extra slots are hidden after it, as at the end of the walk.
    if (spine) spine->setToSetupPose();
    catRole->flushCatDecoration();
    catRole->hideExtraSlots();
    if (spine) spine->setFlippedX(!goingRight);
    catRole->setDirection(goingRight ? Role::kFacingRight : Role::kFacingLeft);
    catRole->playAnimation(Role::kTrackWalk, "cat_walk", true);
}
