#include "House/GameViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BroloFramework/Localization.h"
#include "BroloFramework/LayerBase/View/MXAlertView.h"
#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/MoxetaLibrary/partner/PartnerSdkBridge.h"
#include "BroloFramework/MoxetaLibrary/spine/SpineUtils.h"
#include "BroloFramework/MoxetaLibrary/systemfunction/ZBSystemFunction.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Care/CureLayer.h"
#include "Care/DressUpScene.h"
#include "Care/FoodMakeScene.h"
#include "Care/FoodShop.h"
#include "Component/helper/NodeTouchListener.h"
#include "Courtyard/CourtyardScene.h"
#include "Courtyard/DecorateScene.h"
#include "GameData/CourtyardInfoManager.h"
#include "GameData/DecorateDataManager.h"
#include "GameData/FoodInfoManager.h"
#include "House/BathRoomLayer.h"
#include "House/BedRoomLayer.h"
#include "House/CatGameUILayer.h"
#include "House/DecorateLayer.h"
#include "House/DiningRoomLayer.h"
#include "House/GameBaseLayer.h"
#include "House/LivingRoomLayer.h"
#include "Journal/GuidanceController.h"
#include "Journal/RatingGuideLayer.h"
#include "Journal/SettingLayer.h"
#include "Progression/AdsRewardUILayer.h"
#include "Progression/DailyBoundsLayer.h"
#include "Progression/FortuneWheelUI.h"
#include "Progression/LivingRoomRewardLayer.h"
#include "Progression/TaskManager.h"
#include "Progression/UpgradeLayer.h"
#include "Common/VirtualCurrencyLayer.h"
#include "Role/Role.h"
#include "Role/RoleStateMachine.h"
#include "Role/RoleStates.h"
#include "Role/SicknessManager.h"
#include "Scene/miniGame/GameChooseLayer.h"
#include "eng/Actions.h"
#include "eng/Camera.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"
#include "eng/Touch.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

using broloFramework::SCREEN_SIZE;
using broloFramework::SceneType;

