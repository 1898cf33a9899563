// The house's touches: one listener that hands each touch to the cat and to the house, the drag that
// scrolls the living room, the taps on its furniture and the cat's play with the toy.
#include <cmath>
#include <cstdio>

#include "House/GameViewController.h"

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/MoxetaLibrary/spine/SpineUtils.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Component/helper/Fling.h"
#include "Component/helper/NodeTouchListener.h"
#include "GameData/DecorateDataManager.h"
#include "House/DecorateLayer.h"
#include "House/HouseScreen.h"
#include "Progression/TaskManager.h"
#include "Role/Role.h"
#include "Scene/miniGame/GameChooseLayer.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Touch.h"
#include "eng/spine/SkeletonAnimation.h"

using broloFramework::SCREEN_SIZE;
using namespace house;

namespace {

constexpr const char* kGameEntranceButton = "Button_1";
constexpr float kDecideDragAfter = 10;  // a touch moved this far is a drag: of the cat or of the room
constexpr float kTapAtMost = 5;         // a release this close to the start is a tap
// Compared with the last two digits of the toy's id.
constexpr int kToyMouse = 5;
constexpr const char* kToyBone = "livingroom_toy_1";
constexpr const char* kCabinetBone = "diningroom_cabinets_1";
constexpr int kPlayToyTask = 90204;
constexpr int kToyMood = 5;

}  // namespace

// Registers one listener on a layer of its own at the top of the content, so its place in the
// scene graph decides when the house is offered a touch. nodetouch::forward passes the listener's
// events to this object.
void GameViewController::initListener() {
    eng::Layer* touchLayer = eng::Layer::create();
    touchLayer->setName("house_touches");
    addToContentLayer(touchLayer, PopupLayer::kTopZ, 0);
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    dispatcher->removeEventListenersForTarget(touchLayer);
    touchListener = eng::EventListenerTouchOneByOne::create();
    // A touch that touchBegan accepts goes no further; one it refuses is still offered to the
    // listeners below.
    touchListener->setSwallowTouches(true);
    nodetouch::forward(touchListener, this);
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener, touchLayer);
}

// Refuses touches while the cat is being carried or plays with the toy. An accepted touch goes to
// the cat straight away; whether the cat or the room gets the drag is settled later, in
// touchMoved.
bool GameViewController::touchBegan(eng::Touch* touch, eng::Event* event) {
    if (catRole->getIsInPickupStatus() || isToyPlaying) return false;
    catRole->handleTouchBegan(touch, event);
    fling::begin(moveDeltas, moveIntervals, lastMoveTime);
    return true;
}

// Decides once per touch whether the cat or the room is dragged, when the summed path first passes
// kDecideDragAfter. Moves of 4, 4 and 4 add up to 4, 8 and 12, so the third decides and later
// moves go straight to the chosen side. The small moves before that already scroll the room.
void GameViewController::touchMoved(eng::Touch* touch, eng::Event* event) {
    eng::RefPtr<GameViewController> keep(this);
    if (touchMoveDistance > kDecideDragAfter) {
        if (isDraggingRole) {
            catRole->handleTouchMoved(touch, event);
        } else {
            handleTouchMoved(touch, event);
            // The cat was given this touch in touchBegan, so it has to be told that the touch is
            // over for it.
            catRole->handleTouchEnded(touch, event);
        }
        return;
    }
    const eng::Vec2 delta = touch->getDelta();
    // Adds up the length of the path, so moving to and fro counts as well; handleTouchEnded
    // measures the straight distance instead.
    touchMoveDistance += delta.length();
    if (touchMoveDistance > kDecideDragAfter) {
        // To drag the cat, the finger must be on it and the deciding move must be steep; a flat
        // swipe across the cat scrolls the room.
        isDraggingRole = catRole->hitTest(touch->getLocation()) && shouldRoleMove(delta);
        if (isDraggingRole) catRole->handleTouchMoved(touch, event);
    }
    // Also runs on the deciding move. Its own check of the pickup status stops the scroll if the
    // cat has just been lifted.
    handleTouchMoved(touch, event);
}

// The path is set back to zero here, so the next touch is measured afresh. The reference holds the
// house until both handlers are done.
void GameViewController::touchEnded(eng::Touch* touch, eng::Event* event) {
    eng::RefPtr<GameViewController> keep(this);
    touchMoveDistance = 0;
    catRole->handleTouchEnded(touch, event);
    handleTouchEnded(touch, event);
}

// True when the move is steeper than 45 degrees, upwards or downwards. A delta of (3, 4) is about
// 53 degrees and belongs to the cat; (4, 3) is about 37 and belongs to the room.
bool GameViewController::shouldRoleMove(const eng::Vec2& delta) {
    // A vertical move would divide by zero below, and it counts as steep.
    if (delta.x == 0) return true;
    constexpr float kDegreesPerRadian = 57.29578f;
    return std::fabs(std::atan(delta.y / delta.x) * kDegreesPerRadian) > 45;
}

void GameViewController::handleTouchMoved(eng::Touch* touch, eng::Event*) {
    if (!canScrollCamera || catRole->getIsInPickupStatus()) return;
    const eng::Vec2 delta = touch->getDelta();
    // The camera moves against the finger, so the room follows it: a delta of 8 to the right
    // lowers the camera's x by 8.
    setCameraX(getCameraX() - delta.x);
    // Read from the camera after the move: the middle of the view, where changePlace puts the cat
    // when the living room is entered again.
    roleStandPosition = eng::Vec2(getCameraX() + SCREEN_SIZE.width / 2, catRole->getPositionY());
    fling::record(moveDeltas, moveIntervals, lastMoveTime, delta);
}

