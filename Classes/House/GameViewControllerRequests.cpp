// The cat's requests in the house: the draw every minute, the bubble at the cat's ear, its tap and the
// care that meets it.
#include <cstdio>

#include "House/GameViewController.h"

#include "BroloFramework/Utils/GameUtils.h"
#include "Care/CureLayer.h"
#include "House/HouseScreen.h"
#include "Role/Role.h"
#include "Scene/miniGame/GameChooseLayer.h"
#include "eng/Actions.h"
#include "eng/Sprite.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/Timeline.h"
#include "eng/ui/Widget.h"

using namespace house;

namespace {

// Used both to find the button in the layout and to check the sender in onDialogClick, so the two
// can't drift apart.
constexpr const char* kRequirementButton = "btn_requirement";
constexpr const char* kBubbleSound = "sounds/ui/stool_click.mp3";

}  // namespace

// Timer callback that restartRequestTimer puts on the schedule. Draws are skipped until the
// guidance is over. The choice itself is made by catrequest::choose, which gets the current
// situation and a source of random numbers asked for between 1 and kDrawMax.
void GameViewController::randomCatRequirement(float) {
    if (!isGuidenceEnd()) return;
    const catrequest::Request request =
        catrequest::choose(catrequest::current(), [] { return GameUtils::randomI(1, catrequest::kDrawMax); });
    // The cast relies on both enums giving a request the same number.
    showRequirementDialog(static_cast<RequirementType>(request));
}

// Builds a bubble for the request. If one is already up it stays as it is and the new type is
// dropped, so requirementType keeps matching the icon on screen.
void GameViewController::showRequirementDialog(RequirementType type) {
    if (!requirementDialog) {
        requirementDialog = GameUtils::loadLayoutWithTimeline(kRequirementFile, requirementTimeline);
        if (!requirementDialog) return;
        requirementType = type;
        // Gives the bubble the same camera mask as the room layers, so it scrolls with the cat.
        requirementDialog->setCameraMask(kWorldMask, true);
        char icon[64];
        // The icon is found by the number of the type: a type of value 3 loads
        // content/dialog_icon/3.png.
        std::snprintf(icon, sizeof icon, "content/dialog_icon/%d.png", static_cast<int>(type));
        if (auto* sprite = findViewByName<eng::Sprite*>(requirementDialog, "icon")) sprite->setTexture(icon);
        findViewByName<eng::ui::Widget*>(requirementDialog, kRequirementButton,
                                         [this](eng::Ref* sender, TouchType touch) { onDialogClick(sender, touch); });
        if (eng::ui::Timeline* timeline = requirementTimeline) {
            // The entry plays once and hands over to the looping "standby". The callback is
            // cleared because the loop reaches a last frame too and would start itself over each
            // round.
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

// Does nothing when no bubble is up, so the delayed removal, a tap and met care can all call it.
// requirementType is left as it was, so catBaseOperationCallback can still match the request after
// the bubble has timed out.
void GameViewController::removeRequirementDialog() {
    if (!requirementDialog) return;
    requirementDialog->removeFromParent();
    requirementDialog = nullptr;
    requirementTimeline = nullptr;
}

// Unscheduled first, so the next draw comes a full kRequestSeconds from now instead of soon after
// the request just answered.
void GameViewController::restartRequestTimer() {
    unschedule(&GameViewController::randomCatRequirement);
    schedule(&GameViewController::randomCatRequirement, kRequestSeconds);
}

// Takes the player to where the request can be met. Food, sleep and bath only change the room and
// return, leaving the bubble up until the care is done there or its time runs out. The other cases
// count as answered by the tap, so the bubble goes and the timer starts over.
void GameViewController::onDialogClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (type != TouchType::ENDED || !button || button->getName() != kRequirementButton) return;
    // Holds the house to the end of the method: goToCourtyard replaces the scene, and the calls
    // after the switch still use this object.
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

// Called by the room layers through the callback set in addRoomLayer. Care counts only when
// request and room agree: a bath request is met by a call from the bathroom, while the same call
// in the dining room changes nothing.
void GameViewController::catBaseOperationCallback() {
    const bool met = (requirementType == kRequirementFood && currentSceneType == broloFramework::SceneType_DiningRoom) ||
                     (requirementType == kRequirementSleep && currentSceneType == broloFramework::SceneType_BedRoom) ||
                     (requirementType == kRequirementBath && currentSceneType == broloFramework::SceneType_BathRoom);
    if (!met) return;
    removeRequirementDialog();
    restartRequestTimer();
}

void GameViewController::placeRequirementDialog() {
    if (!requirementDialog || !catRole) return;
    eng::SkeletonAnimation* spine = catRole->getRoleSpine();
    if (!spine) return;
    // The skeleton has two ear slots, and the mirrored cat uses the other one.
    const eng::Rect ear = spine->getSlotBoundingBox(spine->isFlippedX() ? "ear_2" : "ear_1");
    // The bubble is a child of this node, so the upper left corner of the ear's box is converted
    // to this node's space.
    requirementDialog->setPosition(convertToNodeSpace(eng::Vec2(ear.getMinX(), ear.getMaxY())));
    // Hidden rather than removed while the cat walks, sleeps or is in the bedroom, so it can show
    // again if its time has not run out.
    requirementDialog->setVisible(!catRole->getIsWalking() && !catRole->getIsRoleSleeping() &&
                                  !catRole->getIsInBedRoom());
}