namespace {

constexpr const char* kNeedNames[] = {"mood", "hunger", "cleaness", "sleepiness"};
constexpr const char* kLightName = "light";
constexpr const char* kCourtyardButton = "btn_courtyard";
constexpr const char* kStoreButton = "btn_store";
constexpr int kFoodShopZ = 100;
constexpr const char* kGameEntranceButton = "Button_1";
constexpr const char* kRequirementButton = "btn_requirement";
constexpr const char* kLowBarImage = "ui_public/main/sub/main_plan_bg2.png";
constexpr const char* kBarImage = "ui_public/main/sub/main_plan_bg.png";
constexpr const char* kMusic = "sounds/bg/Happy Jingle.mp3";
constexpr const char* kButtonSound = "sounds/ui/bt_common.mp3";
constexpr const char* kFolderSound = "sounds/ui/bt_folder.mp3";
constexpr const char* kBubbleSound = "sounds/ui/stool_click.mp3";
constexpr const char* kDelayShowLayersKey = "delayShowLayers";
constexpr const char* kEnableButtonKey = "enableBtn";
constexpr int kCourtyardAsleepText = 13010111;
constexpr int kLowNeedAtMost = 29;     // a bar this low shows its warning background
constexpr int kNeedWantedBelow = 30;   // a need below this is what the cat asks for
constexpr float kCatBelowMiddle = 150;  // the cat stands this far below the screen's middle
constexpr float kDecideDragAfter = 10;  // a touch moved this far is a drag: of the cat or of the room
constexpr float kTapAtMost = 5;         // a release this close to the start is a tap
constexpr size_t kKeptMoves = 6;
constexpr float kFlingBelowSeconds = 0.5f;
constexpr float kFlingMaxSpeed = 500;
constexpr float kFlingSpeedPerSecond = 700;  // a fling lasts its speed divided by this
constexpr float kWalkSecondsPerUnit = 0.004f;
constexpr float kPopupDelay = 0.5f;
constexpr float kButtonPause = 0.2f;
constexpr float kOpeningPanSeconds = 2.0f;
constexpr int kToyMouse = 5;
constexpr const char* kToyBone = "livingroom_toy_1";
constexpr const char* kCabinetBone = "diningroom_cabinets_1";
constexpr const char* kBedroomNestBone = "bedroom_nest_1";
constexpr int kPlayToyTask = 90204;
constexpr int kToyMood = 5;
constexpr unsigned short kWorldMask = static_cast<unsigned short>(eng::CameraFlag::USER2);
constexpr unsigned short kScreenMask = static_cast<unsigned short>(eng::CameraFlag::DEFAULT);
constexpr int kTopZ = 2147483647;

void play(const char* file) { ZBAudioUtil::getInstance()->playEffect(file, false); }

void openDressUp() {
    if (eng::Scene* scene = DressUpScene::createScene()) eng::Director::getInstance()->pushScene(scene);
}

void openCooking() {
    if (eng::Scene* scene = FoodMakeScene::createScene()) eng::Director::getInstance()->pushScene(scene);
}
void sendEvent(const char* name) { ZBAnalysis::getInstance()->sendEvent(name, ""); }

bool isGuidenceEnd() { return RoleAttributeManager::getInstance()->isGuidenceEnd(); }

float clampCamera(float x) { return std::clamp(x, 0.0f, GameViewController::kMaxCameraX); }

eng::Vec2 catHome() { return eng::Vec2(SCREEN_SIZE.width / 2, SCREEN_SIZE.height / 2 - kCatBelowMiddle); }

}  // namespace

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
    RoleStateMachine::getInstance()->initialize();
    schedule(&GameViewController::randomCatRequirement, kRequestSeconds);
    randomCatRequirement(0);
    scheduleUpdate();

    decorateLayer = DecorateLayer::create();
    if (decorateLayer) getBgLayer()->addChild(decorateLayer, 0);

    sideMenu = CatGameUILayer::create();
    if (sideMenu) {
        if (eng::Sprite* logo = eng::Sprite::create(CatGameUILayer::kLogoImage)) sideMenu->setLogo(logo);
        sideMenu->setCaptureLayers({getBgLayer(), getContentLayer()});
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
    scheduleOnce(
        [this](float) {
            // The rating prompt waits for a day without a claim.
            if (!DailyBoundsLayer::showInNode(getUILayer(), kDailyShowWhenDue, nullptr))
                RatingGuideLayer::showInNode(getUILayer(), 0);
        },
        kPopupDelay, kDelayShowLayersKey);
}

void GameViewController::startFirstStartFlow() {
    if (root_) root_->setVisible(false);
    eng::Vec3 start = worldCamera->getPosition3D();
    start.x = kMaxCameraX;
    worldCamera->setPosition3D(start);
    catRole->setTouchEnable(false);
    worldCamera->runAction(eng::Sequence::create(eng::MoveTo::create(kOpeningPanSeconds, eng::Vec3(0, 0, 0)),
                                                 eng::CallFunc::create([this]() { finishFirstStartFlow(); })));
}

void GameViewController::finishFirstStartFlow() {
    if (root_) root_->setVisible(true);
    // Granted at every house creation until the tutorial ends, so the tutorial always has food to use.
    for (int food : kStarterFoods) FoodInfoManager::getInstance()->updateOwnedFoodCount(food, 1);
    GuidanceController::getInstance()->startGuidance(kGuidanceTable);
    catRole->setTouchEnable(true);
}

void GameViewController::initStoreMenu() {
    storeMenuNode = eng::ui::loadLayout(kStoreMenuFile);
    if (!storeMenuNode) return;
    storeMenuNode->setContentSize(SCREEN_SIZE);
    eng::ui::doLayout(storeMenuNode);
    addToUILayer(storeMenuNode, 100);
    setClickForBtns(storeMenuNode, nullptr);
    storeMenuTimeline = eng::ui::loadTimeline(kStoreMenuFile);
    if (!storeMenuTimeline) return;
    storeMenuNode->runAction(storeMenuTimeline);
    storeMenuTimeline->play("default", true);
}

