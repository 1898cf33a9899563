// The house's rooms: switching between the four, the living room's mini-game entrance and the sleeping
// hint, and which rooms show a sleeping cat.
#include "House/GameViewController.h"

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "House/BathRoomLayer.h"
#include "House/BedRoomLayer.h"
#include "House/DecorateLayer.h"
#include "House/DiningRoomLayer.h"
#include "House/GameBaseLayer.h"
#include "House/HouseScreen.h"
#include "House/LivingRoomLayer.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Progression/LivingRoomRewardLayer.h"
#include "Role/Role.h"
#include "eng/Camera.h"
#include "eng/EventListenerTouch.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/Timeline.h"
#include "eng/ui/Widget.h"

using broloFramework::SCREEN_SIZE;
using broloFramework::SceneType;
using namespace house;

namespace {

constexpr const char* kLightName = "light";

}  // namespace

eng::Node* GameViewController::needNode(const char* name) const { return findViewByName<eng::Node*>(root_, name); }

// Works in a fixed order: reset what the old room left on the cat, the menu, the camera and the
// touches, let the switch apply the new room's own settings, then add its layer. A reset moved
// below the switch would undo those settings. Asking for the room already shown does nothing.
void GameViewController::changePlace(SceneType type) {
    if (type == currentSceneType) return;
    // The toy's complete listener is dropped below, so onToyAnimationEnd may not come; a flag left
    // true would make touchBegan refuse every touch.
    isToyPlaying = false;
    // With the three room flags lowered here, a case below only has to raise its own; the living
    // room raises none.
    catRole->setIsInDiningRoom(false);
    catRole->setIsInBathRoom(false);
    catRole->setIsInBedRoom(false);

    isStoreMenuOpen = false;
    if (storeMenuTimeline) storeMenuTimeline->play("default", false);
    // onStoreButton turns touches off while the menu moves, and the jump to "default" interrupts
    // that move.
    if (auto* store = findViewByName<eng::ui::Widget*>(storeMenuNode, kStoreButton)) store->setTouchEnabled(true);

    eng::SkeletonAnimation* spine = catRole->getRoleSpine();
    // The setup pose resets bones and slots, so it has to come before the calls that change the
    // cat's slots, or their work would be lost.
    if (spine) spine->setToSetupPose();
    catRole->flushCatDecoration();
    catRole->hideExtraSlots();

    currentSceneType = type;
    catRole->stopAllActions();
    // A lift, fall or walk cut short here would leave the cat refusing every touch or hiding its looks.
    catRole->setIsInPickupStatus(false);
    catRole->setIsWalking(false);
    isInertiaScrolling = false;
    // Cat and camera go back to their starting places together, so a room entered from a scrolled
    // living room isn't shown off centre.
    catRole->setPosition(catHome());
    worldCamera->setPosition3D(eng::Vec3(0, 0, 0));

    if (currentRoomLayer) currentRoomLayer->removeFromParent();
    currentRoomLayer = nullptr;
    canScrollCamera = false;
    // Defaults for the new room. The bathroom turns the listener off again, the living room and
    // the bedroom the cat's own touch.
    touchListener->setEnabled(true);
    catRole->setTouchEnable(true);
    if (decorateLayer) decorateLayer->setDecorateType(type);
    // A listener left from the old room, such as the toy's, would otherwise fire when an animation
    // in the new room completes.
    if (spine) spine->setCompleteListener(nullptr);

    needBars.light(nullptr);
    if (eng::Node* courtyard = needNode(kCourtyardButton))
        if (eng::Node* light = courtyard->getChildByName(kLightName)) light->setVisible(false);

    LivingRoomRewardLayer::remove();
    // Called for whichever room comes next; the bedroom case takes the hint away again, as the
    // sleeping cat itself is visible there.
    initSleepTipNode();
    catRole->setDirection(Role::kFacingRight);

    const bool asleep = catRole->getIsRoleSleeping();
    GameBaseLayer* room = nullptr;
    const char* highlighted = nullptr;
    switch (type) {
        case broloFramework::SceneType_LivingRoom:
            room = LivingRoomLayer::create();
            canScrollCamera = isGuidenceEnd();
            catRole->setTouchEnable(false);
            // The cat was just put at catHome. If the player had scrolled the living room,
            // roleStandPosition brings back that spot, and the camera is set half a screen to its
            // left to centre the cat: with a screen 1000 wide and a stand at 800, the camera goes
            // to 300.
            if (!catRole->getPosition().equals(roleStandPosition)) {
                catRole->setPosition(roleStandPosition);
                setCameraX(roleStandPosition.x - SCREEN_SIZE.width / 2);
            }
            initGameUINode();
            LivingRoomRewardLayer::showInNode(getUILayer());
            highlighted = "mood";
            catRole->setVisible(!asleep);
            break;
        case broloFramework::SceneType_BedRoom:
            room = BedRoomLayer::create();
            catRole->setPosition(SCREEN_SIZE.width / 2 - 50, SCREEN_SIZE.height / 2 + 120);
            catRole->setTouchEnable(false);
            if (decorateLayer) decorateLayer->setBoneVisiable(kBedroomNestBone, false);
            removeGameUINode();
            removeSleepTipNode();
            highlighted = "sleepiness";
            // The bedroom is the one room that shows a sleeping cat; the other cases hide it.
            catRole->setVisible(true);
            catRole->setIsInBedRoom(true);
            break;
        case broloFramework::SceneType_DiningRoom:
            room = DiningRoomLayer::create();
            removeGameUINode();
            highlighted = "hunger";
            catRole->setVisible(!asleep);
            catRole->setIsInDiningRoom(true);
            break;
        case broloFramework::SceneType_BathRoom:
            room = BathRoomLayer::create();
            removeGameUINode();
            highlighted = "cleaness";
            catRole->setVisible(!asleep);
            catRole->setIsInBathRoom(true);
            // With the listener off, the house takes no taps or drags while the bathroom is shown.
            touchListener->setEnabled(false);
            break;
        default:
            eng::log("house: no room %d", static_cast<int>(type));
            break;
    }
    if (highlighted) needBars.light(highlighted);
    if (room) addRoomLayer(room);
}

