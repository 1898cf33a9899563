/*
 * Shows the balances held by VirtualCurrencyManager and animates amounts flying into them. init()
 * binds the layout's nodes, onEnter() subscribes to balance changes, and each notification redraws
 * both numbers. An amount not yet added waits in pendingCredits_ under its own id until
 * creditOnce() takes it out and pays it, called either when the last icon lands or from onExit().
 * Taking the entry out is what keeps those two paths from paying twice.
 */
#include "Common/VirtualCurrencyLayer.h"

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "Common/ExchangePopup.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "eng/NotificationCenter.h"
#include "eng/Sprite.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"

const char* const VirtualCurrencyLayer::kCommonName = "VirtualCurrencyLayerCommonName";

namespace {
const char* const kLayout = "currency_ui.csb";
const char* const kCoinPicture = "ui_public/public/currency/coin/coin_icon.png";
const char* const kDiamondPicture = "ui_public/public/currency/diamond/diamond_icon.png";
const char* const kArrivalSound = "sound/ui/coin_in_bag.mp3";
// The plus button offers the coins of a usual price.
constexpr int kPlusCoinPrice = 300;
constexpr int kFlyingIcons = 5;
// Icon i waits i * 0.1 s, so the fifth starts at 0.4 s; after 0.75 s of flight and 0.25 s of
// fading the amount is credited about 1.4 s after the call.
constexpr float kIconStagger = 0.1f;
constexpr float kFlight = 0.75f;
constexpr float kFade = 0.25f;
constexpr float kLinger = 0.5f;
constexpr int kIconZ = 65534;
}  // namespace

VirtualCurrencyLayer* VirtualCurrencyLayer::create() { return eng::createWithInit<VirtualCurrencyLayer>(); }

bool VirtualCurrencyLayer::init() {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    setName(kCommonName);
    eng::Node* coin = findViewByName<eng::Node*>(root_, "coin");
    eng::Node* diamond = findViewByName<eng::Node*>(root_, "diamond");
    coinNumber_ = findViewByName<eng::ui::TextAtlas*>(coin, "number");
    diamondNumber_ = findViewByName<eng::ui::TextAtlas*>(diamond, "number");
    coinIcon_ = findViewByName<eng::Node*>(coin, "icon");
    diamondIcon_ = findViewByName<eng::Node*>(diamond, "icon");
    // A missing node is logged but does not fail init(): updateUI() skips a null number, and the
    // flight does without a null icon.
    if (!coinNumber_ || !diamondNumber_ || !coinIcon_ || !diamondIcon_)
        eng::log("%s: coin/number, coin/icon, diamond/number or diamond/icon missing", kLayout);
    updateUI();
    return true;
}

void VirtualCurrencyLayer::updateUI() {
    VirtualCurrencyManager* purse = VirtualCurrencyManager::getInstance();
    if (coinNumber_) coinNumber_->setString(std::to_string(purse->getGoldValue()));
    if (diamondNumber_) diamondNumber_->setString(std::to_string(purse->getDiamondValue()));
}

void VirtualCurrencyLayer::onEnter() {
    StudioLayer::onEnter();
    if (timeline_) timeline_->play("in", false);
    // Registered under this object, the key by which onExit() drops the observer; the lambda holds
    // a plain pointer to the display and must not outlive that.
    eng::NotificationCenter::getInstance()->addObserver(
        this, [this](eng::Ref* sender) { localCurrencyChanged(sender); }, kVirtualCurrencyValueChangedNotification);
    // A balance may have changed while the display was away.
    updateUI();
}

void VirtualCurrencyLayer::onExit() {
    // Unsubscribing comes first, so a balance change caused by the credits below no longer redraws
    // a display that is leaving. The loop ends because creditOnce() erases the entry it is given.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    // The icons go with the display; what they would have credited is credited now.
    while (!pendingCredits_.empty()) creditOnce(pendingCredits_.begin()->first);
    StudioLayer::onExit();
}

void VirtualCurrencyLayer::localCurrencyChanged(eng::Ref*) { updateUI(); }

void VirtualCurrencyLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (type != TouchType::ENDED || !node || node->getName() != "plus_coin") return;
    ExchangePopup::show(kPlusCoinPrice);
}

void VirtualCurrencyLayer::addVirtualCurrencyWithAction(int value, CurrencyType type, const eng::Vec2& from,
                                                        bool alreadyAdded) {
    if (value == 0) return;
    // Whatever is not gold is treated as diamond, here and in the choice of picture.
    eng::Node* icon = type == kCurrencyGold ? coinIcon_ : diamondIcon_;
    if (icon) {
        const eng::Size size = icon->getContentSize();
        // The middle of the counter's icon in world coordinates. Without an icon the previous
        // target stays in use.
        targetPoint_ = icon->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    }
    // The flying icons are children of this layer, so their destination must be in its own
    // coordinates.
    const eng::Vec2 target = convertToNodeSpace(targetPoint_);
    // Real ids start at 0, so -1 tells the last icon that there is nothing to credit.
    int creditId = -1;
    if (!alreadyAdded) {
        creditId = nextCreditId_++;
        pendingCredits_[creditId] = {type, value};
    }
    const char* picture = type == kCurrencyGold ? kCoinPicture : kDiamondPicture;
    for (int i = 0; i < kFlyingIcons; ++i) {
        eng::Sprite* sprite = eng::Sprite::create(picture);
        // Without the picture the icon still flies, so the credit still comes at its time.
        if (!sprite) sprite = eng::Sprite::create();
        sprite->setPosition(from);
        // Transparent and scaled to nothing, so icons still waiting for their turn do not show at
        // the starting point.
        sprite->setOpacity(0);
        sprite->setScale(0);
        addChild(sprite, kIconZ);
        const bool last = i == kFlyingIcons - 1;
        sprite->runAction(eng::Sequence::create(
            eng::DelayTime::create(i * kIconStagger), eng::CallFunc::create([sprite] { sprite->setOpacity(255); }),
            eng::Spawn::create(eng::MoveTo::create(kFlight, target), eng::RotateBy::create(kFlight, 360),
                               eng::ScaleTo::create(kFlight, 1.0f)),
            eng::FadeOut::create(kFade), eng::CallFunc::create([this, last, creditId] {
                // Each of the five icons plays the sound, also when the amount was already added;
                // only the last one credits.
                ZBAudioUtil::getInstance()->playEffect(kArrivalSound);
                if (last && creditId >= 0) creditOnce(creditId);
            }),
            eng::DelayTime::create(kLinger), eng::RemoveSelf::create()));
    }
}

void VirtualCurrencyLayer::creditOnce(int creditId) {
    auto it = pendingCredits_.find(creditId);
    if (it == pendingCredits_.end()) return;
    // Copied because erase() invalidates the iterator. Erasing before paying means that a call
    // with the same id during the payment finds nothing left to pay.
    const Credit credit = it->second;
    pendingCredits_.erase(it);
    VirtualCurrencyManager::getInstance()->addVitrualCurrency(credit.type, credit.value);
}