void GameViewController::initListener() {
    eng::Layer* touchLayer = eng::Layer::create();
    addToContentLayer(touchLayer, kTopZ, 0);
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    dispatcher->removeEventListenersForTarget(touchLayer);
    touchListener = eng::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    nodetouch::forward(touchListener, this);
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener, touchLayer);
}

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
        if (currentSceneType == broloFramework::SceneType_BedRoom) decorateLayer->setBoneVisiable(kBedroomNestBone, false);
    }
    catRole->flushCatDecoration();
    catRole->hideExtraSlots();
}

void GameViewController::onExit() {
    ZBAdsManager::getInstance()->removeDelegate(this);
    StudioLayer::onExit();
}

void GameViewController::update(float dt) {
    if (isInertiaScrolling) processInertiaScrolling(dt);
    placeRequirementDialog();
}

void GameViewController::placeRequirementDialog() {
    if (!requirementDialog || !catRole) return;
    eng::SkeletonAnimation* spine = catRole->getRoleSpine();
    if (!spine) return;
    const eng::Rect ear = spine->getSlotBoundingBox(spine->isFlippedX() ? "ear_2" : "ear_1");
    requirementDialog->setPosition(convertToNodeSpace(eng::Vec2(ear.getMinX(), ear.getMaxY())));
    requirementDialog->setVisible(!catRole->getIsWalking() && !catRole->getIsRoleSleeping() &&
                                  !catRole->getIsInBedRoom());
}

float GameViewController::getCameraX() const { return worldCamera ? worldCamera->getPositionX() : 0; }

void GameViewController::setCameraX(float x) {
    eng::Vec3 position = worldCamera->getPosition3D();
    position.x = clampCamera(x);
    worldCamera->setPosition3D(position);
}

eng::Node* GameViewController::needNode(const char* name) const { return findViewByName<eng::Node*>(root_, name); }

// Rooms -----------------------------------------------------------------------------------------

void GameViewController::changePlace(SceneType type) {
    if (type == currentSceneType) return;
    isToyPlaying = false;
    catRole->setIsInDiningRoom(false);
    catRole->setIsInBathRoom(false);
    catRole->setIsInBedRoom(false);

    isStoreMenuOpen = false;
    if (storeMenuTimeline) storeMenuTimeline->play("default", false);
    if (auto* store = findViewByName<eng::ui::Widget*>(storeMenuNode, kStoreButton)) store->setTouchEnabled(true);

    eng::SkeletonAnimation* spine = catRole->getRoleSpine();
    if (spine) spine->setToSetupPose();
    catRole->flushCatDecoration();
    catRole->hideExtraSlots();

    currentSceneType = type;
    catRole->stopAllActions();
    // A lift, fall or walk cut short here would leave the cat refusing every touch or hiding its looks.
    catRole->setIsInPickupStatus(false);
    catRole->setIsWalking(false);
    isInertiaScrolling = false;
    catRole->setPosition(catHome());
    worldCamera->setPosition3D(eng::Vec3(0, 0, 0));

    if (currentRoomLayer) currentRoomLayer->removeFromParent();
    currentRoomLayer = nullptr;
    canScrollCamera = false;
    touchListener->setEnabled(true);
    catRole->setTouchEnable(true);
    if (decorateLayer) decorateLayer->setDecorateType(type);
    if (spine) spine->setCompleteListener(nullptr);

    for (const char* name : kNeedNames)
        if (eng::Node* node = needNode(name)) {
            if (eng::Node* light = node->getChildByName(kLightName)) light->setVisible(false);
        }
    if (eng::Node* courtyard = needNode(kCourtyardButton))
        if (eng::Node* light = courtyard->getChildByName(kLightName)) light->setVisible(false);

    LivingRoomRewardLayer::remove();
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
            touchListener->setEnabled(false);
            break;
        default:
            eng::log("house: no room %d", static_cast<int>(type));
            break;
    }
    if (highlighted)
        if (eng::Node* node = needNode(highlighted))
            if (eng::Node* light = node->getChildByName(kLightName)) light->setVisible(true);
    if (room) addRoomLayer(room);
}

void GameViewController::addRoomLayer(GameBaseLayer* room) {
    getBgLayer()->setCameraMask(kWorldMask, true);
    room->setCameraMask(kWorldMask, true);
    room->setRole(catRole);
    room->setBaseOperationCallback([this]() { catBaseOperationCallback(); });
    currentRoomLayer = room;
    addToContentLayer(room, kTopZ);
}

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

