#pragma once
// The house: one screen that holds the cat and shows one of four rooms at a time, with a camera that
// scrolls the wide living room, the need bars, the store menu, the side menu, the coin display and the
// cat's request bubble. Its buttons switch rooms and open the other screens of the game.
// GameViewController.cpp builds it and follows its stage; its parts are in files of their own:
// GameViewControllerCamera.cpp, ...Rooms.cpp, ...Menu.cpp (the buttons), ...Requests.cpp, ...Touches.cpp.
#include <cstdint>
#include <deque>

#include "BroloFramework/LayerBase/View/StudioLayer.h"
#include "BroloFramework/MoxetaLibrary/ads/MXAdsDelegate.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/StateReport.h"
#include "Common/NeedBars.h"
#include "eng/Ref.h"
#include "Role/CatRequest.h"
#include "Role/RoleAttributeManager.h"

class CatGameUILayer;
class DecorateLayer;
class VirtualCurrencyLayer;
class GameBaseLayer;
class Role;
namespace eng {
class Camera;
class Event;
class EventListenerTouchOneByOne;
class Scene;
class Touch;
}  // namespace eng

class GameViewController : public StudioLayer,
                           public RoleAttributeChangeDelegate,
                           public MXAdsDelegate,
                           public StateReport {
public:
    // What the cat asks for, as its model decides it (Role/CatRequest.h); 0 until the first request.
    enum RequirementType {
        kRequirementNone = catrequest::kNone,
        kRequirementFood = catrequest::kFood,
        kRequirementSleep = catrequest::kSleep,
        kRequirementBath = catrequest::kBath,
        kRequirementCooking = catrequest::kCooking,
        kRequirementCourtyard = catrequest::kCourtyard,
        kRequirementClothes = catrequest::kClothes,
        kRequirementDecoration = catrequest::kDecoration,
        kRequirementCure = catrequest::kCure,
        kRequirementMiniGame = catrequest::kMiniGame,
    };

    static constexpr const char* kLayoutFile = "main.csb";
    static constexpr const char* kStoreMenuFile = "button_store.csb";
    static constexpr const char* kGameEntranceFile = "game.csb";
    static constexpr const char* kSleepTipFile = "zzz.csb";
    static constexpr const char* kRequirementFile = "requirement.csb";
    static constexpr const char* kGuidanceTable = "configs/guidance_cfg.csv";
    // The living room is this much wider than the screen: the camera's x runs from 0 to here.
    static constexpr float kMaxCameraX = 768;
    static constexpr float kRequestSeconds = 60;
    static constexpr float kBubbleSeconds = 20;
    static constexpr int kBubbleZ = 99;
    // The two foods a new player finds after the opening pan.
    static constexpr int kStarterFoods[2] = {20109, 20208};

    static eng::Scene* createScene(broloFramework::SceneType type);
    static GameViewController* create(broloFramework::SceneType type);
    bool init(broloFramework::SceneType type);
    ~GameViewController() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onBackKeyDown() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;

    void onRoleAttributeChanged(AttributeType type) override;
    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
    virtual void touchMoved(eng::Touch* touch, eng::Event* event);
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);
    void onAdsLoaded(int adsType) override;

    broloFramework::SceneType getCurrentSceneType() const { return currentSceneType; }
    void changePlace(broloFramework::SceneType type);
    // Replaces the house by the courtyard, whose gate leads back to this room.
    void goToCourtyard();
    // Pushes the decoration of the room shown.
    void openDecoration();

    // Need bars, drawn by the shared need-bars view.
    void updateMainUI();
    // One need node's bar, warning background and percentage.
    static void updateProgress(eng::Node* needNode, int value);

    void initStoreMenu();
    void initListener();
    void initGameUINode();
    void removeGameUINode();
    void initSleepTipNode();
    void removeSleepTipNode();

    // Requests.
    void catBaseOperationCallback();
    void randomCatRequirement(float dt);
    void showRequirementDialog(RequirementType type);
    void removeRequirementDialog();
    void onDialogClick(eng::Ref* sender, TouchType type);

    // Touches, scrolling and the living-room play.
    void handleTouchMoved(eng::Touch* touch, eng::Event* event);
    void handleTouchEnded(eng::Touch* touch, eng::Event* event);
    static bool shouldRoleMove(const eng::Vec2& delta);
    void startInertiaScroll();
    void processInertiaScrolling(float dt);
    void doRoleWalkAnimation();
    void doToyAnimation();

    // The room, the camera, the request and the cat.
    void reportState(StateSink& sink) const override;

    // The camera's x, which the house's own scrolling reads.
    float getCameraX() const;

private:
    void showAfterStartPopups();
    void startFirstStartFlow();
    void finishFirstStartFlow();
    void addRoomLayer(GameBaseLayer* room);
    void setCameraX(float x);
    void restartRequestTimer();
    void placeRequirementDialog();  // at the cat's ear, hidden while it walks, sleeps or is in the bedroom
    void onStoreButton(eng::ui::Widget* button);
    void onCourtyardButton(eng::ui::Widget* button);
    void disableForAMoment(eng::ui::Widget* button);
    void refreshCatVisibility();
    void onToyAnimationEnd();
    eng::Node* needNode(const char* name) const;

    GameBaseLayer* currentRoomLayer = nullptr;
    NeedBars needBars;
    CatGameUILayer* sideMenu = nullptr;
    Role* catRole = nullptr;
    VirtualCurrencyLayer* currencyLayer = nullptr;
    eng::Node* storeMenuNode = nullptr;
    eng::ui::Timeline* storeMenuTimeline = nullptr;
    bool isStoreMenuOpen = false;
    bool isToyPlaying = false;
    eng::EventListenerTouchOneByOne* touchListener = nullptr;
    DecorateLayer* decorateLayer = nullptr;
    broloFramework::SceneType currentSceneType = static_cast<broloFramework::SceneType>(0);
    eng::Node* gameUINode = nullptr;
    eng::ui::Timeline* gameUINodeTimeline = nullptr;
    eng::Node* sleepTipNode = nullptr;
    eng::ui::Timeline* sleepTipTimeline = nullptr;
    bool canScrollCamera = false;
    eng::Vec2 roleStandPosition;
    RequirementType requirementType = kRequirementNone;
    float touchMoveDistance = 0;
    bool isDraggingRole = false;
    eng::Camera* worldCamera = nullptr;
    eng::Node* requirementDialog = nullptr;
    eng::ui::Timeline* requirementTimeline = nullptr;
    std::deque<eng::Vec2> moveDeltas;
    std::deque<float> moveIntervals;
    int64_t lastMoveTime = 0;
    bool isInertiaScrolling = false;
    eng::Vec2 inertiaVelocity;
    float inertiaDuration = 0;
    float inertiaElapsed = 0;
    // Buttons waiting for the "enableBtn" timer.
    eng::RefVector<eng::ui::Widget> pausedButtons;
};
