// The house's buttons: the need buttons of its layout, the store menu and, forwarded, the side menu's.
#include "House/GameViewController.h"

#include "BroloFramework/LayerBase/View/MXAlertView.h"
#include "BroloFramework/Localization.h"
#include "Care/FoodShop.h"
#include "Courtyard/CourtyardScene.h"
#include "Courtyard/DecorateScene.h"
#include "House/HouseScreen.h"
#include "Journal/GuidanceController.h"
#include "Journal/SettingLayer.h"
#include "Role/RoleStateMachine.h"
#include "Role/RoleStates.h"
#include "eng/Director.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/Timeline.h"
#include "eng/ui/Widget.h"

using broloFramework::SCREEN_SIZE;
using namespace house;

namespace {

// Draw order handed to the food shop when btn_food opens it.
constexpr int kFoodShopZ = 100;
constexpr const char* kFolderSound = "sounds/ui/bt_folder.mp3";
// The one key for the timer that turns paused buttons back on, whichever button was tapped.
constexpr const char* kEnableButtonKey = "enableBtn";
constexpr int kCourtyardAsleepText = 13010111;
constexpr float kButtonPause = 0.2f;

}  // namespace

// Loads the store menu, fits it to the screen and loops its resting animation. Without the layout
// nothing is added; without the timeline the menu is still shown, but onStoreButton then stops
// after its sound.
void GameViewController::initStoreMenu() {
    storeMenuNode = eng::ui::loadLayout(kStoreMenuFile);
    if (!storeMenuNode) return;
    // Set before doLayout, so the layout pass arranges the children for the full screen size.
    storeMenuNode->setContentSize(SCREEN_SIZE);
    eng::ui::doLayout(storeMenuNode);
    addToUILayer(storeMenuNode, 100);
    setClickForBtns(storeMenuNode, nullptr);
    storeMenuTimeline = eng::ui::loadTimeline(kStoreMenuFile);
    if (!storeMenuTimeline) return;
    storeMenuNode->runAction(storeMenuTimeline);
    storeMenuTimeline->play("default", true);
}


// Tells the buttons apart by node name, so a name in the layouts has to match its string here.
// Only a finished touch counts, and an unknown name has no effect. A need button for the room
// already shown still sounds and sends its event, because the check for the same room is inside
// changePlace.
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

// Plays "in" or "out" once, chosen by isStoreMenuOpen. The flag flips on the last frame rather
// than on the tap, and the button refuses touches until then, so a second tap can't choose its
// direction from the old value.
void GameViewController::onStoreButton(eng::ui::Widget* button) {
    play(kFolderSound);
    if (!storeMenuTimeline) return;
    storeMenuTimeline->play(isStoreMenuOpen ? "out" : "in", false);
    button->setTouchEnabled(false);
    eng::ui::Timeline* timeline = storeMenuTimeline;
    storeMenuTimeline->setLastFrameCallFunc([this, timeline, button]() {
        isStoreMenuOpen = !isStoreMenuOpen;
        // Removed as it fires, so a later animation on the same timeline doesn't flip the flag
        // again.
        timeline->clearLastFrameCallFunc();
        button->setTouchEnabled(true);
    });
}

// The sleep check comes first: a refused tap shows the alert, sends no event and leaves the button
// enabled.
void GameViewController::onCourtyardButton(eng::ui::Widget* button) {
    if (RoleAttributeManager::getInstance()->getIsRoleSleeping()) {
        MXAlertView::show(SingleTon<broloFramework::Localization>::getInstance()->getString(kCourtyardAsleepText), "",
                          false, nullptr);
        return;
    }
    sendEvent("Click_Garden");
    play(kButtonSound);
    // Not turned on again here, because goToCourtyard replaces the scene this button belongs to.
    button->setEnabled(false);
    goToCourtyard();
}

// Pushed on top of the house, which stays on the director's stack and shows again when the
// decorating scene is popped.
void GameViewController::openDecoration() {
    eng::Director::getInstance()->pushScene(DecorateScene::createScene(currentSceneType));
}

void GameViewController::goToCourtyard() {
    eng::Director::getInstance()->replaceScene(CourtyardScene::createScene(currentSceneType));
    RoleStateMachine::getInstance()->changeState(new InCourtyardState());
    GuidanceController::getInstance()->pauseGuidance();
}

// Turns a button off for kButtonPause, 0.2 seconds, so a quick double tap can't push the same
// scene twice. If btn_ornament and btn_closet are both waiting in pausedButtons, the one callback
// turns both on.
void GameViewController::disableForAMoment(eng::ui::Widget* button) {
    button->setEnabled(false);
    // The buttons share the one timer: a second tap within the pause must not leave the first one dead.
    if (!pausedButtons.contains(button)) pausedButtons.pushBack(button);
    scheduleOnce(
        [this](float) {
            // Works on a copy, so the member list is already empty and ready for new entries while
            // the buttons are turned on.
            eng::RefVector<eng::ui::Widget> buttons = pausedButtons;
            pausedButtons.clear();
            for (eng::ui::Widget* paused : buttons) paused->setEnabled(true);
        },
        kButtonPause, kEnableButtonKey);
}
