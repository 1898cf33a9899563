/*
 * The care screens' common steps: building an idling cat, charging for a purchase and filling the
 * details panel. Panel nodes are looked up by name at each call, and those a layout lacks are
 * skipped without a log.
 */
#include "Care/CareSupport.h"

#include "BroloFramework/Utils/ViewFinder.h"
#include "Common/ExchangePopup.h"
#include "Role/CatPreview.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/Button.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/Text.h"

namespace care {

namespace {

const char* const kCoinIcon = "ui_public/public/currency/coin/coin_icon.png";
const char* const kDiamondIcon = "ui_public/public/currency/diamond/diamond_icon.png";
const char* const kLevelLockText = "级解锁";

template <class T>
T child(eng::Node* parent, const char* name) {
    return broloFramework::findViewByName<T>(parent, name);
}

void setVisible(eng::Node* root, const char* name, bool visible) {
    if (auto* node = child<eng::Node*>(root, name)) node->setVisible(visible);
}

void setText(eng::Node* parent, const char* name, const std::string& text) {
    if (auto* label = child<eng::ui::Text*>(parent, name)) label->setString(text);
}

}  // namespace

eng::SkeletonAnimation* createCatPreview(float scale) {
    eng::SkeletonAnimation* preview = catpreview::create(scale);
    if (!preview) return nullptr;
    preview->setAnimation(0, "idle", true);
    catpreview::play(preview, "cat_idle");
    return preview;
}

// The purse is checked for the whole total before anything is charged. A shortage returns false
// even when the exchange popup opens, so the caller must not hand over the item and has to call
// again for a new attempt.
bool pay(int costCoin, int costDiamond, int count) {
    const Price unit = priceOf(costCoin, costDiamond);
    const CurrencyType currency = unit.currency;
    const int total = unit.amount * count;
    VirtualCurrencyManager* purse = VirtualCurrencyManager::getInstance();
    if (!purse->isVitrualCurrencyPlenty(currency, total)) {
        if (currency == kCurrencyGold) ExchangePopup::show(total);
        return false;
    }
    // False here means the store could not take the payment (logged): nothing was taken.
    return purse->costVitrualCurrency(currency, total);
}

void showDetails(eng::Node* root, const Details& details) {
    setVisible(root, "details_bg", true);
    setText(root, "title", details.name);
    // The sum shows the one cost that is set when the other is 0: 120 coins and 0 diamonds show
    // "120".
    setText(root, "price", std::to_string(details.costCoin + details.costDiamond));
    if (auto* icon = child<eng::Sprite*>(root, "coin_icon")) {
        if (details.costCoin > 0) icon->setTexture(kCoinIcon);
        if (details.costDiamond > 0) icon->setTexture(kDiamondIcon);
    }
    // These two are opposites here, but the level lock below hides both, so it has to run after
    // them.
    setVisible(root, "btn_buy", !details.unlocked);
    setVisible(root, "switch", details.unlocked);
    auto* rate = child<eng::Node*>(root, "rate_bg");
    if (rate) {
        rate->setVisible(!details.rate.empty());
        setText(rate, "rate_number", details.rate);
    }
    auto* lock = child<eng::Node*>(root, "class_lock");
    if (lock) lock->setVisible(details.levelLocked);
    if (details.levelLocked) {
        // A null lock is tolerated: the lookup returns null for a null parent and no text is set.
        setText(lock, "number", std::to_string(details.unlockLevel) + kLevelLockText);
        setVisible(root, "btn_buy", false);
        setVisible(root, "switch", false);
    }
}

}  // namespace care
