#pragma once
// One item of the free-reward store: how many videos it takes and what it pays.
#include <string>

#include "GameData/InfoBase.h"

class AdsRewardItemData : public InfoBase {
public:
    static constexpr const char* kKeyPrefix = "ADS_REWARD_ITEM_PREFIX_";

    bool initFromCSV(broloFramework::CSVParse* table, int row) override;
    // The stored keys of the item are this followed by a suffix.
    virtual std::string getKey() const { return kKeyPrefix + name; }

    INFO_PROPERTY(std::string, name)
    INFO_PROPERTY(std::string, namecn)
    INFO_PROPERTY(std::string, description)
    INFO_PROPERTY(int, target)
    INFO_PROPERTY(std::string, referenceIapID)
    INFO_PROPERTY(int, rewardcount)
};
