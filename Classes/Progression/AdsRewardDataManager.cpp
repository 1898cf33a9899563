/*
 * Reads the free-reward items from a table and keeps the progress of each in the key-value store
 * under keys made from the item's name. The rows are loaded once by the constructor; counts and
 * products are not cached, so their getters read the store, and each write is followed by a flush.
 * A payout resets the count and draws the next product through randomNextRewardProductID.
 */
#include "Progression/AdsRewardDataManager.h"

#include <algorithm>

#include "BroloFramework/Utils/CSVParse.h"
#include "GameData/ClothesInfo.h"
#include "GameData/ClothesInfoManager.h"
#include "GameData/FoodInfo.h"
#include "GameData/FoodInfoManager.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "eng/UserDefault.h"

namespace {

const char* const kTableFile = "configs/AdsRewardConfig.csv";
const char* const kCountSuffix = "_COUNT_SUFIX";
const char* const kProductSuffix = "_REWARD_ID_SUFIX";

// For FreeFood the count is stored under ADS_REWARD_ITEM_PREFIX_FreeFood_COUNT_SUFIX; changing any
// of the three parts cuts players off from their saved progress.
std::string itemKey(const std::string& name) { return AdsRewardItemData::kKeyPrefix + name; }

// Takes the list by value because shuffling reorders it. An empty list gives 0, which the caller
// treats as no product, so 0 cannot serve as a real id.
template <class T>
int drawId(std::vector<T*> items) {
    if (items.empty()) return 0;
    plat::Rng::URBG random;
    std::shuffle(items.begin(), items.end(), random);
    return items.front()->get_id();
}

bool isLockedClothes(const std::string& product) {
    ClothesInfo* clothes = ClothesInfoManager::getInstance()->getClothesInfo(InfoBase::parseInt(product));
    return clothes && !clothes->isUnlock();
}

}  // namespace

AdsRewardDataManager::AdsRewardDataManager() {
    auto* table = broloFramework::CSVParse::create(kTableFile);
    if (!table) return;
    for (int r = 1; r < table->getRows(); ++r) {
        auto item = std::make_unique<AdsRewardItemData>();
        if (item->initFromCSV(table, r)) items_.push_back(std::move(item));
    }
    if (items_.empty()) eng::log("%s: no free-reward items", kTableFile);
}

AdsRewardItemData* AdsRewardDataManager::getRewardItem(const std::string& name) const {
    AdsRewardItemData* found = nullptr;
    for (const auto& item : items_)
        if (item->get_name() == name) found = item.get();
    return found;
}

std::vector<std::string> AdsRewardDataManager::getRewardItemName() const {
    std::vector<std::string> names;
    for (const auto& item : items_) names.push_back(item->get_name());
    return names;
}

void AdsRewardDataManager::increaseItemSuccessCount(const std::string& name, int n) {
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey((itemKey(name) + kCountSuffix).c_str(), getItemCurrentCount(name) + n);
    store->flush();
}

int AdsRewardDataManager::getItemCurrentCount(const std::string& name) const {
    return eng::UserDefault::getInstance()->getIntegerForKey((itemKey(name) + kCountSuffix).c_str(), 0);
}

std::string AdsRewardDataManager::getRewardProductID(const std::string& name) {
    std::string product = eng::UserDefault::getInstance()->getStringForKey((itemKey(name) + kProductSuffix).c_str(), "");
    if (name == kFreeDress && !product.empty() && !isLockedClothes(product)) product.clear();
    if (product.empty()) product = randomNextRewardProductID(name);
    return product;
}

// Zeroes the count, then draws the next product at once. For a dress the old item must be unlocked
// before this call, or it is still among the locked clothes and can be drawn again.
void AdsRewardDataManager::clearCurrentRewardItemData(const std::string& name) {
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey((itemKey(name) + kCountSuffix).c_str(), 0);
    store->flush();
    randomNextRewardProductID(name);
}

std::string AdsRewardDataManager::randomNextRewardProductID(const std::string& name) {
    // Currencies have no product, so nothing is stored for them.
    if (name == kFreeGold || name == kFreeDiamond) return "";
    int id = 0;
    if (name == kFreeFood) id = drawId(FoodInfoManager::getInstance()->getFoodsByShopID(kFoodShop));
    else if (name == kFreeDress) id = drawId(ClothesInfoManager::getInstance()->getLockedClothes());
    const std::string product = id ? std::to_string(id) : std::string();
    if (product.empty() && (name == kFreeFood || name == kFreeDress))
        eng::log("%s: nothing to draw for %s", kTableFile, name.c_str());
    auto* store = eng::UserDefault::getInstance();
    // An empty result is stored too and replaces the old product, so the next getRewardProductID
    // tries the draw again.
    store->setStringForKey((itemKey(name) + kProductSuffix).c_str(), product);
    store->flush();
    return product;
}

bool AdsRewardDataManager::canGetItemReward(const std::string& name) const {
    // Only the dress can run out here; an empty food shop still answers true and shows up as an
    // empty product instead.
    if (name != kFreeDress) return true;
    return !ClothesInfoManager::getInstance()->getLockedClothes().empty();
}
