/*
 * Offers a one-time coin reward for rating the game, guarded by a stored flag, a partner switch
 * and a flag for this run. showInNode checks all three, adds the popup and plays its entry; a tap
 * on the rating button passes a static handler to the store call. The result hops to the engine's
 * thread, where payRatingReward stores the flag and the coins in one durable step, then closes the
 * prompt that shownPrompt points to. onEnter sets that pointer and onExit clears it, so payment
 * does not depend on a popup being on stage.
 */
#include "Journal/RatingGuideLayer.h"

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/MoxetaLibrary/partner/PartnerSdkBridge.h"
#include "BroloFramework/MoxetaLibrary/systemfunction/ZBSystemFunction.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/DurableStep.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Common/VirtualCurrencyLayer.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/Scheduler.h"
#include "eng/UserDefault.h"
#include "eng/ui/Button.h"
#include "eng/ui/Timeline.h"

const char* const KEY_RATED_FLAG = "KEY_RATED_FLAG";

namespace {

const char* const kLayout = "reputation.csb";

// Set when the player closes the prompt; lives as long as the process.
bool closedThisRun = false;
// The prompt on stage, for the store's result; null when none is.
RatingGuideLayer* shownPrompt = nullptr;

// The stored value runs against its name: true, also the default for a missing key, means unrated,
// and payRatingReward stores false.
bool mayStillAsk() { return eng::UserDefault::getInstance()->getBoolForKey(KEY_RATED_FLAG, true); }

}  // namespace

RatingGuideLayer* RatingGuideLayer::showInNode(eng::Node* parent, int unused) {
    if (!parent || !PartnerSdkBridge::getInstance()->showRatingntrance() || !mayStillAsk() || closedThisRun)
        return nullptr;
    RatingGuideLayer* layer = create(parent, unused);
    if (!layer) return nullptr;
    parent->addChild(layer, kTopZ);
    layer->showRatingGuideLayer();
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_pop.mp3");
    return layer;
}

RatingGuideLayer* RatingGuideLayer::create(eng::Node* parent, int unused) {
    return eng::createWith<RatingGuideLayer>([&](RatingGuideLayer& layer) { return layer.init(parent, unused); });
}

RatingGuideLayer::~RatingGuideLayer() {
    if (shownPrompt == this) shownPrompt = nullptr;
}

bool RatingGuideLayer::init(eng::Node*, int) { return initWithCSBFile(kLayout) && root_; }

void RatingGuideLayer::onEnter() {
    PopupLayer::onEnter();
    shownPrompt = this;
}

void RatingGuideLayer::onExit() {
    // Clears the pointer only while it is this popup's: a newer prompt may have entered before
    // this one left.
    if (shownPrompt == this) shownPrompt = nullptr;
    PopupLayer::onExit();
}

void RatingGuideLayer::showRatingGuideLayer() {
    if (!timeline_) return;
    eng::ui::Timeline* timeline = timeline_;
    // The callback removes itself once the entry has played, and holds the timeline rather than
    // the popup.
    timeline->setLastFrameCallFunc([timeline] { timeline->clearLastFrameCallFunc(); });
    timeline->play("in", false);
}

void RatingGuideLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    if (type != TouchType::ENDED || !button || isClosing()) return;
    if (button->getName() == "btn_close") {
        // From here on showInNode returns null for the rest of the run, but the stored flag is
        // untouched, so a new run can ask again.
        closedThisRun = true;
        removeRatingBag();
        button->setTouchEnabled(false);
    } else if (button->getName() == "btn_reputation") {
        ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_common.mp3");
        // A static handler: the result may come after this popup is gone.
        ZBSystemFunction().go2MarketDetail(&RatingGuideLayer::showRatingReward);
    }
}

void RatingGuideLayer::showRatingReward() {
    eng::Director::getInstance()->getScheduler()->performInEngineThread(&RatingGuideLayer::payRatingReward);
}

void RatingGuideLayer::payRatingReward() {
    // A second result, or one after a rating was stored, pays nothing.
    if (!mayStillAsk()) return;
    {
        // The rated flag and the coins reach the disk together: paid once, never lost.
        DurableStep step("the rating reward");
        eng::UserDefault::getInstance()->setBoolForKey(KEY_RATED_FLAG, false);
        // Money first: the fly-in below only shows coins already in the purse.
        VirtualCurrencyManager::getInstance()->addGold(kRatingReward);
        // A failed commit ends here: no coins fly in and the popup is not closed, so the button
        // can be tapped again.
        if (!step.commit()) return;
    }
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) {
        // The purse is already paid, so a scene without this display only goes without the
        // animation.
        auto* display = GameUtils::findViewByName<VirtualCurrencyLayer*>(scene, VirtualCurrencyLayer::kCommonName);
        const eng::Vec2 from(broloFramework::SCREEN_SIZE.width / 2, broloFramework::SCREEN_SIZE.height / 2);
        if (display) display->addVirtualCurrencyWithAction(kRatingReward, kCurrencyGold, from, true);
    }
    if (shownPrompt) shownPrompt->removeRatingBag();
}

void RatingGuideLayer::removeRatingBag() { close(); }

void RatingGuideLayer::resetForTests() {
    closedThisRun = false;
    shownPrompt = nullptr;
}