// The role and the callback are set before the layer is added, because entering the tree can run
// onEnter at once, and LivingRoomLayer::onEnter skips its work without a role.
void GameViewController::addRoomLayer(GameBaseLayer* room) {
    getBgLayer()->setCameraMask(kWorldMask, true);
    room->setCameraMask(kWorldMask, true);
    room->setRole(catRole);
    room->setBaseOperationCallback([this]() { catBaseOperationCallback(); });
    currentRoomLayer = room;
    addToContentLayer(room, PopupLayer::kTopZ);
}

// Builds the mini-game entrance unless it is already there. It carries the world mask, so it
// scrolls with the room, and it starts hidden while the guidance still runs.
void GameViewController::initGameUINode() {
    if (gameUINode) return;
    gameUINode = GameUtils::loadLayoutWithTimeline(kGameEntranceFile, gameUINodeTimeline);
    if (!gameUINode) return;
    if (gameUINodeTimeline) gameUINodeTimeline->play("in", true);
    gameUINode->setPosition(1150, SCREEN_SIZE.height / 2 - 100);
    gameUINode->setCameraMask(kWorldMask, true);
    gameUINode->setVisible(isGuidenceEnd());
    addToContentLayer(gameUINode, 0);
}

// Clearing the node pointer also tells handleTouchEnded that there is no entrance to test.
void GameViewController::removeGameUINode() {
    if (gameUINode) gameUINode->removeFromParent();
    gameUINode = nullptr;
    gameUINodeTimeline = nullptr;
}

// Adds the hint only for a sleeping cat and only once, so each room change can call it. The screen
// mask keeps it fixed at the right edge while the room scrolls beneath it.
void GameViewController::initSleepTipNode() {
    if (sleepTipNode || !catRole->getIsRoleSleeping()) return;
    sleepTipNode = GameUtils::loadLayoutWithTimeline(kSleepTipFile, sleepTipTimeline);
    if (!sleepTipNode) return;
    if (sleepTipTimeline) sleepTipTimeline->play("standby", true);
    sleepTipNode->setPosition(SCREEN_SIZE.width, SCREEN_SIZE.height / 2);
    sleepTipNode->setCameraMask(kScreenMask, true);
    addToUILayer(sleepTipNode, 0);
}

// The cleared pointer lets initSleepTipNode build the hint again on leaving the bedroom.
void GameViewController::removeSleepTipNode() {
    if (sleepTipNode) sleepTipNode->removeFromParent();
    sleepTipNode = nullptr;
    sleepTipTimeline = nullptr;
}

// Applies the visibility rule of changePlace without a change of room.
void GameViewController::refreshCatVisibility() {
    const bool bedroom = currentSceneType == broloFramework::SceneType_BedRoom;
    catRole->setVisible(bedroom || !catRole->getIsRoleSleeping());
}