void GameViewController::removeGameUINode() {
    if (gameUINode) gameUINode->removeFromParent();
    gameUINode = nullptr;
    gameUINodeTimeline = nullptr;
}

void GameViewController::initSleepTipNode() {
    if (sleepTipNode || !catRole->getIsRoleSleeping()) return;
    sleepTipNode = GameUtils::loadLayoutWithTimeline(kSleepTipFile, sleepTipTimeline);
    if (!sleepTipNode) return;
    if (sleepTipTimeline) sleepTipTimeline->play("standby", true);
    sleepTipNode->setPosition(SCREEN_SIZE.width, SCREEN_SIZE.height / 2);
    sleepTipNode->setCameraMask(kScreenMask, true);
    addToUILayer(sleepTipNode, 0);
}

void GameViewController::removeSleepTipNode() {
    if (sleepTipNode) sleepTipNode->removeFromParent();
    sleepTipNode = nullptr;
    sleepTipTimeline = nullptr;
}

// Need bars -------------------------------------------------------------------------------------

void GameViewController::updateMainUI() {
    RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    const int values[] = {cat->getMood(), cat->getHunger(), cat->getCleaness(), cat->getSleepiness()};
    for (size_t i = 0; i < 4; ++i) updateProgress(needNode(kNeedNames[i]), values[i]);
    eng::Node* courtyard = needNode(kCourtyardButton);
    if (!courtyard) return;
    if (CourtyardInfoManager::getInstance()->isCollectionRewardAvailable())
        GameUtils::addGuidanceToNode(courtyard, true);
    else
        GameUtils::removeGuidance(courtyard);
}

void GameViewController::updateProgress(eng::Node* node, int value) {
    if (!node) return;
    using broloFramework::findViewByName;
    if (auto* bar = findViewByName<eng::ui::LoadingBar*>(node, "plan")) bar->setPercent(static_cast<float>(value));
    if (auto* background = findViewByName<eng::Sprite*>(node, "main_plan_bg_1"))
        background->setTexture(value <= kLowNeedAtMost ? kLowBarImage : kBarImage);
    if (auto* text = findViewByName<eng::ui::Text*>(node, "percent")) text->setString(std::to_string(value) + "%");
}

// Buttons ---------------------------------------------------------------------------------------

void GameViewController::onButtonClick(eng::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    auto* button = dynamic_cast<eng::ui::Widget*>(sender);
    if (!button) return;
    const std::string& name = button->getName();
    if (name == "btn_mood") {
        sendEvent("Click_Mood");
        play(kButtonSound);
        changePlace(broloFramework::SceneType_LivingRoom);
    } else if (name == "btn_hunger") {
        sendEvent("Click_Food");
        play(kButtonSound);
        changePlace(broloFramework::SceneType_DiningRoom);
    } else if (name == "btn_cleaness") {
        sendEvent("Click_Clean");
        play(kButtonSound);
        changePlace(broloFramework::SceneType_BathRoom);
    } else if (name == "btn_sleepiness") {
        sendEvent("Click_Sleep");
        play(kButtonSound);
        changePlace(broloFramework::SceneType_BedRoom);
    } else if (name == kStoreButton) {
        onStoreButton(button);
    } else if (name == "btn_food") {
        play(kButtonSound);
        FoodShop::show(1, kFoodShopZ);
    } else if (name == kCourtyardButton) {
        onCourtyardButton(button);
    } else if (name == "btn_ornament") {
        play(kButtonSound);
        disableForAMoment(button);
        openDecoration();
    } else if (name == "btn_closet") {
        play(kButtonSound);
        openDressUp();
        disableForAMoment(button);
    } else if (name == "btn_setting") {
        SettingLayer::showInNode(this);
    }
}

void GameViewController::onStoreButton(eng::ui::Widget* button) {
    play(kFolderSound);
    if (!storeMenuTimeline) return;
    storeMenuTimeline->play(isStoreMenuOpen ? "out" : "in", false);
    button->setTouchEnabled(false);
    eng::ui::Timeline* timeline = storeMenuTimeline;
    storeMenuTimeline->setLastFrameCallFunc([this, timeline, button]() {
        isStoreMenuOpen = !isStoreMenuOpen;
        timeline->clearLastFrameCallFunc();
        button->setTouchEnabled(true);
    });
}

