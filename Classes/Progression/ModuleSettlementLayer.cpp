/*
 * Shows one level reward at a time as a gift box and pays it out. showInNode builds the popup and
 * puts it on the running scene; a tap on the box opens it, btn_get takes the amounts as they are,
 * and btn_double asks for a video whose rewarded event doubles them. Both ways end in
 * closeModuleSettlementLayer, which queues the removal, credits the currencies in one durable step
 * and starts the fly-in. The static pointer marks the popup on screen and is cleared by the
 * closing step or the destructor, whichever comes first.
 */
#include "Progression/ModuleSettlementLayer.h"

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/DurableStep.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Common/PopupSupport.h"
#include "Progression/VideoOffer.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"

ModuleSettlementLayer* ModuleSettlementLayer::m_pModuleSettlementLayer = nullptr;

namespace {
const char* const kLayout = "award.csb";
const char* const KEY_DELAY_SHOW_GET = "KEY_DELAY_SHOW_GET";
const char* const kOpenAnimation = "gift_in2";
const char* const kOpenedAnimation = "gift_standby";
// Long enough for the player to see the video offer before the plain take.
constexpr float kGetButtonDelay = 3.0f;

// Writes the amount into the AtlasLabel_1 found under the holder, behind a slash: 50 becomes
// "/50". A null holder or a missing label is logged, and the popup goes on without the number.
void setAmount(eng::Node* holder, int amount) {
    auto* label = holder ? dynamic_cast<eng::ui::TextAtlas*>(holder->findByName("AtlasLabel_1")) : nullptr;
    if (label) label->setString("/" + std::to_string(amount));
    else eng::log("%s: AtlasLabel_1 missing under %s", kLayout, holder ? holder->getName().c_str() : "(none)");
}
}  // namespace

ModuleSettlementLayer* ModuleSettlementLayer::showInNode(int coin, int diamond, const Callback& callback) {
    ModuleSettlementLayer* shown = m_pModuleSettlementLayer;
    if (!shown) {
        shown = create(coin, diamond, callback);
        // The pointer is set once the popup is on stage, so a failed build or show leaves it null
        // and a later call can try again.
        if (shown && shown->showOnRunningScene()) {
            m_pModuleSettlementLayer = shown;
            shown->showModuleSettlementLayer();
            ZBAudioUtil::getInstance()->playEffect("sound/ui/bt_pop.mp3");
        } else {
            shown = nullptr;
        }
    }
    ZBAudioUtil::getInstance()->playEffect("sound/ui/bt_common.mp3");
    return shown;
}

ModuleSettlementLayer* ModuleSettlementLayer::create(int coin, int diamond, const Callback& callback) {
    return eng::createWith<ModuleSettlementLayer>(
        [&](ModuleSettlementLayer& popup) { return popup.init(coin, diamond, callback); });
}

ModuleSettlementLayer::~ModuleSettlementLayer() {
    // Gone with its scene before the closing step: the next level-up may show its own.
    if (m_pModuleSettlementLayer == this) m_pModuleSettlementLayer = nullptr;
}

bool ModuleSettlementLayer::init(int coin, int diamond, const Callback& callback) {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    coin_ = coin;
    diamond_ = diamond;
    callback_ = callback;
    box_ = root_->findByName("bg");
    eng::Node* single = root_->findByName("award1");
    eng::Node* both = root_->findByName("award2");
    // With one currency at zero the sum is simply the other one: 0 coins and 5 diamonds give 5
    // with the diamond icon. The two-icon view is kept when both amounts are non-zero.
    if (coin == 0 || diamond == 0) {
        if (both) both->setVisible(false);
        setAmount(single, coin + diamond);
        if (auto* image = dynamic_cast<eng::ui::ImageView*>(single)) image->loadTexture(coin == 0 ? popup::kAwardDiamondIcon : popup::kAwardCoinIcon);
    } else {
        if (single) single->setVisible(false);
        setAmount(both ? both->findByName("icon_1") : nullptr, coin);
        setAmount(both ? both->findByName("icon_2") : nullptr, diamond);
    }
    setClickForWidgets(root_);
    // Beside the listeners already there: this popup does not hold the events alone.
    setAdListening(AdListening::Shared);
    return true;
}

void ModuleSettlementLayer::setClickForWidgets(eng::Node* node) {
    // Walks the whole tree below a non-null node and gives each widget the same listener.
    // onWidgetClick tells them apart by node name, so a renamed node in the layout loses its
    // action.
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(node))
        widget->addTouchEventListener([this](eng::Ref* sender, TouchType type) { onWidgetClick(sender, type); });
    for (eng::Node* child : node->getChildren()) setClickForWidgets(child);
}

