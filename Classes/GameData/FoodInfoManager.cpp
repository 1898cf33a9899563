/*
 * Loads the food and recipe tables at construction, indexes the records by id and by shop, and
 * keeps the player's stock as a dictionary from food id text to a time-and-count text. The record
 * vectors own the objects and the maps hold plain pointers to them, so a pointer handed out is
 * good only while the manager lives. A stock change first edits memory and notifies in
 * changeOwnedFoodCount, then goes to storedDictionary::write, which an open DurableStep holds
 * until its commit.
 */
#include "GameData/FoodInfoManager.h"

#include <climits>

#include "GameData/CatLevel.h"
#include "GameData/CatalogueLoader.h"
#include "GameData/DurableStep.h"
#include "GameData/StoredDictionary.h"
#include "eng/Clock.h"

namespace {

const char* const kFoodTable = "configs/food.csv";
const char* const kCookingTable = "configs/food_cooking.csv";
const char* const kOwnedFoodFile = "OwnedFoodRecordFileName.mx";

// The stock value is "<milliseconds>_<count>".
std::string firstPiece(const std::string& text) { return text.substr(0, text.find('_')); }

std::string lastPiece(const std::string& text) {
    // Text without a separator comes back whole: "1700000000000_5" gives "5", and a bare "5" also
    // gives "5".
    size_t cut = text.rfind('_');
    return cut == std::string::npos ? text : text.substr(cut + 1);
}

}  // namespace

FoodInfoManager::FoodInfoManager() {
    catalogue::forEachRecord<FoodInfo>(kFoodTable, [this](std::unique_ptr<FoodInfo> food) {
        FoodInfo* record = food.get();
        _foodRecords.push_back(std::move(food));
        // emplace keeps the first row of a repeated id, so getFoodInfo answers with that row
        // whatever later rows say.
        _foodInfoMap.emplace(record->get_id(), record);
        if (!record->get_is_cooking_food()) _shopFoodMap[record->get_shopid()].push_back(record);
    });
    catalogue::forEachRecord<CookingFoodInfo>(kCookingTable, [this](std::unique_ptr<CookingFoodInfo> recipe) {
        int dishId = recipe->get_food_id();
        // The first recipe of a dish wins; a later one is dropped together with its record.
        if (_cookingFoodInfoMap.count(dishId)) return;
        // The plain pointer is taken before the move below empties recipe; the record itself stays
        // in place when the vector grows.
        _cookingFoodInfoMap.emplace(dishId, recipe.get());
        _cookingRecords.push_back(std::move(recipe));
    });
    _ownedFoodRecord = storedDictionary::read(stockPath());
}

FoodInfoManager::~FoodInfoManager() = default;

std::string FoodInfoManager::stockPath() const { return storedDictionary::writablePath(kOwnedFoodFile); }

// Counts the shops that have at least one food which is not a cooked dish.
int FoodInfoManager::getFoodShopCount() { return static_cast<int>(_shopFoodMap.size()); }

std::vector<FoodInfo*> FoodInfoManager::getAllFoodInfo() {
    std::vector<FoodInfo*> out;
    for (const auto& entry : _foodInfoMap) out.push_back(entry.second);
    return out;
}

FoodInfo* FoodInfoManager::getFoodInfo(int foodId) {
    auto it = _foodInfoMap.find(foodId);
    return it == _foodInfoMap.end() ? nullptr : it->second;
}

std::vector<FoodInfo*> FoodInfoManager::getFoodsByShopID(int shopId) {
    // find is used because operator[] would add an empty list for an unknown shop, and
    // getFoodShopCount would then count it.
    auto it = _shopFoodMap.find(shopId);
    return it == _shopFoodMap.end() ? std::vector<FoodInfo*>() : it->second;
}

std::vector<FoodInfo*> FoodInfoManager::getAllUnlockedFoodInfo() {
    int level = catLevel::current();
    std::vector<FoodInfo*> out;
    for (const auto& entry : _foodInfoMap) {
        if (entry.second->get_unlock_level() <= level) out.push_back(entry.second);
    }
    return out;
}