void GameViewController::onCourtyardButton(eng::ui::Widget* button) {
    if (RoleAttributeManager::getInstance()->getIsRoleSleeping()) {
        MXAlertView::show(SingleTon<broloFramework::Localization>::getInstance()->getString(kCourtyardAsleepText), "",
                          false, nullptr);
        return;
    }
    sendEvent("Click_Garden");
    play(kButtonSound);
    button->setEnabled(false);
    goToCourtyard();
}

void GameViewController::openDecoration() {
    eng::Director::getInstance()->pushScene(DecorateScene::createScene(currentSceneType));
}

void GameViewController::goToCourtyard() {
    eng::Director::getInstance()->replaceScene(CourtyardScene::createScene(currentSceneType));
    RoleStateMachine::getInstance()->changeState(new InCourtyardState());
    GuidanceController::getInstance()->pauseGuidance();
}

void GameViewController::disableForAMoment(eng::ui::Widget* button) {
    button->setEnabled(false);
    // The buttons share the one timer: a second tap within the pause must not leave the first one dead.
    if (!pausedButtons.contains(button)) pausedButtons.pushBack(button);
    scheduleOnce(
        [this](float) {
            eng::RefVector<eng::ui::Widget> buttons = pausedButtons;
            pausedButtons.clear();
            for (eng::ui::Widget* paused : buttons) paused->setEnabled(true);
        },
        kButtonPause, kEnableButtonKey);
}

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

void GameViewController::refreshCatVisibility() {
    const bool bedroom = currentSceneType == broloFramework::SceneType_BedRoom;
    catRole->setVisible(bedroom || !catRole->getIsRoleSleeping());
}

void GameViewController::onAdsLoaded(int adsType) {
    if (adsType == kAdsTypeBanner || currentSceneType != broloFramework::SceneType_LivingRoom) return;
    LivingRoomRewardLayer::showInNode(getUILayer());
}

// Requests --------------------------------------------------------------------------------------

void GameViewController::randomCatRequirement(float) {
    if (!isGuidenceEnd()) return;
    RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    RequirementType type = kRequirementNone;
    if (SicknessManager::getInstance()->isInIllStatus()) {
        type = kRequirementCure;
    } else if (cat->getHunger() < kNeedWantedBelow) {
        type = kRequirementFood;
    } else if (cat->getSleepiness() < kNeedWantedBelow) {
        type = kRequirementSleep;
    } else if (cat->getCleaness() < kNeedWantedBelow) {
        type = kRequirementBath;
    } else {
        const int r = GameUtils::randomI(1, 100);
        if (r <= 35)
            type = kRequirementCooking;
        else if (r <= 45)
            type = kRequirementCourtyard;
        else if (r <= 55)
            type = kRequirementClothes;
        else if (r <= 65)
            type = kRequirementDecoration;
        else
            type = kRequirementMiniGame;
    }
    showRequirementDialog(type);
}

void GameViewController::showRequirementDialog(RequirementType type) {
    if (!requirementDialog) {
        requirementDialog = GameUtils::loadLayoutWithTimeline(kRequirementFile, requirementTimeline);
        if (!requirementDialog) return;
        requirementType = type;
        requirementDialog->setCameraMask(kWorldMask, true);
        char icon[64];
        std::snprintf(icon, sizeof icon, "content/dialog_icon/%d.png", static_cast<int>(type));
        if (auto* sprite = findViewByName<eng::Sprite*>(requirementDialog, "icon")) sprite->setTexture(icon);
        findViewByName<eng::ui::Widget*>(requirementDialog, kRequirementButton,
                                         [this](eng::Ref* sender, TouchType touch) { onDialogClick(sender, touch); });
        if (eng::ui::Timeline* timeline = requirementTimeline) {
            timeline->setLastFrameCallFunc([timeline]() {
                timeline->clearLastFrameCallFunc();
                timeline->play("standby", true);
            });
            timeline->play("in", false);
        }
        addChild(requirementDialog, kBubbleZ);
        // Placed at once, so a finger on its first frame finds it at the ear rather than at the origin.
        placeRequirementDialog();
    }
    // Every draw queues one removal; the earliest takes the bubble away.
    requirementDialog->runAction(eng::Sequence::create(eng::DelayTime::create(kBubbleSeconds),
                                                       eng::CallFunc::create([this]() { removeRequirementDialog(); })));
}

