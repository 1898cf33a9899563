/*
 * Builds the house screen and keeps it in step with the game while it is shown. init makes the
 * layout, the decoration, the side menu, the cat and the camera, enters the requested room and
 * ends with either the usual popups or the opening pan that leads to the tutorial. After that
 * onEnter refreshes what may have changed behind another screen, update moves the scroll and the
 * request bubble each frame, and attribute and ad events arrive through the delegate methods. The
 * attribute delegate is held from init to the destructor, the ads delegate only between onEnter
 * and onExit.
 */
#include "House/GameViewController.h"

#include <string>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/MoxetaLibrary/partner/PartnerSdkBridge.h"
#include "BroloFramework/MoxetaLibrary/systemfunction/ZBSystemFunction.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Common/VirtualCurrencyLayer.h"
#include "GameData/CourtyardInfoManager.h"
#include "GameData/FoodInfoManager.h"
#include "House/CatGameUILayer.h"
#include "House/DecorateLayer.h"
#include "House/GameBaseLayer.h"
#include "House/HouseScreen.h"
#include "Journal/GuidanceController.h"
#include "Journal/RatingGuideLayer.h"
#include "Progression/AdsRewardUILayer.h"
#include "Progression/DailyBoundsLayer.h"
#include "Progression/FortuneWheelUI.h"
#include "Progression/LivingRoomRewardLayer.h"
#include "Progression/UpgradeLayer.h"
#include "Role/Role.h"
#include "Role/RoleStateMachine.h"
#include "eng/Actions.h"
#include "eng/Camera.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"
#include "eng/ui/Timeline.h"

using broloFramework::SCREEN_SIZE;
using broloFramework::SceneType;
using namespace house;

namespace {

constexpr const char* kMusic = "sounds/bg/Happy Jingle.mp3";
constexpr const char* kDelayShowLayersKey = "delayShowLayers";
constexpr float kPopupDelay = 0.5f;
constexpr float kOpeningPanSeconds = 2.0f;
constexpr const char* kPrepareGuidanceKey = "prepareGuidance";

}  // namespace

// A house that fails to build leaves the scene empty rather than null, so the caller still has a
// scene to pass to the director.
eng::Scene* GameViewController::createScene(SceneType type) {
    eng::Scene* scene = eng::Scene::create();
    if (GameViewController* house = create(type)) scene->addChild(house);
    return scene;
}

GameViewController* GameViewController::create(SceneType type) {
    return eng::createWith<GameViewController>([type](GameViewController& house) { return house.init(type); });
}

bool GameViewController::init(SceneType type) {
    if (!initWithCSBFile(kLayoutFile)) return false;
    needBars = NeedBars(root_);
    RoleStateMachine::getInstance()->initialize();
    schedule(&GameViewController::randomCatRequirement, kRequestSeconds);
    // Draws the first request at once; the timer alone would bring it only after 60 seconds.
    randomCatRequirement(0);
    scheduleUpdate();

    decorateLayer = DecorateLayer::create();
    if (decorateLayer) getBgLayer()->addChild(decorateLayer, 0);

    sideMenu = CatGameUILayer::create();
    if (sideMenu) {
        if (eng::Sprite* logo = eng::Sprite::create(CatGameUILayer::kLogoImage)) sideMenu->setLogo(logo);
        sideMenu->setCaptureLayers({getBgLayer(), getContentLayer()});
        // Both capture callbacks look up the room when the photo is taken, not now: it is chosen
        // further down and changes later.
        sideMenu->setBeforeCapture([this]() {
            if (gameUINode) gameUINode->setVisible(false);
            if (currentRoomLayer) currentRoomLayer->beforeCaptureScreen();
        });
        sideMenu->setAfterCapture([this]() {
            if (gameUINode) gameUINode->setVisible(true);
            if (currentRoomLayer) currentRoomLayer->afterCaptureScreen();
        });
        sideMenu->setButtonClickDelegate([this](eng::Ref* sender, TouchType touch) { onButtonClick(sender, touch); });
        addToUILayer(sideMenu, 99);
    }

    catRole = Role::create();
    if (!catRole) {
        eng::log("%s: the cat could not be built", kLayoutFile);
        return false;
    }
    roleStandPosition = catHome();
    catRole->setPosition(roleStandPosition);
    addToContentLayer(catRole, 1);
    placeRequirementDialog();  // the request drawn above, before there was a cat to stand it on

    worldCamera = eng::Camera::createOrthographic(SCREEN_SIZE.width, SCREEN_SIZE.height, 0, 1);
    worldCamera->setCameraFlag(eng::CameraFlag::USER2);
    worldCamera->setPosition3D(eng::Vec3(0, 0, 0));
    addChild(worldCamera);
    catRole->setCamera(worldCamera);

    initStoreMenu();
    currencyLayer = VirtualCurrencyLayer::create();
    if (currencyLayer) addToUILayer(currencyLayer, 0);
    initListener();

    // The order matters: the first call covers the whole tree, the UI layer included, and the
    // second puts the UI back under the screen's mask so that it does not scroll with the room.
    setCameraMask(kWorldMask, true);
    getUILayer()->setCameraMask(kScreenMask, true);

    changePlace(type);
    RoleAttributeManager::getInstance()->addDelegate(this);
    if (isGuidenceEnd())
        showAfterStartPopups();
    else
        startFirstStartFlow();
    return true;
}