std::vector<FoodInfo*> FoodInfoManager::getAllCookingFoodInfo() {
    std::vector<FoodInfo*> out;
    for (const auto& entry : _foodInfoMap) {
        if (entry.second->get_is_cooking_food()) out.push_back(entry.second);
    }
    return out;
}

std::vector<int> FoodInfoManager::getCookingFoodMaterials(int dishId) {
    auto it = _cookingFoodInfoMap.find(dishId);
    return it == _cookingFoodInfoMap.end() ? std::vector<int>() : it->second->get_food_materials();
}

void FoodInfoManager::updateOwnedFoodCount(int foodId, int delta) {
    changeOwnedFoodCount(foodId, delta);
    storedDictionary::write(_ownedFoodRecord, stockPath());
}

void FoodInfoManager::updateOwnedFoodCounts(const std::vector<std::pair<int, int>>& changes) {
    // Listeners run between the changes, so one that reads the stock during the first notification
    // does not see the second change yet.
    for (const auto& [foodId, delta] : changes) changeOwnedFoodCount(foodId, delta);
    storedDictionary::write(_ownedFoodRecord, stockPath());
}

void FoodInfoManager::changeOwnedFoodCount(int foodId, int delta) {
    // The sum is taken in 64 bits so that it cannot overflow before the clamp. A count of 3 with a
    // delta of -5 gives -2 and ends as 0.
    long long wanted = static_cast<long long>(getOwnedFoodCount(foodId)) + delta;
    int count = wanted < 0 ? 0 : (wanted > INT_MAX ? INT_MAX : static_cast<int>(wanted));
    std::string key = std::to_string(foodId);
    // The whole stock is copied before the edit. Undos run latest first, so after several changes
    // in one step the oldest copy is put back last and the stock ends as it was before the step.
    DurableStep::onRollback([this, old = _ownedFoodRecord] {
        _ownedFoodRecord = old;
        dispatchDelegateEvent(&FoodInfoDelegate::onUserFoodNumChanged, false);
    });
    if (count == 0) {
        // A food at zero has no entry, so it is absent from getOwnedFoodRecord and its timestamp
        // reads as 0.
        _ownedFoodRecord.erase(key);
    } else {
        // The time is renewed by a decrease too: using one of five foods stores the present time
        // with a count of 4.
        _ownedFoodRecord[key] = eng::Value(std::to_string(plat::Clock::nowMillis()) + "_" + std::to_string(count));
    }
    // The sign of the request decides, not the outcome: a delta of 0 reports false, and an
    // addition already capped at INT_MAX still reports true.
    bool added = delta > 0;
    dispatchDelegateEvent(&FoodInfoDelegate::onUserFoodNumChanged, added);
}

int FoodInfoManager::countOf(const eng::Value& entry) {
    // An older stock stored the bare count as an integer.
    int count = entry.getType() == eng::Value::Type::INTEGER ? entry.asInt()
                                                             : InfoBase::parseInt(lastPiece(entry.asString()));
    // A damaged entry never shows a negative stock.
    return count < 0 ? 0 : count;
}

int FoodInfoManager::getOwnedFoodCount(int foodId) {
    auto it = _ownedFoodRecord.find(std::to_string(foodId));
    return it == _ownedFoodRecord.end() ? 0 : countOf(it->second);
}

int FoodInfoManager::getOwnedFoodCount() {
    long long total = 0;
    for (const auto& entry : _ownedFoodRecord) total += countOf(entry.second);
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

int64_t FoodInfoManager::getFoodLastObtainTimestamp(int foodId) {
    auto it = _ownedFoodRecord.find(std::to_string(foodId));
    // An entry stored as a bare integer carries no time, so it reads as 0 although the food is
    // owned.
    if (it == _ownedFoodRecord.end() || it->second.getType() != eng::Value::Type::STRING) return 0;
    return InfoBase::parseInt64(firstPiece(it->second.asString()));
}

std::map<std::string, int> FoodInfoManager::getOwnedFoodRecord() {
    std::map<std::string, int> out;
    for (const auto& entry : _ownedFoodRecord) out.emplace(entry.first, countOf(entry.second));
    return out;
}
