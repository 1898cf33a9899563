/*
 * Sends a gift balloon up the right side of the screen and pays its coins in one of two ways. The
 * plain button credits them at once and closes the balloon; the video button waits for the ad's
 * answer, then hands over to the shared reward popup, whose callback does the crediting. A
 * file-wide pointer allows one balloon at a time and lets remove() and shown() reach it. In both
 * ways the coin animation plays only after the durable step has committed.
 */
#include "Progression/LivingRoomRewardLayer.h"

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/DurableStep.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Progression/GetTipNode.h"
#include "Common/PopupSupport.h"
#include "Progression/VideoOffer.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Actions.h"
#include "eng/Easing.h"
#include "eng/Log.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/Timeline.h"

namespace {

const char* const kLayout = "balloon.csb";
const char* const kPlacement = "gift";
constexpr float kRiseSeconds = 5.0f;
constexpr float kRiseEaseRate = 5.0f;
constexpr float kDropSoundDelay = 2.7f;
constexpr float kRightInset = 200.0f;
constexpr float kBelowScreen = -350.0f;
constexpr float kTopInset = 350.0f;
constexpr int kLeastWait = 1;
constexpr int kMostWait = 5;

// The one balloon on show; a raw pointer, cleared whenever it leaves the stage.
LivingRoomRewardLayer* gShown = nullptr;

}  // namespace

LivingRoomRewardLayer* LivingRoomRewardLayer::shown() { return gShown; }

void LivingRoomRewardLayer::showInNode(eng::Node* parent) {
    if (!parent || gShown) return;
    if (!RoleAttributeManager::getInstance()->isGuidenceEnd()) return;
    // The whole balloon depends on a video being on offer, although its plain button needs none.
    if (!progression::canOfferVideo(kPlacement)) return;
    LivingRoomRewardLayer* layer = create();
    if (!layer) return;
    // Set before addChild, so that code run while the layer enters already finds it through
    // shown().
    gShown = layer;
    parent->addChild(layer);
}

void LivingRoomRewardLayer::remove() {
    if (gShown) gShown->close();
}

LivingRoomRewardLayer* LivingRoomRewardLayer::create() {
    return eng::createWithInit<LivingRoomRewardLayer>();
}

bool LivingRoomRewardLayer::init() {
    if (!initWithCSBFile("")) return false;
    initVideoRewardUINode();
    return true;
}

void LivingRoomRewardLayer::initVideoRewardUINode() {
    // A second call must not load another balloon over the first.
    if (balloon_) return;
    balloon_ = eng::ui::loadLayout(kLayout);
    if (!balloon_) {
        eng::log("%s: no balloon, the gift does not show", kLayout);
        return;
    }
    eng::ui::doLayout(balloon_);
    balloonTimeline_ = eng::ui::loadTimeline(kLayout);
    if (balloonTimeline_) {
        balloon_->runAction(balloonTimeline_.get());
        balloonTimeline_->play(kStandbyAnimation, true);
    }
    addToUILayer(balloon_, 0);
    setClickForBtns(balloon_, nullptr);

    const eng::Size screen = broloFramework::SCREEN_SIZE;
    balloon_->setPosition(eng::Vec2(screen.width - kRightInset, kBelowScreen));
    const float wait = static_cast<float>(GameUtils::randomI(kLeastWait, kMostWait));
    // Both ends share the same x, 200 in from the right edge, so the balloon moves straight up,
    // from 350 below the screen to 350 under its top.
    auto* rise = eng::EaseIn::create(
        eng::MoveTo::create(kRiseSeconds, eng::Vec2(screen.width - kRightInset, screen.height - kTopInset)), kRiseEaseRate);
    auto* sound = eng::Sequence::create(eng::DelayTime::create(kDropSoundDelay), eng::CallFunc::create([] {
        ZBAudioUtil::getInstance()->playEffect("sounds/ui/drop_line.mp3");
    }));
    // After the random wait the rise and the sound start together: with a wait of 3 seconds the
    // sound comes at 5.7 and the balloon arrives at 8.
    balloon_->runAction(eng::Sequence::create(eng::DelayTime::create(wait), eng::Spawn::create(rise, sound)));
}

void LivingRoomRewardLayer::onEnter() {
    PopupLayer::onEnter();
    if (balloonTimeline_) balloonTimeline_->play(kInAnimation, false);
}

void LivingRoomRewardLayer::onExit() {
    if (gShown == this) gShown = nullptr;
    PopupLayer::onExit();
    // Held for the video asked on this visit only: back on stage, the balloon hears nothing until it asks again.
    setAdListening(AdListening::None);
}

void LivingRoomRewardLayer::close() {
    // Cleared here as well as in onExit, so a new balloon can be shown even if the removal does
    // not lead to onExit. The comparison keeps a layer from wiping the pointer to another one.
    if (gShown == this) gShown = nullptr;
    removeFromParent();
}

void LivingRoomRewardLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (type != TouchType::ENDED || !button) return;
    // close() takes the layer off its parent, which may drop the last other reference while this
    // method is still running.
    eng::RefPtr<LivingRoomRewardLayer> hold(this);
    if (button->getName() == "btn_video_gift") {
        // The answer must reach this balloon alone, or the screens below would pay it too.
        setAdListening(AdListening::Exclusive);
        // Keeps the result of the request: when it is false, onAdsRewarded ignores whatever answer
        // arrives.
        videoPending_ = ZBAdsManager::getInstance()->showRewardAds(kPlacement);
    } else if (button->getName() == "btn_get") {
        {
            // Not stored, not received: the balloon stays with its coins still to take.
            DurableStep step("the balloon's coins");
            VirtualCurrencyManager::getInstance()->addVitrualCurrency(kCurrencyGold, kGiftCoins);
            if (!step.commit()) return;
        }
        // Closed only after the step's block has ended, with the coins committed; a failed commit
        // has already returned above.
        close();
        GameUtils::showRewardGetAnimation(popup::kAwardCoinIcon, kGiftCoins);
    }
}

void LivingRoomRewardLayer::onAdsRewarded(int, std::string, int, bool skipped) {
    if (!videoPending_) return;
    // Cleared before acting, so a repeated answer to the same request cannot open a second popup.
    // A skipped video closes the balloon without coins.
    videoPending_ = false;
    if (skipped) {
        close();
        return;
    }
    showRewardTipNode();
}

void LivingRoomRewardLayer::showRewardTipNode() {
    GetTipNode::show("ui_public/daily/award_coin.png", "ui_public/public/lable_coin.png", "", kGiftCoins,
                     [](bool doubled) {
                         // Captures nothing of the balloon, so the coins are paid even if it has
                         // left the stage by the time the popup answers. Credit and animation use
                         // the same total, doubled or not.
                         const int coins = doubled ? 2 * kGiftCoins : kGiftCoins;
                         DurableStep step("the balloon's video coins");
                         VirtualCurrencyManager::getInstance()->addGold(coins);
                         if (step.commit()) GameUtils::showRewardGetAnimation(popup::kAwardCoinIcon, coins);
                     });
}
