/*
 * Shows a wandering cat that can speak. init builds the skeleton first, because the node's size
 * comes from it and the bubble's place comes from that size. Each entry to the stage picks a
 * random look, and showConversation runs the bubble in and, after kLineSeconds, out again.
 */
#include "Courtyard/CatNode.h"

#include <algorithm>
#include <vector>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/CatInfoManager.h"
#include "Progression/TaskManager.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace {

constexpr const char* kBubbleFile = "dialog.csb";
constexpr const char* kRemoveLineKey = "delayRemoveConversation";

}  // namespace

CatNode::~CatNode() = default;

bool CatNode::init() {
    if (!Node::init()) return false;
    catNodeSpine = eng::SkeletonAnimation::createWithJsonFile(kSkeletonFile, kAtlasFile, 1);
    if (!catNodeSpine) {
        eng::log("CatNode: no skeleton %s", kSkeletonFile);
        return false;
    }
    catNodeSpine->setScale(1);
    catNodeSpine->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
    addChild(catNodeSpine);
    // Poses the skeleton once before its bounding box is read.
    catNodeSpine->update(0);
    setContentSize(catNodeSpine->getBoundingBox().size);
    // Together with the anchor (0.5, 0) this puts the skeleton's origin exactly on the node's
    // position.
    catNodeSpine->setPosition(getContentSize().width / 2, 0);
    setAnchorPoint(eng::Vec2(0.5f, 0));
    createConversationNode();
    return true;
}

void CatNode::onEnter() {
    // The shuffle works on a local vector, so the manager's own order stays as it is.
    std::vector<CatInfo*> cats = CatInfoManager::getInstance()->getAllCatInfo();
    // Without catalogue cats the default look stays.
    if (!cats.empty()) {
        plat::Rng::URBG random;
        std::shuffle(cats.begin(), cats.end(), random);
        RoleAttributeManager::getInstance()->changeCatSkin(catNodeSpine, cats.front()->get_id());
    }
    Node::onEnter();
}

void CatNode::onExit() { Node::onExit(); }

void CatNode::playAnimation(int track, const char* name, bool loop, bool resetPose) {
    if (!catNodeSpine) return;
    // Ends the animations on all tracks, not just the given one. Resetting the pose as well keeps
    // leftovers of the old animation out of the new one.
    catNodeSpine->clearTracks();
    if (resetPose) catNodeSpine->setToSetupPose();
    catNodeSpine->setAnimation(track, name, loop);
}

void CatNode::showConversation(const std::string& line) {
    // The courtyard calls this every frame while the player's cat is near; this test keeps those
    // calls from restarting the timer or counting the task again.
    if (isConversationShowing) return;
    if (auto* text = GameUtils::findViewByName<eng::ui::Text*>(conversationNode, "txt")) text->setString(line);
    TaskManager::getInstance()->increaseTaskOperationCount(kTalkTask, 1);
    isConversationShowing = true;
    if (conversationTimeline) conversationTimeline->play("in", false);
    scheduleOnce(
        [this](float) {
            if (conversationTimeline) conversationTimeline->play("out", false);
            isConversationShowing = false;
        },
        kLineSeconds, kRemoveLineKey);
}

void CatNode::createConversationNode() {
    conversationNode = eng::ui::loadLayout(kBubbleFile);
    if (!conversationNode) return;
    eng::ui::doLayout(conversationNode);
    conversationNode->setPosition(getContentSize().width / 2, getContentSize().height * 3 / 4);
    addChild(conversationNode, PopupLayer::kTopZ);
    conversationTimeline = eng::ui::loadTimeline(kBubbleFile);
    // Without a timeline the bubble still takes its text; it just isn't animated.
    if (!conversationTimeline) return;
    conversationNode->runAction(conversationTimeline);
    conversationTimeline->play("default", true);
}
