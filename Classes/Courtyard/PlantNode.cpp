/*
 * Shows one plant, counts down to its next harvest and pays for it on a tap. The harvest time in
 * the user defaults is what decides readiness; the countdown, the tap and the payment all work
 * from it. A tap on an unready plant brings up the time bubble, while a ready one plays its reward
 * animation, whose callback leads to pay(). pay() stores the new time and starts the one-second
 * tick again, which stops itself once the plant is ready. init() has to set the record first, as
 * nearly everything else reads it.
 */
#include "Courtyard/PlantNode.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Component/helper/NodeTouchListener.h"
#include "GameData/CourtyardInfo.h"
#include "GameData/DurableStep.h"
#include "GameData/FoodInfoManager.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Progression/TaskManager.h"
#include "eng/Camera.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Log.h"
#include "eng/Touch.h"
#include "eng/UserDefault.h"
#include "eng/armature/ArmatureData.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace {

constexpr const char* kCountDownFile = "countdown.csb";
constexpr const char* kCoinIcon = "ui_public/public/award/coin_icon.png";
constexpr const char* kCountDownKey = "updateCountDownTime";
constexpr const char* kEnableTouchKey = "delayEnableTouch";
constexpr const char* kHideBubbleKey = "hideCountDownAnimation";
constexpr float kBubbleStandbySeconds = 4;

// One key per plant id: id 7 gives "PLANT_NODE_PREFIX_7". Two records with the same id would share
// their harvest time.
std::string harvestKey(const CourtyardInfo* info) {
    return PlantNode::kHarvestTimePrefix + std::to_string(info->get_id());
}

// The time is kept as decimal text in whole seconds, the form pay() writes.
long long lastHarvest(const CourtyardInfo* info) {
    return InfoBase::parseInt64(eng::UserDefault::getInstance()->getStringForKey(harvestKey(info).c_str(), ""));
}

long long nowSeconds() { return plat::Clock::nowMillis() / 1000; }

std::string fruitIcon(int fruit) {
    char path[64];
    std::snprintf(path, sizeof path, "content/food/%d.png", fruit);
    return path;
}

}  // namespace

PlantNode* PlantNode::create(CourtyardInfo* info) {
    return eng::createWith<PlantNode>([info](PlantNode& plant) { return plant.init(info); });
}

PlantNode::~PlantNode() { nodetouch::release(touchListener); }

bool PlantNode::init(CourtyardInfo* record) {
    if (!Node::init()) return false;
    if (!record) {
        eng::log("PlantNode: no plant record");
        return false;
    }
    info = record;
    // Named so a script or a tool can tell the plants apart.
    setName("plant_" + std::to_string(info->get_id()));
    initListener();
    // Drawn once per node and not stored: a tree keeps its fruit from harvest to harvest, but may
    // bear another kind when the node is built again.
    if (isTree(info)) fruitId = GameUtils::randomI(kFirstFruit, kLastFruit);

    const std::string& file = info->get_armature_file();
    char path[256];
    std::snprintf(path, sizeof path, "animations/courtyardAnimation/%s/%s.ExportJson", file.c_str(), file.c_str());
    eng::armature::ArmatureDataManager::getInstance()->addArmatureFileInfo(path);
    armature = eng::Armature::create(info->get_animation_name());
    if (armature) {
        addChild(armature);
        // The touch area and the place of the countdown both come from this size, so it has to be
        // set before createCountDownNode() runs.
        setContentSize(armature->getContentSize());
        armature->setPosition(getContentSize().width / 2, 0);
    } else {
        eng::log("PlantNode %d: no armature %s", info->get_id(), info->get_animation_name().c_str());
    }
    setAnchorPoint(eng::Vec2(0.5f, 0));
    createCountDownNode();
    if (armature) GameUtils::changeBoneSkin(armature, "fruit", fruitIcon(fruitId));
    return true;
}

bool PlantNode::isTree(const CourtyardInfo* record) {
    return record && record->get_armature_file().find("tree") != std::string::npos;
}

// The comparison is strict. With a harvest at 1000 and an interval of 60, the plant is not ready
// at 1060 (1000 < 1000 fails) but is at 1061.
bool PlantNode::canGetReward(CourtyardInfo* record) {
    if (!record) {
        eng::log("PlantNode::canGetReward: no plant record");
        return false;
    }
    // Compared this way round so a damaged far-off time cannot overflow the difference.
    return lastHarvest(record) < nowSeconds() - record->get_interval_time();
}

// With an interval of 600 and a harvest 240 seconds ago this gives 360. When exactly the interval
// has passed it gives 0, although canGetReward() still refuses for that one second.
long long PlantNode::remainingSeconds(CourtyardInfo* record) {
    if (!record || canGetReward(record)) return 0;
    // A time ahead of the clock (set back since) counts as a harvest now, not as a longer wait.
    const long long passed = std::max(0LL, nowSeconds() - lastHarvest(record));
    return std::max(0LL, record->get_interval_time() - passed);
}

void PlantNode::initListener() { touchListener = nodetouch::listen(this, this); }

// Tests against the node's own rectangle, starting at 0,0, with the transform taking care of
// position and scale. Callers that don't need the hit position pass null for point.
bool PlantNode::hitTest(const eng::Vec2& screenPoint, const eng::Camera* through, eng::Vec3* point) const {
    const eng::Rect rect(0, 0, getContentSize().width, getContentSize().height);
    return eng::isScreenPointInRect(screenPoint, through, getWorldToNodeTransform(), rect, point);
}