void GameViewController::removeRequirementDialog() {
    if (!requirementDialog) return;
    requirementDialog->removeFromParent();
    requirementDialog = nullptr;
    requirementTimeline = nullptr;
}

void GameViewController::restartRequestTimer() {
    unschedule(&GameViewController::randomCatRequirement);
    schedule(&GameViewController::randomCatRequirement, kRequestSeconds);
}

void GameViewController::onDialogClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (type != TouchType::ENDED || !button || button->getName() != kRequirementButton) return;
    eng::RefPtr<GameViewController> keep(this);
    play(kBubbleSound);
    switch (requirementType) {
        case kRequirementFood: changePlace(broloFramework::SceneType_DiningRoom); return;
        case kRequirementSleep: changePlace(broloFramework::SceneType_BedRoom); return;
        case kRequirementBath: changePlace(broloFramework::SceneType_BathRoom); return;
        case kRequirementCooking:
            sendEvent("Click_Make_Food");
            openCooking();
            break;
        case kRequirementCourtyard: goToCourtyard(); break;
        case kRequirementClothes: openDressUp(); break;
        case kRequirementDecoration: openDecoration(); break;
        case kRequirementCure: CureLayer::show(catRole); break;
        case kRequirementMiniGame:
            sendEvent("MiniGameEntrance_Other");
            GameChooseLayer::show();
            break;
        default: break;
    }
    removeRequirementDialog();
    restartRequestTimer();
}

void GameViewController::catBaseOperationCallback() {
    const bool met = (requirementType == kRequirementFood && currentSceneType == broloFramework::SceneType_DiningRoom) ||
                     (requirementType == kRequirementSleep && currentSceneType == broloFramework::SceneType_BedRoom) ||
                     (requirementType == kRequirementBath && currentSceneType == broloFramework::SceneType_BathRoom);
    if (!met) return;
    removeRequirementDialog();
    restartRequestTimer();
}

// Touches ---------------------------------------------------------------------------------------

bool GameViewController::touchBegan(eng::Touch* touch, eng::Event* event) {
    if (catRole->getIsInPickupStatus() || isToyPlaying) return false;
    catRole->handleTouchBegan(touch, event);
    lastMoveTime = GameUtils::currentTimeMillis();
    moveDeltas.clear();
    moveIntervals.clear();
    return true;
}

void GameViewController::touchMoved(eng::Touch* touch, eng::Event* event) {
    eng::RefPtr<GameViewController> keep(this);
    if (touchMoveDistance > kDecideDragAfter) {
        if (isDraggingRole) {
            catRole->handleTouchMoved(touch, event);
        } else {
            handleTouchMoved(touch, event);
            catRole->handleTouchEnded(touch, event);
        }
        return;
    }
    const eng::Vec2 delta = touch->getDelta();
    touchMoveDistance += delta.length();
    if (touchMoveDistance > kDecideDragAfter) {
        isDraggingRole = catRole->hitTest(touch->getLocation()) && shouldRoleMove(delta);
        if (isDraggingRole) catRole->handleTouchMoved(touch, event);
    }
    handleTouchMoved(touch, event);
}

void GameViewController::touchEnded(eng::Touch* touch, eng::Event* event) {
    eng::RefPtr<GameViewController> keep(this);
    touchMoveDistance = 0;
    catRole->handleTouchEnded(touch, event);
    handleTouchEnded(touch, event);
}

bool GameViewController::shouldRoleMove(const eng::Vec2& delta) {
    if (delta.x == 0) return true;
    constexpr float kDegreesPerRadian = 57.29578f;
    return std::fabs(std::atan(delta.y / delta.x) * kDegreesPerRadian) > 45;
}