// Sorts a release into a tap or a drag. Where the camera can't scroll, any release counts as a
// tap, however far the finger went. The targets are tried in the order toy, cabinet, mini-game
// entrance, other furniture, and the first hit ends the search.
void GameViewController::handleTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (catRole->getIsInPickupStatus()) return;
    const float distance = touch->getLocation().distance(touch->getStartLocation());
    if (distance <= kTapAtMost || !canScrollCamera) {
        const eng::Vec2 point = touch->getLocation();
        eng::Node* entrance = gameUINode ? findViewByName<eng::Node*>(gameUINode, kGameEntranceButton) : nullptr;
        if (decorateLayer && decorateLayer->hitTest(kToyBone, touch)) {
            sendEvent("Click_Toy");
            play(kButtonSound);
            doToyAnimation();
        } else if (decorateLayer && decorateLayer->hitTest(kCabinetBone, touch)) {
            if (!catRole->getIsRoleSleeping()) {
                sendEvent("Click_Make_Food");
                openCooking();
            }
        } else if (entrance && GameUtils::hitTest(entrance, point)) {
            if (catRole->getIsWalking()) return;
            play(kButtonSound);
            GameChooseLayer::show();
            sendEvent("MiniGameEntrance_Other");
            sendEvent("Click_MiniGame");
        } else if (decorateLayer) {
            decorateLayer->dealClickEvent(touch, event);
        }
        return;
    }
    // Set before the scroll starts, so the toy and the entrance refuse taps while the cat is on
    // its way and its request bubble stays hidden.
    catRole->setIsWalking(true);
    if (eng::SkeletonAnimation* spine = catRole->getRoleSpine()) spine->setCompleteListener(nullptr);
    startInertiaScroll();
    // A slow drag gives no fling; the cat still walks back to the middle at once.
    if (!isInertiaScrolling) doRoleWalkAnimation();
}

// Plays with the toy chosen in the decoration data, picked by the last two digits of its id: an id
// ending in 05 gives cat_playtoys2, other odd endings cat_playtoys3 and even ones cat_playtoys1
// with the bell. An id of 1204 gives k = 4 and so the bell. A walking or sleeping cat doesn't
// play.
void GameViewController::doToyAnimation() {
    if (catRole->getIsWalking() || catRole->getIsRoleSleeping()) return;
    const long toy = DecorateDataManager::getInstance()->getUserDecorateData(broloFramework::SceneType_LivingRoom, "toy");
    const int k = static_cast<int>(toy % 100);
    const char* animation = nullptr;
    if (k == kToyMouse) {
        animation = "cat_playtoys2";
        // The sound waits 0.8 seconds so that it falls within the animation rather than at its
        // start.
        runAction(eng::Sequence::create(eng::DelayTime::create(0.8f),
                                        eng::CallFunc::create([]() { play("sounds/ui/mouse.mp3"); })));
    } else if (k % 2 == 0) {
        play("sounds/ui/Cat_Bell.mp3");
        animation = "cat_playtoys1";
    } else {
        animation = "cat_playtoys3";
        runAction(eng::Sequence::create(eng::DelayTime::create(1.0f),
                                        eng::CallFunc::create([]() { play("sounds/ui/rollingball.mp3"); })));
    }
    eng::SkeletonAnimation* spine = catRole->getRoleSpine();
    char slot[32];
    // Makes the cat's copy of the toy visible. Its slots are numbered from 1 without gaps, and the
    // first missing one ends the loop: with toy_4_1 and toy_4_2 present, toy_4_3 stops it. Without
    // a skeleton the loop doesn't run.
    for (int n = 1; spine; ++n) {
        std::snprintf(slot, sizeof slot, "toy_%d_%d", k, n);
        if (!spine->findSlot(slot)) break;
        SpineUtils::setSlotsAlpha(spine, slot, 1);
    }
    catRole->playAnimation(0, animation, false);
    TaskManager::getInstance()->increaseTaskOperationCount(kPlayToyTask, 1);
    catRole->setIsInPlayToyStatus(true);
    RoleAttributeManager::getInstance()->changeMood(kToyMood);
    // From here touchBegan refuses touches until onToyAnimationEnd or a change of room clears the
    // flag.
    isToyPlaying = true;
    if (spine) spine->setCompleteListener([this](int, int) { onToyAnimationEnd(); });
    // The cat plays with its own copy of the toy.
    if (decorateLayer) decorateLayer->setBoneVisiable(kToyBone, false);
}

// Undoes what doToyAnimation set up. The listener goes first, since the idle animation started at
// the end would otherwise call back here when it completes.
void GameViewController::onToyAnimationEnd() {
    if (eng::SkeletonAnimation* spine = catRole->getRoleSpine()) spine->setCompleteListener(nullptr);
    if (decorateLayer) decorateLayer->setBoneVisiable(kToyBone, true);
    catRole->hideExtraSlots();
    catRole->setIsInPlayToyStatus(false);
    isToyPlaying = false;
    catRole->playIdleAnimation();
}