bool PlantNode::touchBegan(eng::Touch* touch, eng::Event*) { return hitTest(touch->getLocation(), camera, nullptr); }

void PlantNode::touchMoved(eng::Touch*, eng::Event*) {}

void PlantNode::touchEnded(eng::Touch* touch, eng::Event*) {
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/grass.mp3", false);
    // A tap has to end on the plant and within 10 units of where it began, so dragging across the
    // courtyard does not harvest.
    if (!hitTest(touch->getLocation(), camera, nullptr)) return;
    if (touch->getStartLocation().distance(touch->getLocation()) >= kTapMovedBelow) return;
    // The stored time changes only in pay(), so the plant still counts as ready while its reward
    // animation plays. Turning the listener off for 5 seconds keeps a second tap from starting
    // another harvest in that time.
    touchListener->setEnabled(false);
    eng::EventListenerTouchOneByOne* listener = touchListener;
    scheduleOnce([listener](float) { listener->setEnabled(true); }, kLockSeconds, kEnableTouchKey);
    if (!canGetReward(info)) {
        if (armature) armature->getAnimation()->play(info->get_click_animation());
        showCountDownAnimation();
        return;
    }
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/coin_out.mp3", false);
    // With no armature there is no animation event to wait for, so the harvest is paid at once.
    if (!armature) {
        pay();
        return;
    }
    armature->getAnimation()->play(info->get_reward_animation());
    armature->getAnimation()->setMovementEventCallFunc(
        [this](eng::Armature* a, eng::MovementEventType type, const std::string& name) {
            onArmatureAnimationCallback(a, type, name);
        });
}

void PlantNode::onArmatureAnimationCallback(eng::Armature* source, eng::MovementEventType, const std::string&) {
    // One harvest pays once, whatever the event.
    if (source) source->getAnimation()->setMovementEventCallFunc(nullptr);
    pay();
}

void PlantNode::pay() {
    std::string icon;
    int count = 0;
    {
        // The harvest's pay, its time and its task count reach the disk together: never paid twice, never lost.
        DurableStep step("harvest of plant " + std::to_string(info->get_id()));
        TaskManager::getInstance()->increaseTaskOperationCount(isTree(info) ? kTreeTask : kPlantTask, 1);
        // A record with a coin amount below 1 pays one fruit instead; otherwise the amount is paid
        // in gold.
        if (info->get_get_coin() < 1) {
            FoodInfoManager::getInstance()->updateOwnedFoodCount(fruitId, 1);
            icon = fruitIcon(fruitId);
            count = 1;
        } else {
            VirtualCurrencyManager::getInstance()->addVitrualCurrency(kCurrencyGold, info->get_get_coin());
            icon = kCoinIcon;
            count = info->get_get_coin();
        }
        eng::UserDefault::getInstance()->setStringForKey(harvestKey(info).c_str(), std::to_string(nowSeconds()));
        // A refused store ends here, with no fly-in and no restarted countdown for a harvest that
        // was not kept.
        if (!step.commit()) return;
    }
    GameUtils::showRewardGetAnimation(icon, count);
    // Sets the label now rather than a second later. The tick has to be scheduled again because it
    // removed itself when the plant became ready.
    updateCountDownTime(0);
    schedule([this](float dt) { updateCountDownTime(dt); }, 1, kCountDownKey);
    showCountDownAnimation();
}

void PlantNode::createCountDownNode() {
    countDownNode = eng::ui::loadLayout(kCountDownFile);
    // Without the layout the plant can still be harvested; the label update and the bubble check
    // for the absent parts themselves.
    if (!countDownNode) return;
    eng::ui::doLayout(countDownNode);
    countDownNode->setPosition(getContentSize().width / 2, 0);
    addChild(countDownNode, PopupLayer::kTopZ);
    countDownTimeline = eng::ui::loadTimeline(kCountDownFile);
    if (countDownTimeline) {
        countDownNode->runAction(countDownTimeline);
        countDownTimeline->play("default", true);
    }
    updateCountDownTime(0);
    schedule([this](float dt) { updateCountDownTime(dt); }, 1, kCountDownKey);
}

void PlantNode::updateCountDownTime(float) {
    // Ends the tick once there is nothing left to count; pay() starts it again.
    if (canGetReward(info)) {
        unschedule(kCountDownKey);
        return;
    }
    if (!countDownNode) return;
    const long long remaining = remainingSeconds(info);
    char text[32];
    // Minutes are not split into hours: 3725 seconds show as 62:05.
    std::snprintf(text, sizeof text, "%02lld:%02lld", remaining / 60, remaining % 60);
    if (auto* down = GameUtils::findViewByName<eng::ui::Text*>(countDownNode, "down")) down->setString(text);
}

void PlantNode::showCountDownAnimation() {
    eng::ui::Timeline* timeline = countDownTimeline;
    if (!timeline) return;
    // The bubble runs in three stages: "in" plays once, its last frame starts the looping
    // "standby", and 4 seconds later "out" hides it.
    timeline->setLastFrameCallFunc([this, timeline]() {
        // Removed before "standby" loops, or the end of each loop would start this step again.
        timeline->clearLastFrameCallFunc();
        timeline->play("standby", true);
        scheduleOnce([this](float dt) { hideCountDownAnimation(dt); }, kBubbleStandbySeconds, kHideBubbleKey);
    });
    timeline->play("in", false);
}

void PlantNode::hideCountDownAnimation(float) {
    if (countDownTimeline) countDownTimeline->play("out", false);
}