// The children go first, while the members their callbacks use still exist. The texture sweep
// comes last because it frees only textures that nothing uses any more.
GameViewController::~GameViewController() {
    removeAllChildren();
    unschedule(kDelayShowLayersKey);
    RoleAttributeManager::getInstance()->removeDelegate(this);
    unscheduleAllCallbacks();
    eng::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

void GameViewController::showAfterStartPopups() {
    const bool videos = PartnerSdkBridge::getInstance()->getSwitchState(kSwitchIncentiveAd);
    if (ZBAdsManager::isAdsVersionPack() && videos) AdsRewardUILayer::showInNode(sideMenu);
    if (PartnerSdkBridge::getInstance()->getSwitchState(kSwitchLittleGame))
        if (FortuneWheelUI* wheelEntry = FortuneWheelUI::create()) addToUILayer(wheelEntry, 0);
    // The key lets the destructor cancel this callback, which uses the house and must not run once
    // it is gone.
    scheduleOnce(
        [this](float) {
            // The rating prompt waits for a day without a claim.
            if (!DailyBoundsLayer::showInNode(getUILayer(), kDailyShowWhenDue, nullptr))
                RatingGuideLayer::showInNode(getUILayer(), 0);
        },
        kPopupDelay, kDelayShowLayersKey);
}

// Starts the camera at x 768 and brings it to 0 in 2 seconds, with the layout's root hidden and
// the cat closed to touches. The guidance table is read after 1 second, ahead of
// finishFirstStartFlow, which starts the guidance with it.
void GameViewController::startFirstStartFlow() {
    if (root_) root_->setVisible(false);
    eng::Vec3 start = worldCamera->getPosition3D();
    start.x = kMaxCameraX;
    worldCamera->setPosition3D(start);
    catRole->setTouchEnable(false);
    worldCamera->runAction(eng::Sequence::create(eng::MoveTo::create(kOpeningPanSeconds, eng::Vec3(0, 0, 0)),
                                                 eng::CallFunc::create([this]() { finishFirstStartFlow(); })));
    // The tutorial's table is read in a frame of the pan, which has room for it, not in the pan's last.
    scheduleOnce([](float) { GuidanceController::getInstance()->prepareGuidance(kGuidanceTable); },
                 kOpeningPanSeconds / 2, kPrepareGuidanceKey);
}

// Ends what startFirstStartFlow began: whatever is hidden or blocked there must be restored here.
void GameViewController::finishFirstStartFlow() {
    if (root_) root_->setVisible(true);
    // Granted at every house creation until the tutorial ends, so the tutorial always has food to use.
    // One rewrite of the stock for both: this runs inside the frame that ends the pan.
    FoodInfoManager::getInstance()->updateOwnedFoodCounts({{kStarterFoods[0], 1}, {kStarterFoods[1], 1}});
    GuidanceController::getInstance()->startGuidance(kGuidanceTable);
    catRole->setTouchEnable(true);
}


// Runs at every entry, so also on the return from a screen pushed over the house. The store menu,
// the side menu and the coins are hidden at an entry during the tutorial and shown at one after
// it.
void GameViewController::onEnter() {
    StudioLayer::onEnter();
    ZBAudioUtil::getInstance()->playBackGroundMusic(kMusic);
    ZBAdsManager::getInstance()->addDelegate(this);
    if (currencyLayer) currencyLayer->updateUI();
    updateMainUI();
    if (timeline_) timeline_->play("out", false);
    const bool tutorialOver = isGuidenceEnd();
    for (eng::Node* node : {storeMenuNode, static_cast<eng::Node*>(sideMenu), static_cast<eng::Node*>(currencyLayer)})
        if (node) node->setVisible(tutorialOver);
    GameUtils::isRewardAnimationShowing = false;
    if (decorateLayer) {
        decorateLayer->updateDecoStatus();
        // Comes after updateDecoStatus, so that the refresh does not have the last word on this
        // bone in the bedroom.
        if (currentSceneType == broloFramework::SceneType_BedRoom) decorateLayer->setBoneVisiable(kBedroomNestBone, false);
    }
    catRole->flushCatDecoration();
    catRole->hideExtraSlots();
}

void GameViewController::onExit() {
    ZBAdsManager::getInstance()->removeDelegate(this);
    StudioLayer::onExit();
}

// The bubble is placed last: the end of a glide can set the cat walking in the same call, and the
// bubble must be hidden while it walks.
void GameViewController::update(float dt) {
    if (isInertiaScrolling) processInertiaScrolling(dt);
    placeRequirementDialog();
}


// Need bars -------------------------------------------------------------------------------------

void GameViewController::updateMainUI() {
    needBars.update();
    eng::Node* courtyard = needNode(kCourtyardButton);
    if (!courtyard) return;
    if (CourtyardInfoManager::getInstance()->isCollectionRewardAvailable())
        GameUtils::addGuidanceToNode(courtyard, true);
    else
        GameUtils::removeGuidance(courtyard);
}

void GameViewController::updateProgress(eng::Node* node, int value) { NeedBars::showValue(node, value); }

// Asks in a system dialog whether to quit the game, with a cancel button.
bool GameViewController::onBackKeyDown() {
    ZBSystemFunction().popAlertDialog("确认退出游戏吗？", "取消");
    return true;
}

// Reactions -------------------------------------------------------------------------------------

void GameViewController::onRoleAttributeChanged(AttributeType type) {
    switch (type) {
        case kAttributeMood:
        case kAttributeHunger:
        case kAttributeCleaness:
        case kAttributeSleepiness:
            updateMainUI();
            // All four needs land here, so the type is tested too: otherwise a change in hunger
            // while sleepiness is already full would run these steps again.
            if (type == kAttributeSleepiness &&
                RoleAttributeManager::getInstance()->getSleepiness() >= RoleAttributeManager::kNeedMax) {
                removeSleepTipNode();
                refreshCatVisibility();
            }
            break;
        case kAttributeExpChanged:
            if (sideMenu) sideMenu->updateLevelProgress();
            break;
        case kAttributeLevelUp:
            if (sideMenu) sideMenu->updateLevelNumber();
            UpgradeLayer::show();
            break;
        default:
            break;
    }
}

void GameViewController::onAdsLoaded(int adsType) {
    // Only a non-banner ad that loads in the living room brings up the reward layer.
    if (adsType == kAdsTypeBanner || currentSceneType != broloFramework::SceneType_LivingRoom) return;
    LivingRoomRewardLayer::showInNode(getUILayer());
}

