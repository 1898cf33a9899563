// The reward popup, the celebration and the count-down of GameUtils.
#include <deque>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/Scheduler.h"
#include "eng/Sprite.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"

bool GameUtils::isRewardAnimationShowing = false;
eng::Node* GameUtils::_tipNode = nullptr;
eng::ui::Timeline* GameUtils::_tipNodeAction = nullptr;

namespace {

constexpr const char* kRewardLayout = "get.csb";
constexpr const char* kCelebrateLayout = "congratulate.csb";
constexpr const char* kCountDownLayout = "mingames_count.csb";
constexpr const char* kInAnimation = "in";
constexpr int kGoFrame = 205;
constexpr int kTickEvery = 60;
constexpr int kTickOffset = 25;

struct RewardData {
    std::string iconPath;
    int count = 0;
};

std::deque<RewardData> rewardQueue;
std::function<void()> celebrateCallback;
std::function<void()> countDownCallback;

void playEffect(const char* path) { ZBAudioUtil::getInstance()->playEffect(path); }

// The node added to the scene for an overlay. It tells the slot when it leaves the stage, so a
// scene change that destroys the overlay before its end handler never leaves the slot pointing at it.
class OverlayNode : public eng::Node {
public:
    static OverlayNode* create() { return eng::createWithInit<OverlayNode>(); }
    std::function<void(OverlayNode*)> onLeftStage;

    void onExit() override {
        eng::Node::onExit();
        if (onLeftStage) {
            auto notify = onLeftStage;
            notify(this);
        }
    }
};

struct Overlay {
    OverlayNode* node = nullptr;
    eng::ui::Timeline* timeline = nullptr;
};

// The layout laid out inside an overlay node, with its timeline running; empty (logged) when the
// file or its "in" animation is missing, since only that animation's end removes an overlay.
Overlay buildOverlay(const char* file) {
    eng::Node* root = eng::ui::loadLayout(file);
    if (!root) return {};
    eng::ui::Timeline* timeline = eng::ui::loadTimeline(file);
    if (!timeline || !timeline->isAnimationInfoExists(kInAnimation)) {
        eng::log("%s has no \"%s\" animation; the overlay is not shown", file, kInAnimation);
        return {};
    }
    eng::ui::doLayout(root);
    OverlayNode* node = OverlayNode::create();
    node->setContentSize(root->getContentSize());
    node->addChild(root);
    root->runAction(timeline);
    return {node, timeline};
}

eng::Scene* runningScene(const char* what) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) eng::log("%s: no running scene", what);
    return scene;
}

void clearSlot() {
    GameUtils::_tipNode = nullptr;
    GameUtils::_tipNodeAction = nullptr;
}

void showNextReward() {
    if (GameUtils::_tipNode || rewardQueue.empty()) return;
    const RewardData next = rewardQueue.front();
    rewardQueue.pop_front();
    GameUtils::showRewardGetAnimation(next.iconPath, next.count);
}

// An overlay destroyed with its scene: forget it and let waiting rewards go on in the next scene.
void forgetOverlay(OverlayNode* node) {
    if (GameUtils::_tipNode != node) return;
    const bool wasReward = GameUtils::isRewardAnimationShowing;
    clearSlot();
    celebrateCallback = nullptr;
    if (wasReward) GameUtils::isRewardAnimationShowing = false;
    eng::Director::getInstance()->getScheduler()->performFunctionInEngineThread(showNextReward);
}

// Each end handler removes its own node and clears the slot only while the slot still holds it.
void endOverlay(OverlayNode* node, eng::ui::Timeline* timeline) {
    eng::RefPtr<OverlayNode> hold(node);
    timeline->clearLastFrameCallFunc();
    node->onLeftStage = nullptr;
    const bool inSlot = GameUtils::_tipNode == node;
    node->removeFromParent();
    if (inSlot) clearSlot();
}

void rewardEnded(OverlayNode* node, eng::ui::Timeline* timeline) {
    const bool inSlot = GameUtils::_tipNode == node;
    endOverlay(node, timeline);
    if (inSlot) GameUtils::isRewardAnimationShowing = false;
    showNextReward();
}

