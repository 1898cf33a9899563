/*
 * Shows the cat in its nest and lets the light switch send it to sleep. The mask layer is the
 * record of darkness: closeLight creates it, openLight removes it, and a click chooses between the
 * two by its presence. Light comes back by a click or when sleepiness reaches its full value. The
 * end of each cat animation picks the next one through a listener on the skeleton, which has to be
 * switched off and on along the way.
 */
#include "House/BedRoomLayer.h"

#include <cstdio>

#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/MoxetaLibrary/spine/SpineUtils.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/DecorateDataManager.h"
#include "Journal/GuidanceController.h"
#include "Role/Role.h"
#include "Scene/miniGame/GameTipLayer.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/armature/Armature.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/Timeline.h"

namespace {

constexpr const char* kSwitchSound = "sounds/ui/light_use_2.mp3";
constexpr const char* kWindowBone = "window_1";
constexpr const char* kWindowLit = "content/bedroom/window_1.png";
constexpr const char* kWindowDark = "content/bedroom/window_2.png";
constexpr float kTipDelay = 1;
constexpr float kGuidedSleepSeconds = 3;
constexpr uint8_t kMaskAlpha = 85;

RoleAttributeManager* attributes() { return RoleAttributeManager::getInstance(); }

}  // namespace

BedRoomLayer::~BedRoomLayer() { removeAllChildren(); }

bool BedRoomLayer::init() {
    if (!initWithCSBFile(kLayout)) return false;
    eng::ArmatureDataManager* data = eng::ArmatureDataManager::getInstance();
    // Read anew each visit: the decoration scene may have changed the front parts.
    data->removeArmatureFileInfo(kFrontArmatureFile);
    // Without the file or the armature the room still opens; roomArmature stays null, and its
    // users test for that.
    if (data->addArmatureFileInfo(kFrontArmatureFile)) roomArmature = eng::Armature::create(kFrontArmature);
    if (roomArmature) {
        roomArmature->setPosition(broloFramework::SCREEN_SIZE.width / 2, broloFramework::SCREEN_SIZE.height / 2);
        addChild(roomArmature, 0);
    } else {
        eng::log("BedRoomLayer: no armature %s", kFrontArmature);
    }
    // A cat already asleep gets the suggestion at once; one put to sleep by the switch gets it
    // after a delay.
    if (attributes()->getIsRoleSleeping() && !tipLayer) showGameTip();
    return true;
}

void BedRoomLayer::showGameTip() {
    tipLayer = GameTipLayer::show(this);
    // The tip can close by itself. Clearing the pointer then keeps onExit from touching a layer
    // that is gone, and lets a later sleep show a new one.
    if (tipLayer) tipLayer->setDismissCallback([this]() { tipLayer = nullptr; });
}

void BedRoomLayer::refreshDecorate() {
    if (!roomArmature) return;
    DecorateDataManager* decorations = DecorateDataManager::getInstance();
    for (const auto& [type, id] : decorations->getDecorateDataBySceneType(decorations->parseStringToSceneType("bedroom"))) {
        const std::string part = DecorateDataManager::frontPartName(type);
        char image[160];
        // For a part called x with id 3 this gives the path content/bedroom/x/3 and the bone name
        // bedroom_x.
        std::snprintf(image, sizeof image, "content/bedroom/%s/%ld", part.c_str(), id);
        GameUtils::changeMultiBoneSkin(roomArmature, "bedroom_" + part, image);
    }
}

// The listener holds a bare this pointer and sits on the cat's skeleton, so onExit has to take it
// off before the layer goes away.
void BedRoomLayer::listenToCat(bool on) {
    eng::SkeletonAnimation* spine = role_ ? role_->getRoleSpine() : nullptr;
    if (!spine) return;
    if (on)
        spine->setCompleteListener([this](int id, int loopCount) { onSpineAnimationEnd(id, loopCount); });
    else
        spine->setCompleteListener(nullptr);
}

