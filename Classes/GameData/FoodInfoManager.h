#pragma once
// The food catalogue, the recipes of the cooked dishes and the player's stock of foods.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BroloFramework/DelegateManager.h"
#include "BroloFramework/SingleTon.h"
#include "GameData/CookingFoodInfo.h"
#include "GameData/FoodInfo.h"
#include "GameData/FoodInfoDelegate.h"
#include "eng/Value.h"

class FoodInfoManager : public SingleTon<FoodInfoManager>, public DelegateManager<FoodInfoDelegate> {
public:
    // Reads both tables and the stock file; the process instance comes from getInstance().
    FoodInfoManager();
    ~FoodInfoManager() override;

    int getFoodShopCount();
    std::vector<FoodInfo*> getAllFoodInfo();
    FoodInfo* getFoodInfo(int foodId);
    // Table row order; cooked dishes are in no shop.
    std::vector<FoodInfo*> getFoodsByShopID(int shopId);
    // Foods and dishes whose unlock level the cat has reached.
    std::vector<FoodInfo*> getAllUnlockedFoodInfo();
    std::vector<FoodInfo*> getAllCookingFoodInfo();
    std::vector<int> getCookingFoodMaterials(int dishId);

    // Notifies the listeners, then rewrites the stock file.
    void updateOwnedFoodCount(int foodId, int delta);
    // Several changes (food id, delta) in order, each notified as above, then one rewrite of the stock file.
    void updateOwnedFoodCounts(const std::vector<std::pair<int, int>>& changes);
    int getOwnedFoodCount(int foodId);
    int getOwnedFoodCount();
    // Milliseconds of the food's last count change; 0 when not owned.
    int64_t getFoodLastObtainTimestamp(int foodId);
    // Food id text to count, ordered as texts ("10101" before "2").
    std::map<std::string, int> getOwnedFoodRecord();

private:
    static int countOf(const eng::Value& entry);
    // Changes the count in memory and notifies; the caller rewrites the file.
    void changeOwnedFoodCount(int foodId, int delta);
    std::string stockPath() const;

    // Owns every row of the food table, repeated ids included, since those still join a shop list.
    std::vector<std::unique_ptr<FoodInfo>> _foodRecords;
    std::vector<std::unique_ptr<CookingFoodInfo>> _cookingRecords;
    std::map<int, FoodInfo*> _foodInfoMap;
    std::map<int, std::vector<FoodInfo*>> _shopFoodMap;
    std::map<int, CookingFoodInfo*> _cookingFoodInfoMap;
    eng::ValueMap _ownedFoodRecord;
};
