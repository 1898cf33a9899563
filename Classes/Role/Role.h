#pragma once
// The cat on screen: its skeleton with skin, clothes, dirt and marks, its animation life (idle,
// standby pieces, complaints, reactions), touches with pick-up and walk, feeding and sleep. The
// numbers live in RoleAttributeManager and the behaviour in RoleStateMachine; the actor only shows
// them and forwards to them.
#include <string>
#include <vector>

#include "eng/Node.h"
#include "eng/Types.h"

class ClothesInfo;
class FoodInfo;
namespace eng {
class Camera;
class Event;
class EventListenerTouchOneByOne;
class SkeletonAnimation;
class Touch;
}  // namespace eng

class Role : public eng::Node {
public:
    enum RoleDirection { kFacingLeft = 1, kFacingRight = 2 };

    // Animation ids: every animation runs on the track of its id, which its completion reports.
    enum AnimationId {
        kTrackLook = 0,  // also "cat_eat_2" and the rooms' own track-0 animations
        kTrackWalk = 1212,
        kTrackPickup = 20001,
        kTrackHeld = 20002,
        kTrackLanding = 20003,
        kTrackEatStart = 20004,
        kTrackReaction = 20005,
        kTrackRefuse = 20006,
        kTrackIdle = 20008,
        kTrackRandom = 20009,
        kTrackSitDown = 20010,
        kTrackSitting = 20011,
        kTrackSittingPiece = 20012,
        kTrackStandUp = 20013,
        kTrackTiredStart = 20014,
        kTrackTired = 20015,
        kTrackTiredPiece = 20016,
        kTrackHungryStart = 20017,
        kTrackHungry = 20018,
        kTrackHungryPiece = 20019,
        kTrackHungryEnd = 20020,
    };
    // The tag of the fall after a drop (not an animation).
    static constexpr int kFallTag = 20007;

    static const char* const kCatGuideNodeName;
    static const char* const kBowlGuideNodeName;

    static Role* create();
    Role();
    ~Role() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The actor's own listener calls these; touchBegan claims every touch.
    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
    virtual void touchMoved(eng::Touch* touch, eng::Event* event);
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);

    eng::SkeletonAnimation* getRoleSpine() const { return roleSpine; }
    void setRoleSpine(eng::SkeletonAnimation* spine) { roleSpine = spine; }
    // The camera that shows the cat; set by the house, not owned.
    eng::Camera* getCamera() const { return camera; }
    void setCamera(eng::Camera* value) { camera = value; }
    RoleDirection getDirection() const { return direction; }
    void setDirection(RoleDirection value) { direction = value; }
    bool getIsInPickupStatus() const { return isInPickupStatus; }
    void setIsInPickupStatus(bool value) { isInPickupStatus = value; }
    bool getIsInPlayToyStatus() const { return isInPlayToyStatus; }
    void setIsInPlayToyStatus(bool value) { isInPlayToyStatus = value; }
    bool getIsWalking() const { return isWalking; }
    void setIsWalking(bool value) { isWalking = value; }
    bool getIsInDiningRoom() const { return isInDiningRoom; }
    void setIsInDiningRoom(bool value) { isInDiningRoom = value; }
    bool getIsInBedRoom() const { return isInBedRoom; }
    void setIsInBedRoom(bool value) { isInBedRoom = value; }
    bool getIsInBathRoom() const { return isInBathRoom; }
    void setIsInBathRoom(bool value) { isInBathRoom = value; }
    bool getIsEating() const { return isEating; }
    const eng::Vec2& getHomePosition() const { return homePosition; }

    // Looks.
    void flushCatDecoration();
    void flushDirtyAlpha();
    void hideExtraSlots();
    void setBibVisible(bool visible);
    // A dressing the cure put on (a bandage, an eye patch): shown through every change of looks until
    // the bib goes.
    void showCureDressing(const std::string& slot);
    // Setup pose, clothes, slots: what every screen that changes the cat's looks or room calls.
    void refreshLooks();

    // Animations.
    void playAnimation(int id, const char* name, bool loop);
    void playIdleAnimation(bool facingRight);
    void playIdleAnimation();
    void playHungryAnimation();
    void playTiredAnimation();
    void playHappyAnimation();
    void onStandbyAnimationEnd(int id, int loopCount);
    void onLowStatusAnimationEnd(int id, int loopCount);

    // Touch.
    void setTouchEnable(bool enabled);
    void handleTouchBegan(eng::Touch* touch, eng::Event* event);
    void handleTouchMoved(eng::Touch* touch, eng::Event* event);
    void handleTouchEnded(eng::Touch* touch, eng::Event* event);
    // Screen points.
    bool hitTest(const eng::Vec2& point) const;
    bool hitedDangerousArea(const eng::Vec2& point);
    void onPickAnimationEnd(int id, int loopCount);

    // Feeding.
    bool eatFood(FoodInfo* food);
    bool canUsePotion(FoodInfo* food);
    void doEatSchedule();
    void onEatAnimationEnd(int id, int loopCount);

    // Sleep and walking.
    void sleep();
    void setIsRoleSleeping(bool sleeping);
    bool getIsRoleSleeping() const;
    void doRoleWalkAnimation();

    // Behaviour states.
    void enterIdle();
    void clean();
    void enterGameStatus();
    void changeClothes(ClothesInfo* clothes);
    void changeDecorates();
    void enterCourtyard();
    void fondle();

    // Needs, forwarded to RoleAttributeManager.
    void changeMood(int amount);
    void changeHunger(int amount);
    void changeSleepiness(int amount);
    void changeCleaness(int amount);
    void changeShit(int count, bool golden);
    void setMood(int value);
    void setHunger(int value);
    void setCleaness(int value);
    void setSleepiness(int value);
    void setShit(int count, bool golden);
    int getMood() const;
    int getHunger() const;
    int getCleaness() const;
    int getSleepiness() const;
    int getShit(bool golden) const;
    bool hasShit() const;
    bool canPlayGame() const;
    bool canSleep() const;
    int getRoleLevel() const;
    float getCurrentExperienceValue() const;
    void increaseUserExp(int amount);

private:
    void initListener();
    bool isListenerEnabled() const;
    // The box of a skeleton slot in screen points, through the camera that draws the skeleton.
    eng::Rect slotScreenBox(const char* slot) const;
    eng::Vec2 skeletonCameraPosition() const;
    void setCompletion(void (Role::*handler)(int, int));
    void clearCompletion();
    void stopActions();
    void lift();
    void drop();
    void tap(const eng::Vec2& point);
    void lookToward(const eng::Vec2& point);
    std::string pickReaction();
    void playReactionSound(const std::string& reaction);
    void showHeart();
    void finishWalk(bool walkedRight);
    void finishEating();
    void fadeFood();

    eng::SkeletonAnimation* roleSpine = nullptr;  // child of the actor
    eng::Camera* camera = nullptr;
    eng::EventListenerTouchOneByOne* touchListener = nullptr;  // retained while set
    float dragDistanceY = 0;
    RoleDirection direction = kFacingRight;
    bool isInPickupStatus = false;
    bool isInPlayToyStatus = false;
    bool isWalking = false;
    bool isInDiningRoom = false;
    bool isInBedRoom = false;
    bool isInBathRoom = false;
    bool isBibVisible = false;
    std::string cureDressing;
    bool isTouchOnRole = false;
    eng::Vec2 homePosition;
    bool isEating = false;
    eng::Node* catGuideNode = nullptr;
    eng::Node* bowlGuideNode = nullptr;
    int standbyLoopTarget = 0;
    int sitLoopTarget = 0;
};
