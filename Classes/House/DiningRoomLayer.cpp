/*
 * Keeps a list of owned food ids and shows one of them at a time in a single FoodItemNode. A
 * change of the owned food rebuilds the list, and updateUI sorts it and hands the current id to
 * the slot. A tap and a drop on the bowl both end in feed, which spends a unit only if the cat
 * accepts. During the tutorial the order is fixed: one tap first, then the drop. If the cat is
 * asleep on entry, the shelf stays hidden until sleepiness reaches kNeedMax.
 */
#include "House/DiningRoomLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/MoxetaLibrary/spine/SpineUtils.h"
#include "Component/helper/DragSprite.h"
#include "GameData/FoodInfoManager.h"
#include "Journal/GuidanceController.h"
#include "Role/Role.h"
#include "eng/Log.h"
#include "eng/Touch.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/Timeline.h"

namespace {

RoleAttributeManager* attributes() { return RoleAttributeManager::getInstance(); }
FoodInfoManager* foods() { return FoodInfoManager::getInstance(); }
bool tutorialRunning() { return !attributes()->isGuidenceEnd(); }
void sendEvent(const char* name) { ZBAnalysis::getInstance()->sendEvent(name, ""); }

}  // namespace

DiningRoomLayer::~DiningRoomLayer() {
    removeAllChildren();
    // onEnter registers for food changes and onExit leaves that registration in place, so it ends
    // only here.
    foods()->removeDelegate(this);
}

bool DiningRoomLayer::init() {
    if (!initWithCSBFile(kLayout)) return false;
    rebuildOwnedFoods();
    updateUI();
    return true;
}

void DiningRoomLayer::rebuildOwnedFoods() {
    ownedFoodIds.clear();
    for (const auto& [id, count] : foods()->getOwnedFoodRecord()) {
        // A food the catalogue no longer knows cannot be eaten; its stock stays as it is.
        if (!foods()->getFoodInfo(std::atoi(id.c_str()))) {
            eng::log("DiningRoomLayer: food %s is not in the catalogue; left off the shelf", id.c_str());
            continue;
        }
        ownedFoodIds.push_back(id);
    }
}

void DiningRoomLayer::updateUI() {
    eng::Node* container = findViewByName<eng::Node*>(root_, "food_container");
    if (!foodItemNode) {
        foodItemNode = FoodItemNode::create(0);
        if (!foodItemNode) return;
        foodItemNode->setDragDelegate(this);
        if (container)
            container->addChild(foodItemNode, 0);
        else
            addChild(foodItemNode, kDragZ);
    }
    // The stable sort keeps foods with equal timestamps in the order they had before.
    std::stable_sort(ownedFoodIds.begin(), ownedFoodIds.end(), [](const std::string& a, const std::string& b) {
        return foods()->getFoodLastObtainTimestamp(std::atoi(a.c_str())) >
               foods()->getFoodLastObtainTimestamp(std::atoi(b.c_str()));
    });
    if (ownedFoodIds.empty()) {
        foodItemNode->setFoodID(0);
        return;
    }
    // If the list shrinks from three foods to two, index 2 becomes 1. A negative index turns into
    // a huge unsigned value and so also ends at the last food.
    if (static_cast<unsigned>(currentIndex) >= ownedFoodIds.size()) currentIndex = static_cast<int>(ownedFoodIds.size()) - 1;
    foodItemNode->setFoodID(std::atoi(ownedFoodIds[currentIndex].c_str()));
}

void DiningRoomLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    const int size = static_cast<int>(ownedFoodIds.size());
    if (button->getName() == "btn_back") {
        // Paging wraps: with three foods, back from 0 goes to 2 and next from 2 goes to 0. On an
        // empty shelf back leaves -1, which updateUI can take.
        if (--currentIndex < 0) currentIndex = size - 1;
    } else if (button->getName() == "btn_next") {
        if (++currentIndex > size - 1) currentIndex = 0;
    } else {
        return;
    }
    if (size > 1) ZBAudioUtil::getInstance()->playEffect("sounds/ui/page_turning.mp3", false);
    updateUI();
}

void DiningRoomLayer::onEnter() {
    GameBaseLayer::onEnter();
    foods()->addDelegate(this);
    attributes()->addDelegate(this);
    if (role_) {
        eng::SkeletonAnimation* spine = role_->getRoleSpine();
        // The scale comes before the bowl is measured, since the drop point is taken from the
        // scaled skeleton; in the other order drops would be expected at the wrong place.
        role_->setScale(kCatScale);
        if (spine) {
            // A world box of the scaled cat: the drop is tested where the bowl is seen.
            const eng::Rect bowl = spine->getSlotBoundingBox("bowl_1");
            bowlPoint = eng::Vec2(bowl.getMidX(), bowl.getMidY());
        }
        if (timeline_) timeline_->play("in", false);
        role_->playIdleAnimation(true);
        if (spine) {
            SpineUtils::setSlotsAlpha(spine, "bowl_1", 1);
            SpineUtils::setSlotsAlpha(spine, "bowl_2", 1);
        }
    } else if (timeline_) {
        timeline_->play("in", false);
    }
    if (foodItemNode) foodItemNode->setCameraMask(1, true);
    if (root_ && attributes()->getIsRoleSleeping()) root_->setVisible(false);
    updateUI();
    if (tutorialRunning()) sendEvent("NoviceGuide_4");
}

