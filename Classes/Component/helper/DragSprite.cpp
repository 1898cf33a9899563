/*
 * Lets the player drag a sprite that reacts when it comes close to responsePoint_. A touch lifts
 * it above its siblings and stops its actions; each move shifts it and tests its trigger point;
 * the end either snaps it to the response point or slides it home. Home is the position held when
 * the node enters the scene, so set the position before adding it. Callbacks may take the sprite
 * out of the tree, so the handlers hold a reference to it and stop once it is detached.
 */
#include "Component/helper/DragSprite.h"

#include <climits>

#include "Component/helper/BRHelper.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/TextureCache.h"

using namespace eng;

DragSprite* DragSprite::create(const std::string& file) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    return texture ? create(texture) : nullptr;
}

DragSprite* DragSprite::create(Texture2D* texture) { return createWithInit<DragSprite>(texture); }

DragSprite::~DragSprite() {
    // At exit the director may be gone, and with it every listener.
    if (Director::peekInstance()) setTouchEnable(false);
}

bool DragSprite::init(Texture2D* texture) {
    if (!texture || !Sprite::initWithTexture(texture)) return false;
    setTouchEnable(true);
    return true;
}

void DragSprite::setTouchEnable(bool enable) {
    // Removes whatever is bound to the sprite first, so enabling twice still leaves one listener.
    getEventDispatcher()->removeEventListenersForTarget(this);
    listener_ = nullptr;
    if (!enable) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { touchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { touchcancel(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void DragSprite::onEnter() {
    Sprite::onEnter();
    // Read again at each entry, so a sprite added back elsewhere slides to its new place.
    home_ = getPosition();
}

void DragSprite::onExit() { Sprite::onExit(); }

bool DragSprite::touchBegan(Touch* touch, Event* event) {
    // A hidden sprite takes no touch, whether it or an ancestor is hidden.
    if (!BRHelper::getInstance()->isAncestorsVisible(this)) return false;
    // -1 means that no order is saved. A sprite caught while still sliding home keeps the order
    // saved earlier, so the raised INT_MAX is not taken for its normal one.
    if (savedZOrder_ == -1) savedZOrder_ = getLocalZOrder();
    Rect box = getBoundingBox();
    if (getParent()) box.origin = getParent()->convertToWorldSpace(box.origin);
    if (!box.containsPoint(touch->getLocation())) return false;

    RefPtr<Node> keep(this);
    setLocalZOrder(INT_MAX);
    event->stopPropagation();
    // Ends a slide home that is still running, which would pull the sprite away from the finger.
    stopAllActions();
    setScale(1.0f);
    setRotation(0);
    if (touchBeginCallback_) touchBeginCallback_(this);
    return true;
}

void DragSprite::touchMoved(Touch* touch, Event* event) {
    RefPtr<Node> keep(this);
    setPosition(getPosition() + touch->getDelta());
    const Size size = getContentSize();
    // The anchor is a fraction of the size: (0.5, 1) on a 100x60 sprite is the local point (50,
    // 60), the middle of its top edge.
    const Vec2 trigger = convertToWorldSpace(Vec2(size.width * triggerAnchor_.x, size.height * triggerAnchor_.y));
    if (moveCallback_) {
        moveCallback_(this, trigger);
        // The cure screen takes its tool away inside this callback.
        if (!stillAttached()) return;
    }
    // Tested on each move, so the response can come before the finger lifts and again on later
    // moves within the distance.
    if (responsePoint_.distance(trigger) < responseDistance_) respond();
}

void DragSprite::touchEnded(Touch* touch, Event* event) {
    RefPtr<Node> keep(this);
    const Size size = getContentSize();
    const Vec2 centre = convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    if (touchEndCallback_) {
        touchEndCallback_(this);
        if (!stillAttached()) return;
    }
    // At the end the sprite's centre is measured, not the trigger point used while moving.
    if (responsePoint_.distance(centre) < responseDistance_)
        respond();
    else
        resetItemStatus();
}

// A cancelled touch also runs the end callback and then responds or slides home, so the sprite is
// not left hanging where the touch broke off.
void DragSprite::touchcancel(Touch* touch, Event* event) { touchEnded(touch, event); }

void DragSprite::respond() {
    // The response point is in world coordinates, as the distance tests use it, and must be
    // converted for a sprite that has a parent.
    setPosition(getParent() ? getParent()->convertToNodeSpace(responsePoint_) : responsePoint_);
    if (responseCallback_) responseCallback_(this);
}

void DragSprite::resetItemStatus() {
    // Time grows with distance, so the slide has the same speed from anywhere; a sprite already at
    // home takes 0.
    const float duration = getPosition().distance(home_) / kSlideSpeed;
    // Runs after the slide, so the sprite stays on top until it is home. Going back to -1 lets the
    // next touch save the order afresh.
    auto* restore = CallFunc::create([this]() {
        if (savedZOrder_ != -1) setLocalZOrder(savedZOrder_);
        savedZOrder_ = -1;
    });
    runAction(Sequence::create(Spawn::create(MoveTo::create(duration, home_), ScaleTo::create(duration, 1.0f)),
                               restore));
}
