/*
 * Offers and carries out one exchange of diamonds for coins. show works out the coins lacking and
 * opens the popup only if the purse has enough diamonds; missing_ then stays fixed. updateUI and
 * exchange both derive their amounts from missing_ through diamondsFor, so the numbers on the
 * popup are the ones exchanged. Either button starts the popup's departure, and only the yes
 * button touches the purse.
 */
#include "Common/ExchangePopup.h"

#include <cmath>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Common/VirtualCurrencyLayer.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/ui/Button.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"

namespace {
const char* const kLayout = "exchange.csb";
const char* const kRefusedAd = "shop";
}  // namespace

int ExchangePopup::diamondsFor(int missingCoins) {
    // The division is done in double because whole-number division would drop the remainder before
    // ceil sees it. At 60 coins a diamond, 60 missing coins need 1 diamond and 61 need 2.
    return static_cast<int>(std::ceil(missingCoins / static_cast<double>(VirtualCurrencyManager::kGoldPerDiamond)));
}

void ExchangePopup::show(int price) {
    VirtualCurrencyManager* purse = VirtualCurrencyManager::getInstance();
    // A price of 500 with 380 coins in hand leaves 120 missing, so 2 diamonds. With 600 in hand
    // the difference is -100, and the offer becomes the full 500, so 9 diamonds.
    int missing = price - purse->getGoldValue();
    // With the price already on hand (or more), the whole price is offered.
    if (missing <= 0) missing = price;
    if (purse->getVitrualCurrencyValue(kCurrencyDiamond) < diamondsFor(missing)) return;
    if (ExchangePopup* popup = create(missing)) popup->showOnRunningScene();
}

ExchangePopup* ExchangePopup::create(int missing) {
    return eng::createWith<ExchangePopup>([missing](ExchangePopup& popup) { return popup.init(missing); });
}

bool ExchangePopup::init(int missing) {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    missing_ = missing;
    updateUI();
    return true;
}

void ExchangePopup::updateUI() {
    const int diamonds = diamondsFor(missing_);
    auto setNumber = [this](const char* holder, int value) {
        auto* label = findViewByName<eng::ui::TextAtlas*>(findViewByName<eng::Node*>(root_, holder), "number");
        if (label) label->setString("/" + std::to_string(value));
        else eng::log("%s: %s/number missing", kLayout, holder);
    };
    setNumber("icon_small_diamond", diamonds);
    // The coins are whole diamonds' worth and can exceed the shortage: 61 missing coins show 2
    // diamonds and 120 coins.
    setNumber("icon_small_coin", diamonds * VirtualCurrencyManager::kGoldPerDiamond);
}

void ExchangePopup::onEnter() {
    PopupLayer::onEnter();
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_pop.mp3");
    if (timeline_) timeline_->play(kInAnimation, false);
    ZBAdsManager::getInstance()->showBannerAds("main");
}

void ExchangePopup::onExit() {
    // Takes down the banner that onEnter put up, so the two calls must stay paired.
    ZBAdsManager::getInstance()->removeBannerAds();
    PopupLayer::onExit();
}

void ExchangePopup::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    if (type != TouchType::ENDED || !button) return;
    // Leaving may release the popup, and the pressed button with it, yet the button is still used
    // at the end of this method.
    eng::RefPtr<ExchangePopup> hold(this);
    if (button->getName() == "btn_no") {
        playCloseSound();
        // Only a refusal leaves with the shop's ad.
        setLeavingAd(kRefusedAd);
        leave();
    } else if (button->getName() == "btn_yes") {
        ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_shop_buy.mp3");
        exchange();
        // The popup closes even when the purse refuses the exchange.
        close();
    }
    // Each button acts once.
    button->setTouchEnabled(false);
}

void ExchangePopup::exchange() {
    const int diamonds = diamondsFor(missing_);
    const int coins = diamonds * VirtualCurrencyManager::kGoldPerDiamond;
    if (!VirtualCurrencyManager::getInstance()->exchangeGoldWithDiamond(diamonds, coins)) {
        // The purse refused (the diamonds went meanwhile): no coins to fly in.
        eng::log("ExchangePopup: %d diamonds for %d coins refused", diamonds, coins);
        return;
    }
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    auto* display = findViewByName<VirtualCurrencyLayer*>(scene, VirtualCurrencyLayer::kCommonName);
    // The exchange has already been made by now; a scene without the display only goes without the
    // flying coins.
    if (!display) return;
    const eng::Vec2 centre(broloFramework::SCREEN_SIZE.width * 0.5f, broloFramework::SCREEN_SIZE.height * 0.5f);
    display->addVirtualCurrencyWithAction(coins, kCurrencyGold, centre, true);
}

void ExchangePopup::close() { playOutThenRemove(); }
