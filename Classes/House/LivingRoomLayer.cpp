/*
 * Sets the cat's scale and idle animation on entry, given a role.
 */
#include "House/LivingRoomLayer.h"

#include "Role/Role.h"

void LivingRoomLayer::onEnter() {
    GameBaseLayer::onEnter();
    if (!role_) return;
    role_->setScale(kCatScale);
    role_->playIdleAnimation(true);
}