void BedRoomLayer::onEnter() {
    GameBaseLayer::onEnter();
    attributes()->addDelegate(this);
    refreshDecorate();
    if (role_) {
        if (eng::SkeletonAnimation* spine = role_->getRoleSpine()) {
            // The nest is drawn by slots of the cat's own skeleton. They are shown here and hidden
            // again in onExit, or the cat would carry its nest into other rooms.
            SpineUtils::setSlotsAlpha(spine, "nest_1", 1);
            SpineUtils::setSlotsAlpha(spine, "nest_2", 1);
            const long nest = DecorateDataManager::getInstance()->getUserDecorateData(broloFramework::SceneType_BedRoom, "nest");
            char image[96];
            std::snprintf(image, sizeof image, "content/bedroom/nest/%ld.png", nest);
            SpineUtils::changeDisplay(spine, "nest_2", image);
            std::snprintf(image, sizeof image, "content/bedroom/nest_front/%ld.png", nest);
            SpineUtils::changeDisplay(spine, "nest_1", image);
        }
        role_->setScale(kCatScale);
        role_->playAnimation(kNestAnimation, "cat_sleep_1", false);
        // Set before closeLight can run below, so that the end of the falling asleep animation is
        // heard.
        listenToCat(true);
    }
    if (roomArmature) GameUtils::hideBone(roomArmature, "bedroom_nest_front_1");
    if (timeline_) timeline_->play("in", false);
    // The lit room is set up first as the default; a sleeping cat then overrides switch, window
    // and animation.
    setLightSwitch(false);
    if (roomArmature) GameUtils::changeBoneSkin(roomArmature, kWindowBone, kWindowLit);
    if (attributes()->getIsRoleSleeping()) {
        closeLight();
        setLightSwitch(true);
    }
    if (!attributes()->isGuidenceEnd()) ZBAnalysis::getInstance()->sendEvent("NoviceGuide_8", "");
}

void BedRoomLayer::onExit() {
    attributes()->removeDelegate(this);
    if (role_)
        if (eng::SkeletonAnimation* spine = role_->getRoleSpine()) {
            SpineUtils::setSlotsAlpha(spine, "nest_1", 0);
            SpineUtils::setSlotsAlpha(spine, "nest_2", 0);
        }
    listenToCat(false);
    if (tipLayer) {
        // The callback is removed first, so that taking the tip away cannot call back into a layer
        // that is leaving.
        tipLayer->setDismissCallback(nullptr);
        tipLayer->removeFromParent();
        tipLayer = nullptr;
    }
    // A tip still waiting for its delay must not open once the room has been left.
    unschedule(kTipKey);
    GameBaseLayer::onExit();
}

// A selected box means that the light is off. Without the box in the layout nothing happens.
void BedRoomLayer::setLightSwitch(bool off) {
    if (auto* light = findViewByName<eng::ui::CheckBox*>(root_, kLightSwitch)) light->setSelected(off);
}

void BedRoomLayer::onCheckBoxClick(eng::Ref* sender, CheckBoxType type) {
    auto* box = dynamic_cast<eng::ui::CheckBox*>(sender);
    if (!box || box->getName() != kLightSwitch) return;
    ZBAudioUtil::getInstance()->playEffect(kSwitchSound, false);
    ZBAnalysis::getInstance()->sendEvent("Click_Lamp", "");
    // True for a cat at full sleepiness only, which here means well rested. Sound and event come
    // before this test, so a refused click still gives them.
    if (attributes()->getSleepiness() > RoleAttributeManager::kNeedMax - 1) {
        // A rested cat does not go to sleep: the switch springs back.
        box->setSelected(type == CheckBoxType::UNSELECTED);
        return;
    }
    // The mask stands only while the room is dark, so this click turns the light on and wakes the
    // cat.
    if (maskLayer) {
        openLight();
        if (role_) role_->setIsRoleSleeping(false);
        return;
    }
    closeLight();
    if (role_) role_->sleep();
    // The tip is looked for when the delay ends, not now, as another may have opened meanwhile.
    // Turning the light on within that second cancels this under the same key.
    scheduleOnce(
        [this](float) {
            if (!tipLayer) showGameTip();
        },
        kTipDelay, kTipKey);
}