void DiningRoomLayer::onExit() {
    attributes()->removeDelegate(this);
    GameBaseLayer::onExit();
}

void DiningRoomLayer::onItemDragBegin(eng::Node*, eng::Touch*, eng::Event*) {
    canDrag = !attributes()->getIsRoleSleeping();
}

void DiningRoomLayer::onItemDraged(eng::Node* item, eng::Touch* touch, eng::Event* event) {
    auto* slot = dynamic_cast<FoodItemNode*>(item);
    if (!canDrag || !slot || slot->getFoodID() < 1) return;
    if (!dragSprite) {
        char image[48];
        std::snprintf(image, sizeof image, "content/food/%d.png", slot->getFoodID());
        dragSprite = DragSprite::create(image);
        if (!dragSprite) return;
        // The drag runs through the slot's touch, not the sprite's own.
        dragSprite->setTouchEnable(false);
        dragSprite->setPosition(slot->getIconWorldPosition());
        dragSprite->setResponsePoint(bowlPoint);
        dragSprite->setItemID(slot->getFoodID());
        dragSprite->setResponseCallback([this](DragSprite* sprite) { onDragFoodResponsed(sprite); });
        addToUILayer(dragSprite, kDragZ);
        // Only the number on the slot drops, say from 3 to 2; the stock is untouched until feed,
        // and onItemDragEnd shows the real count again.
        slot->updateCount(foods()->getOwnedFoodCount(slot->getFoodID()) - 1);
    }
    dragSprite->touchMoved(touch, event);
}

void DiningRoomLayer::onItemDragEnd(eng::Node* item, eng::Touch*, eng::Event*) {
    if (!dragSprite) return;
    if (auto* slot = dynamic_cast<FoodItemNode*>(item)) slot->updateCount(foods()->getOwnedFoodCount(slot->getFoodID()));
    dragSprite->removeFromParent();
    dragSprite = nullptr;
    canDrag = false;
}

void DiningRoomLayer::feed(int foodId, const char* tutorialEvent, int guidanceStep) {
    if (!role_ || !role_->eatFood(foods()->getFoodInfo(foodId))) {
        updateUI();
        return;
    }
    // Taps pass 0, so only an accepted drop completes a guidance step.
    if (guidanceStep > 0) GuidanceController::getInstance()->setStepCompleted(guidanceStep);
    if (tutorialRunning()) sendEvent(tutorialEvent);
    foods()->updateOwnedFoodCount(foodId, -1);
    reportBaseOperation();
}

void DiningRoomLayer::onDragFoodResponsed(eng::Ref* sender) {
    auto* sprite = dynamic_cast<DragSprite*>(sender);
    if (!sprite) return;
    // Keeps the layer alive to the end of the method even if something called from feed releases
    // it.
    eng::RefPtr<DiningRoomLayer> keep(this);
    // The id is read before the removal, which can destroy the sprite. With dragSprite cleared a
    // later onItemDragEnd returns at once, and with canDrag false further moves of this touch
    // create no second sprite.
    const int id = sprite->getItemID();
    sprite->removeFromParent();
    dragSprite = nullptr;
    canDrag = false;
    // In the tutorial a drop counts only after the tap; before that nothing is fed or spent.
    if (tutorialRunning() && !tappedOnce) {
        updateUI();
        return;
    }
    feed(id, "NoviceGuide_6", kDropGuidanceStep);
}

void DiningRoomLayer::onItemClicked(eng::Node* item) {
    auto* slot = dynamic_cast<FoodItemNode*>(item);
    if (!slot) return;
    eng::RefPtr<DiningRoomLayer> keep(this);
    const int id = slot->getFoodID();
    // The reverse of the rule for drops: a second tap in the tutorial is refused, which leaves the
    // drop as the way to feed.
    if (tutorialRunning() && tappedOnce) {
        updateUI();
        return;
    }
    // A sleeping cat is not fed through the refusal.
    if (attributes()->getIsRoleSleeping()) return;
    // Set after the sleep check, so tapping while the cat sleeps does not use up the tutorial's
    // one tap.
    tappedOnce = true;
    feed(id, "NoviceGuide_5", 0);
}

void DiningRoomLayer::onUserFoodNumChanged(bool added) {
    rebuildOwnedFoods();
    // The newest food sorts to the front, so index 0 brings it into view; after a loss the page
    // stays where it was, within the range updateUI allows.
    if (added) currentIndex = 0;
    updateUI();
}

void DiningRoomLayer::onRoleAttributeChanged(AttributeType type) {
    if (type == kAttributeSleepiness && attributes()->getSleepiness() == RoleAttributeManager::kNeedMax && root_)
        root_->setVisible(true);
}

void DiningRoomLayer::beforeCaptureScreen() {
    if (root_ && root_->isVisible()) root_->setVisible(false);
}

void DiningRoomLayer::afterCaptureScreen() {
    // A shelf hidden for a sleeping cat must not reappear just because a photo was taken.
    if (root_ && !attributes()->getIsRoleSleeping()) root_->setVisible(true);
}
