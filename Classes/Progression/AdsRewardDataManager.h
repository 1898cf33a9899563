#pragma once
// The free-reward store's items and, per item, the videos watched towards it and the product it will
// pay (a food or a clothes item), kept in the key-value store until it pays out.
#include <memory>
#include <string>
#include <vector>

#include "BroloFramework/SingleTon.h"
#include "Progression/AdsRewardItemData.h"

class AdsRewardDataManager : public SingleTon<AdsRewardDataManager> {
public:
    static constexpr const char* kFreeGold = "FreeGold";
    static constexpr const char* kFreeDiamond = "FreeDiamond";
    static constexpr const char* kFreeFood = "FreeFood";
    static constexpr const char* kFreeDress = "FreeDress";
    static constexpr int kFoodShop = 20100;

    AdsRewardDataManager();

    // With repeated names the last record; null when none has the name.
    AdsRewardItemData* getRewardItem(const std::string& name) const;
    std::vector<std::string> getRewardItemName() const;

    void increaseItemSuccessCount(const std::string& name, int n);
    int getItemCurrentCount(const std::string& name) const;
    // The stored product; drawn and stored first when there is none. A FreeDress product that has been
    // unlocked meanwhile is drawn again, so the store never pays a clothes item twice.
    std::string getRewardProductID(const std::string& name);
    void clearCurrentRewardItemData(const std::string& name);
    // Empty when there is nothing to draw: FreeGold and FreeDiamond, an empty shop, every clothes item
    // unlocked.
    std::string randomNextRewardProductID(const std::string& name);
    bool canGetItemReward(const std::string& name) const;

private:
    std::vector<std::unique_ptr<AdsRewardItemData>> items_;
};