void BedRoomLayer::createMaskLayer() {
    // Keeps a second call from laying another mask on top, which would darken the room further and
    // lose the pointer to the first.
    if (maskLayer) return;
    // Alpha 85 of 255 lets about two thirds of the room's brightness through.
    maskLayer = eng::LayerColor::create(eng::Color4B(0, 0, 0, kMaskAlpha));
    maskLayer->setCameraMask(getCameraMask(), true);
    addChild(maskLayer, kMaskZ);
}

// Serves both the click and the entry with a cat already asleep; putting the cat to sleep is
// therefore left to the click handler.
void BedRoomLayer::closeLight() {
    createMaskLayer();
    if (role_) role_->playAnimation(kFallAsleepAnimation, "cat_sleep_4", false);
    if (roomArmature) GameUtils::changeBoneSkin(roomArmature, kWindowBone, kWindowDark);
    reportBaseOperation();
    // In the guided introduction the player does not wait for a whole sleep: sleepiness is raised
    // after three seconds, and once it is full onRoleAttributeChanged turns on the light.
    if (GuidanceController::getInstance()->isProgramGuiding())
        scheduleOnce([](float) { attributes()->changeSleepiness(RoleAttributeManager::kNeedMax); },
                     kGuidedSleepSeconds, kGuideSleepKey);
}

// Also reached without a click, when the cat has slept enough, so the switch has to be set back
// here.
void BedRoomLayer::openLight() {
    unschedule(kTipKey);
    if (maskLayer) maskLayer->removeFromParent();
    maskLayer = nullptr;
    setLightSwitch(false);
    if (role_) {
        // The listener was taken off once the cat had fallen asleep; without it the nest
        // animations would stop after the first.
        listenToCat(true);
        role_->playAnimation(kNestAnimation, "cat_sleep_1", false);
    }
    if (roomArmature) GameUtils::changeBoneSkin(roomArmature, kWindowBone, kWindowLit);
}

void BedRoomLayer::onSpineAnimationEnd(int id, int) {
    if (!role_) return;
    if (id == kFallAsleepAnimation) {
        // This animation loops, and a loop reports its end on every round, so the listener is
        // dropped.
        role_->playAnimation(Role::kTrackLook, "cat_sleep_5", true);
        listenToCat(false);
    } else if (id == kNestAnimation) {
        // Each nest animation plays once and its end draws the next: 4 gives cat_sleep_2, 7 gives
        // cat_sleep_1, and 9 gives cat_sleep_3 only at a sleepiness of 19 or less, otherwise
        // cat_sleep_1 again.
        const int r = GameUtils::randomI(1, 10);
        const char* name = "cat_sleep_1";
        if (r <= 4)
            name = "cat_sleep_2";
        else if (r >= 9 && attributes()->getSleepiness() <= 19)
            name = "cat_sleep_3";
        role_->playAnimation(kNestAnimation, name, false);
    }
}

void BedRoomLayer::onRoleAttributeChanged(AttributeType type) {
    if (type == kAttributeSleepiness && attributes()->getSleepiness() == RoleAttributeManager::kNeedMax) openLight();
}

// Hides the layout with its switch during a photo. The armature and the mask hang on the layer
// itself and stay visible. Each call needs afterCaptureScreen to follow.
void BedRoomLayer::beforeCaptureScreen() {
    if (root_) root_->setVisible(false);
}

void BedRoomLayer::afterCaptureScreen() {
    if (root_) root_->setVisible(true);
}