void GameViewController::handleTouchMoved(eng::Touch* touch, eng::Event*) {
    if (!canScrollCamera || catRole->getIsInPickupStatus()) return;
    const eng::Vec2 delta = touch->getDelta();
    setCameraX(getCameraX() - delta.x);
    roleStandPosition = eng::Vec2(getCameraX() + SCREEN_SIZE.width / 2, catRole->getPositionY());
    while (moveDeltas.size() >= kKeptMoves) {
        moveDeltas.pop_front();
        moveIntervals.pop_front();
    }
    const int64_t now = GameUtils::currentTimeMillis();
    moveDeltas.push_back(delta);
    moveIntervals.push_back(static_cast<float>(now - lastMoveTime) / 1000);
    lastMoveTime = now;
}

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
    catRole->setIsWalking(true);
    if (eng::SkeletonAnimation* spine = catRole->getRoleSpine()) spine->setCompleteListener(nullptr);
    startInertiaScroll();
    // A slow drag gives no fling; the cat still walks back to the middle at once.
    if (!isInertiaScrolling) doRoleWalkAnimation();
}

void GameViewController::startInertiaScroll() {
    float seconds = 0;
    for (float interval : moveIntervals) seconds += interval;
    if (seconds == 0 || seconds >= kFlingBelowSeconds) return;
    isInertiaScrolling = true;
    eng::Vec2 sum;
    for (const eng::Vec2& delta : moveDeltas) sum += delta * 2;
    inertiaVelocity = sum / seconds;
    inertiaVelocity.x = std::clamp(inertiaVelocity.x, -kFlingMaxSpeed, kFlingMaxSpeed);
    inertiaVelocity.y = std::clamp(inertiaVelocity.y, -kFlingMaxSpeed, kFlingMaxSpeed);
    inertiaDuration = inertiaVelocity.length() / kFlingSpeedPerSecond;
    inertiaElapsed = 0;
}

void GameViewController::processInertiaScrolling(float dt) {
    inertiaElapsed += dt;
    const float p = inertiaDuration > 0 ? inertiaElapsed / inertiaDuration : 1;
    if (p < 1) {
        // The speed falls as (1 - p)^4: the quartic ease-out's slope.
        const float remaining = std::pow(p - 1, 4.0f);
        setCameraX(getCameraX() - inertiaVelocity.x * remaining * dt);
        return;
    }
    isInertiaScrolling = false;
    doRoleWalkAnimation();
}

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
    if (spine) spine->setToSetupPose();
    catRole->flushCatDecoration();
    catRole->hideExtraSlots();
    if (spine) spine->setFlippedX(!goingRight);
    catRole->setDirection(goingRight ? Role::kFacingRight : Role::kFacingLeft);
    catRole->playAnimation(Role::kTrackWalk, "cat_walk", true);
}

void GameViewController::doToyAnimation() {
    if (catRole->getIsWalking() || catRole->getIsRoleSleeping()) return;
    const long toy = DecorateDataManager::getInstance()->getUserDecorateData(broloFramework::SceneType_LivingRoom, "toy");
    const int k = static_cast<int>(toy % 100);
    const char* animation = nullptr;
    if (k == kToyMouse) {
        animation = "cat_playtoys2";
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
    for (int n = 1; spine; ++n) {
        std::snprintf(slot, sizeof slot, "toy_%d_%d", k, n);
        if (!spine->findSlot(slot)) break;
        SpineUtils::setSlotsAlpha(spine, slot, 1);
    }
    catRole->playAnimation(0, animation, false);
    TaskManager::getInstance()->increaseTaskOperationCount(kPlayToyTask, 1);
    catRole->setIsInPlayToyStatus(true);
    RoleAttributeManager::getInstance()->changeMood(kToyMood);
    isToyPlaying = true;
    if (spine) spine->setCompleteListener([this](int, int) { onToyAnimationEnd(); });
    // The cat plays with its own copy of the toy.
    if (decorateLayer) decorateLayer->setBoneVisiable(kToyBone, false);
}

void GameViewController::onToyAnimationEnd() {
    if (eng::SkeletonAnimation* spine = catRole->getRoleSpine()) spine->setCompleteListener(nullptr);
    if (decorateLayer) decorateLayer->setBoneVisiable(kToyBone, true);
    catRole->hideExtraSlots();
    catRole->setIsInPlayToyStatus(false);
    isToyPlaying = false;
    catRole->playIdleAnimation();
}
