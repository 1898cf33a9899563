#pragma once
// An image dragged by the finger towards a response point: it snaps onto the point within the
// response distance and slides home otherwise. Used by the care, bath and dining screens.
#include <functional>
#include <string>

#include "eng/EventListenerTouch.h"
#include "eng/Sprite.h"

class DragSprite : public eng::Sprite {
public:
    using SpriteCallback = std::function<void(DragSprite*)>;
    using MoveCallback = std::function<void(DragSprite*, eng::Vec2)>;
    // The slide home runs at this many units per second.
    static constexpr float kSlideSpeed = 1920.0f;

    static DragSprite* create(const std::string& file);
    static DragSprite* create(eng::Texture2D* texture);
    ~DragSprite() override;

    using eng::Sprite::init;
    virtual bool init(eng::Texture2D* texture);
    virtual void setTouchEnable(bool enable);
    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
    virtual void touchMoved(eng::Touch* touch, eng::Event* event);
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);
    virtual void touchcancel(eng::Touch* touch, eng::Event* event);

    virtual eng::Vec2 getTriggerAnchorPosition() const { return triggerAnchor_; }
    virtual void setTriggerAnchorPosition(const eng::Vec2& anchor) { triggerAnchor_ = anchor; }
    virtual eng::Vec2 getResponsePoint() const { return responsePoint_; }
    virtual void setResponsePoint(const eng::Vec2& point) { responsePoint_ = point; }
    virtual int getItemID() const { return itemId_; }
    virtual void setItemID(int id) { itemId_ = id; }
    virtual SpriteCallback getResponseCallback() const { return responseCallback_; }
    virtual void setResponseCallback(const SpriteCallback& fn) { responseCallback_ = fn; }
    virtual SpriteCallback getTouchBeginCallback() const { return touchBeginCallback_; }
    virtual void setTouchBeginCallback(const SpriteCallback& fn) { touchBeginCallback_ = fn; }
    virtual MoveCallback getMoveCallback() const { return moveCallback_; }
    virtual void setMoveCallback(const MoveCallback& fn) { moveCallback_ = fn; }
    virtual SpriteCallback getTouchEndCallback() const { return touchEndCallback_; }
    virtual void setTouchEndCallback(const SpriteCallback& fn) { touchEndCallback_ = fn; }
    virtual float getResponstDistance() const { return responseDistance_; }
    virtual void setResponstDistance(float distance) { responseDistance_ = distance; }

    void onEnter() override;
    void onExit() override;

    void setOriginalPosition(const eng::Vec2& point) { home_ = point; }
    const eng::Vec2& getOriginalPosition() const { return home_; }
    // Slides back home, then restores the z-order a drag raised.
    void resetItemStatus();

private:
    // Moves onto the response point and reports it.
    void respond();
    // True while the sprite still hangs in a tree after a callback ran.
    bool stillAttached() const { return getParent() != nullptr; }

    eng::EventListenerTouchOneByOne* listener_ = nullptr;
    eng::Vec2 home_;
    int savedZOrder_ = -1;
    eng::Vec2 triggerAnchor_{0.5f, 0.5f};
    eng::Vec2 responsePoint_;
    int itemId_ = 0;
    SpriteCallback responseCallback_;
    SpriteCallback touchBeginCallback_;
    MoveCallback moveCallback_;
    SpriteCallback touchEndCallback_;
    float responseDistance_ = 120.0f;
};