void ModuleSettlementLayer::showModuleSettlementLayer() {
    playEntry();
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/magic_zing.mp3");
}

void ModuleSettlementLayer::onEnter() {
    PopupLayer::onEnter();
    updateVideoBtn();
}

void ModuleSettlementLayer::onExit() {
    // The delayed step holds a bare pointer to the button, so it must not run once the popup has
    // left the stage.
    if (isScheduled(KEY_DELAY_SHOW_GET)) unschedule(KEY_DELAY_SHOW_GET);
    PopupLayer::onExit();
}

void ModuleSettlementLayer::updateVideoBtn() {
    if (eng::Node* button = root_->findByName("btn_double"))
        button->setVisible(progression::canOfferDoubleVideoInAdsEdition());
}

void ModuleSettlementLayer::onWidgetClick(eng::Ref* sender, TouchType type) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (type != TouchType::ENDED || !node || isClosing()) return;
    const std::string& name = node->getName();
    if (name == "btn_get") {
        closeModuleSettlementLayer(false);
    } else if (name == "btn_double") {
        ZBAudioUtil::getInstance()->playEffect("sound/ui/bt_common.mp3");
        videoPending_ = ZBAdsManager::getInstance()->showRewardAds(progression::kDoublePlacement);
        ZBAudioUtil::getInstance()->pauseBackgroundMusic();
        // Refused at once: no video will come to bring the music back.
        if (!videoPending_) ZBAudioUtil::getInstance()->resumeBackgroundMusic();
    } else if (name == "bg" && !opened_) {
        openBox();
    }
}

void ModuleSettlementLayer::openBox() {
    playEntry(kOpenAnimation, kOpenedAnimation);
    eng::Node* get = root_->findByName("btn_get");
    // The plain take is held back for 3 seconds only when a video can be offered; without an offer
    // the button is left as it is.
    if (get && progression::canOfferDoubleVideoInAdsEdition()) {
        get->setVisible(false);
        scheduleOnce([get](float) { get->setVisible(true); }, kGetButtonDelay, KEY_DELAY_SHOW_GET);
    }
    // From here on a tap on bg does nothing, so the box opens once.
    opened_ = true;
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/hd_fx_sys_newrecord.mp3");
}

void ModuleSettlementLayer::onAdsLoaded(int adsType) {
    if (adsType != kAdsTypeBanner && !isClosing()) updateVideoBtn();
}

void ModuleSettlementLayer::onAdsRewarded(int, std::string, int, bool skipped) {
    // Other popups' videos reach this listener too.
    if (!videoPending_ || isClosing()) return;
    // Cleared first, so a second event for the same video is ignored. A skipped video leaves the
    // popup open and the player can choose again.
    videoPending_ = false;
    ZBAudioUtil::getInstance()->resumeBackgroundMusic();
    if (!skipped) closeModuleSettlementLayer(true);
}

void ModuleSettlementLayer::closeModuleSettlementLayer(bool doubled) {
    // No "out": the reward leaves on the next frame, its callback after it.
    if (!beginClosing()) return;
    // Queued before the credit, so the popup leaves and calls back even when the commit below
    // fails.
    eng::Node* runner = box_ ? box_ : this;
    runner->runAction(eng::CallFunc::create([this] {
        // Removal may drop the last reference while this code still runs, so the hold keeps the
        // popup alive to the end. The static pointer is cleared before done(), which lets the
        // callback show another reward.
        eng::RefPtr<ModuleSettlementLayer> hold(this);
        const Callback done = callback_;
        removeFromParent();
        if (m_pModuleSettlementLayer == this) m_pModuleSettlementLayer = nullptr;
        if (done) done();
    }));
    const int factor = doubled ? 2 : 1;
    // 50 coins and 5 diamonds doubled are credited as 100 and 10; an amount of zero is neither
    // credited nor flown in.
    const int coins = coin_ * factor;
    const int diamonds = diamond_ * factor;
    {
        // Both currencies reach the disk in one commit.
        DurableStep step("the level reward");
        if (coins > 0) VirtualCurrencyManager::getInstance()->addVitrualCurrency(kCurrencyGold, coins);
        if (diamonds > 0) VirtualCurrencyManager::getInstance()->addVitrualCurrency(kCurrencyDiamond, diamonds);
        // Runs inside the step, so its store changes share the commit with the currencies.
        if (onCredit_) onCredit_();
        // No coins or diamonds fly in for a reward that was not stored.
        if (!step.commit()) return;
    }
    if (coins > 0) GameUtils::showRewardGetAnimation(popup::kAwardCoinIcon, coins);
    if (diamonds > 0) GameUtils::showRewardGetAnimation(popup::kAwardDiamondIcon, diamonds);
}
