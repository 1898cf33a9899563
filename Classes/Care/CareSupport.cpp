#include "Care/CareSupport.h"

#include <algorithm>

#include "BroloFramework/MoxetaLibrary/spine/SpineUtils.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "BroloFramework/Utils/ViewFinder.h"
#include "DressUp/DressDataManager.h"
#include "DressUp/DressUtils.h"
#include "Common/ExchangePopup.h"
#include "Role/RoleAttributeManager.h"
#include "eng/BlendFunc.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/spine/Skeleton.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/Button.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/Text.h"

namespace care {

namespace {

const char* const kRoomSlots[] = {"bowl_1", "bowl_2", "food_1", "nest_1", "nest_2"};
const char* const kToySlotMark = "toy_";
const char* const kCoinIcon = "ui_public/public/currency/coin/coin_icon.png";
const char* const kDiamondIcon = "ui_public/public/currency/diamond/diamond_icon.png";
const char* const kLevelLockText = "级解锁";
constexpr int kLevelsPerStage = 10;
constexpr int kLastStage = 3;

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

int growthStage() {
    return std::min(RoleAttributeManager::getInstance()->getCurrentLevel() / kLevelsPerStage + 1, kLastStage);
}

std::string stageIdleAnimation() { return std::to_string(growthStage()) + "cat_idle"; }

eng::SkeletonAnimation* createCatPreview(float scale) {
    eng::spine::SkeletonData* data = GameUtils::getCatSpineData();
    eng::SkeletonAnimation* preview = data ? eng::SkeletonAnimation::createWithData(data) : nullptr;
    if (!preview) {
        eng::log("care: %s", "no cat skeleton for the preview");
        return nullptr;
    }
    preview->setAtlas(GameUtils::catSpineAtlas);
    preview->setPremultipliedAlpha(true);
    preview->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
    preview->setScale(scale);
    for (const char* slot : kRoomSlots) SpineUtils::setSlotsAlpha(preview, slot, 0);
    for (const auto& slot : preview->getSkeleton()->getSlots())
        if (slot.data && slot.data->name.find(kToySlotMark) != std::string::npos)
            SpineUtils::setSlotsAlpha(preview, slot.data->name, 0);
    preview->setAnimation(0, "idle", true);
    preview->setAnimation(0, stageIdleAnimation(), true);
    return preview;
}

void dressCatPreview(eng::SkeletonAnimation* preview) {
    if (!preview) return;
    RoleAttributeManager::hideCatDecorateSlots(preview);
    for (const auto& [part, id] : DressDataManager::getInstance()->getLatestDressData())
        DressUtils::changeClothesWithSpine(preview, part, DressUtils::clothesImageBase(part, id), true);
}

CurrencyType currencyOf(int costCoin, int costDiamond) { return costCoin < 1 ? kCurrencyDiamond : kCurrencyGold; }

bool pay(int costCoin, int costDiamond, int count) {
    const CurrencyType currency = currencyOf(costCoin, costDiamond);
    const int total = (costCoin + costDiamond) * count;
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
    setText(root, "price", std::to_string(details.costCoin + details.costDiamond));
    if (auto* icon = child<eng::Sprite*>(root, "coin_icon")) {
        if (details.costCoin > 0) icon->setTexture(kCoinIcon);
        if (details.costDiamond > 0) icon->setTexture(kDiamondIcon);
    }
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
        setText(lock, "number", std::to_string(details.unlockLevel) + kLevelLockText);
        setVisible(root, "btn_buy", false);
        setVisible(root, "switch", false);
    }
}

}  // namespace care
