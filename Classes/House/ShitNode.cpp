/*
 * Shows one dropping that can be tapped away and settles what its removal is worth. A touch goes
 * from touchBegan to touchEnded, and a short tap inside the figure leads to dismissShit. A plain
 * dropping plays "out" and leaves on its last frame, while a golden one must first have its coin
 * stored by showCoinGetAnimation and stays if that fails. Either way the count in
 * RoleAttributeManager falls by one per dismissal, and the listener's enabled state keeps it to
 * one.
 */
#include "House/ShitNode.h"

#include <climits>

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Component/helper/NodeTouchListener.h"
#include "GameData/DurableStep.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Actions.h"
#include "eng/Camera.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/Touch.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/Timeline.h"

namespace {

constexpr const char* kClearSound = "sounds/ui/stool_click.mp3";
constexpr const char* kCoinIcon = "ui_public/public/award/coin_icon.png";
constexpr float kCoinSeconds = 1.0f;

}  // namespace

ShitNode* ShitNode::create(bool golden) {
    return eng::createWith<ShitNode>([golden](ShitNode& node) { return node.init(golden); });
}

ShitNode::~ShitNode() { nodetouch::release(listener); }

bool ShitNode::init(bool golden) {
    if (!eng::Node::init()) return false;
    isGolden = golden;
    initBaseNode();
    if (!root) return false;
    initListener();
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    eng::Node* normal = root->findByName("shit_1");
    if (normal) normal->setVisible(!golden);
    if (eng::Node* gold = root->findByName("shit_2")) gold->setVisible(golden);
    // The size is taken from "shit_1" for a golden dropping too, since a hidden node keeps its
    // content size. With 80 by 60 the root lands at 40, 30, the middle of this node's box.
    const eng::Size size = normal ? normal->getContentSize() : root->getContentSize();
    root->setPosition(size.width / 2, size.height / 2);
    setContentSize(size);
    return true;
}

void ShitNode::initBaseNode() {
    root = eng::ui::loadLayout(kLayout);
    if (!root) {
        eng::log("ShitNode: %s cannot be loaded", kLayout);
        return;
    }
    eng::ui::doLayout(root);
    addChild(root, INT_MAX);
    // A missing timeline is no failure: the figure stands still, and dismissShit then removes it
    // without "out".
    timeline = eng::ui::loadTimeline(kLayout);
    if (!timeline) return;
    root->runAction(timeline);
    timeline->play("standby", true);
}

void ShitNode::initListener() { listener = nodetouch::listen(this, this); }

bool ShitNode::isInTouchArea(eng::Touch* touch) const {
    eng::Node* area = root ? root->findByName("shit") : nullptr;
    if (!area) return false;
    // The point is in the area's own space, where its corner is 0, 0. The bounding box has its
    // origin in the parent's space, so only its size is used.
    const eng::Vec2 point = area->convertToNodeSpace(touch->getLocation());
    const eng::Rect box = area->getBoundingBox();
    return eng::Rect(0, 0, box.size.width, box.size.height).containsPoint(point);
}

// Unlike isInTouchArea, this tests the node's whole content box and takes the camera into account.
bool ShitNode::hitTest(const eng::Vec2& screenPoint, const eng::Camera* camera, eng::Vec3* point) const {
    const eng::Rect rect(0, 0, getContentSize().width, getContentSize().height);
    return eng::isScreenPointInRect(screenPoint, camera, getWorldToNodeTransform(), rect, point);
}

bool ShitNode::touchBegan(eng::Touch* touch, eng::Event*) { return isInTouchArea(touch); }

void ShitNode::touchMoved(eng::Touch*, eng::Event*) {}

void ShitNode::touchEnded(eng::Touch* touch, eng::Event*) {
    // The lift must be inside the figure as well as the start. A drag of 6 across and 8 up is
    // exactly 10 away and no longer a tap.
    if (!isInTouchArea(touch) || touch->getLocation().distance(touch->getStartLocation()) >= kTapBelow) return;
    // Cleared once: a second tap while "out" plays finds the listener off.
    listener->setEnabled(false);
    dismissShit();
}

void ShitNode::dismissShit() {
    // removeFromParent may drop the last reference, and isGolden is still read after it.
    eng::RefPtr<ShitNode> keep(this);
    if (isGolden) {
        if (!showCoinGetAnimation()) {
            // Not stored, not received: the dropping stays with its coin still to take.
            listener->setEnabled(true);
            return;
        }
    } else if (timeline && timeline->isAnimationInfoExists("out")) {
        eng::ui::Timeline* tl = timeline;
        timeline->setLastFrameCallFunc([this, tl]() {
            eng::RefPtr<ShitNode> self(this);
            tl->clearLastFrameCallFunc();
            removeFromParent();
        });
        // Played once, not looped. The count and the sound below do not wait for it, so the
        // dropping is already counted out while it still fades from view.
        timeline->play("out", false);
    } else {
        removeFromParent();
    }
    RoleAttributeManager::getInstance()->changeShit(-1, isGolden);
    ZBAudioUtil::getInstance()->playEffect(kClearSound, false);
    // The golden one leaves only now, because the coin's start was worked out from its place in
    // the scene.
    if (isGolden) removeFromParent();
}

bool ShitNode::showCoinGetAnimation() {
    {
        // The payment has its own scope, so the step is closed before anything is shown.
        DurableStep step("the golden dropping's coin");
        VirtualCurrencyManager::getInstance()->addGold(1);
        if (!step.commit()) return false;
    }
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    eng::Node* coin = scene ? eng::ui::loadLayout(kCoinLayout) : nullptr;
    if (coin) {
        eng::ui::doLayout(coin);
        scene->addChild(coin, INT_MAX);
        if (eng::ui::Timeline* coinTimeline = eng::ui::loadTimeline(kCoinLayout)) {
            coin->runAction(coinTimeline);
            coinTimeline->play("in", true);
        }
        const eng::Size& size = getContentSize();
        // The coin hangs on the scene, not on this node, so it outlives the dropping. It starts at
        // the dropping's middle in world coordinates.
        coin->setPosition(convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
        // Rise and fade run together, then the coin removes itself. On a screen 1200 high it
        // climbs 400 in one second.
        coin->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::MoveBy::create(kCoinSeconds, eng::Vec2(0, broloFramework::SCREEN_SIZE.height / 3)),
                               eng::FadeOut::create(kCoinSeconds)),
            eng::RemoveSelf::create()));
    } else {
        eng::log("ShitNode: %s cannot be loaded, the coin is paid without it", kCoinLayout);
    }
    // Shown with or without the coin figure, since the gold is stored by now.
    GameUtils::showRewardGetAnimation(kCoinIcon, 1);
    return true;
}