void celebrationEnded(OverlayNode* node, eng::ui::Timeline* timeline) {
    eng::RefPtr<OverlayNode> hold(node);
    timeline->clearLastFrameCallFunc();
    if (GameUtils::_tipNode == node) {
        auto callback = std::move(celebrateCallback);
        celebrateCallback = nullptr;
        if (callback) callback();
    }
    endOverlay(node, timeline);
    // Rewards asked for during the celebration waited for it.
    showNextReward();
}

// Puts the overlay into the tip slot and plays it at the top of the scene.
void showInSlot(const Overlay& overlay, void (*ended)(OverlayNode*, eng::ui::Timeline*), const char* sound,
                eng::Scene* scene) {
    OverlayNode* node = overlay.node;
    eng::ui::Timeline* timeline = overlay.timeline;
    timeline->setLastFrameCallFunc([node, timeline, ended] { ended(node, timeline); });
    node->onLeftStage = forgetOverlay;
    GameUtils::_tipNode = node;
    GameUtils::_tipNodeAction = timeline;
    playEffect(sound);
    timeline->play(kInAnimation, false);
    scene->addChild(node, PopupLayer::kTopZ);
}

}  // namespace

void GameUtils::showRewardGetAnimation(const std::string& iconPath, int count) {
    if (isRewardAnimationShowing || _tipNode) {
        rewardQueue.push_back({iconPath, count});
        return;
    }
    eng::Scene* scene = runningScene("showRewardGetAnimation");
    if (!scene) return;
    Overlay overlay = buildOverlay(kRewardLayout);
    if (!overlay.node) return;
    if (auto* icon = findViewByName<eng::Sprite*>(overlay.node, "icon")) icon->setTexture(iconPath);
    // The digit atlas draws its "/" glyph before the number.
    if (auto* label = findViewByName<eng::ui::TextAtlas*>(overlay.node, "AtlasLabel_1"))
        label->setString("/" + std::to_string(count));
    isRewardAnimationShowing = true;
    showInSlot(overlay, rewardEnded, "sounds/ui/get_coin.mp3", scene);
}

void GameUtils::showCelebrateAnimation(bool levelUp, const std::function<void()>& callback) {
    if (_tipNode) return;
    eng::Scene* scene = runningScene("showCelebrateAnimation");
    Overlay overlay = scene ? buildOverlay(kCelebrateLayout) : Overlay{};
    if (!overlay.node) {
        // The level-up popup opens from the callback: without the overlay it opens at once.
        if (callback) callback();
        return;
    }
    celebrateCallback = callback;
    if (auto* badge = findViewByName<eng::Sprite*>(overlay.node, "new_iocn2_43"))
        badge->setTexture(levelUp ? "ui/congratulate/new_iocn3.png" : "ui/congratulate/new_iocn2.png");
    showInSlot(overlay, celebrationEnded, "sounds/ui/level_up.mp3", scene);
}

void GameUtils::showCountDownAnimation(eng::Node* parent, const std::function<void()>& callback) {
    Overlay overlay = parent ? buildOverlay(kCountDownLayout) : Overlay{};
    if (!overlay.node) {
        // The game starts from the callback: without the count-down it starts at once.
        eng::log("showCountDownAnimation: no count-down shown");
        if (callback) callback();
        return;
    }
    countDownCallback = callback;
    OverlayNode* node = overlay.node;
    eng::ui::Timeline* timeline = overlay.timeline;
    timeline->setFrameEventCallFunc([](int frame, const std::string&) {
        if (frame == kGoFrame) {
            playEffect("sounds/ui/game_go.mp3");
        } else if (frame % kTickEvery == kTickOffset) {
            playEffect("sounds/ui/timecount.mp3");
        }
    });
    timeline->setLastFrameCallFunc([node, timeline] {
        eng::RefPtr<OverlayNode> hold(node);
        timeline->clearLastFrameCallFunc();
        auto finished = std::move(countDownCallback);
        countDownCallback = nullptr;
        if (finished) finished();
        node->removeFromParent();
    });
    timeline->play(kInAnimation, false);
    parent->addChild(node, PopupLayer::kTopZ);
}

size_t GameUtils::pendingRewardCount() { return rewardQueue.size(); }

void GameUtils::resetOverlays() {
    if (auto* node = dynamic_cast<OverlayNode*>(_tipNode)) node->onLeftStage = nullptr;
    clearSlot();
    isRewardAnimationShowing = false;
    rewardQueue.clear();
    celebrateCallback = nullptr;
    countDownCallback = nullptr;
}
