#pragma once
// The coin and diamond purse. Balances live in the key-value store only and never fall below 0.
#include "BroloFramework/SingleTon.h"

enum CurrencyType : int {
    kCurrencyGold = 0,
    kCurrencyDiamond = 1,
};

class VirtualCurrencyManager : public SingleTon<VirtualCurrencyManager> {
public:
    static constexpr int kGoldPerDiamond = 60;

    VirtualCurrencyManager();
    ~VirtualCurrencyManager() override;

    // 0 for an unknown type.
    int getVitrualCurrencyValue(CurrencyType type);
    // Below 0 stores 0; posts the change notification only when the balance changed.
    void setVitrualCurrencyValue(CurrencyType type, int value);
    // Never refuses; a negative amount stops at 0 and a huge one at the largest int.
    void addVitrualCurrency(CurrencyType type, int amount);
    // False, and nothing changes, when short, when the amount is negative or when the store cannot take it.
    bool costVitrualCurrency(CurrencyType type, int amount);
    bool isVitrualCurrencyPlenty(CurrencyType type, int amount);
    // False, and nothing changes, when short of diamonds, when either amount is negative or when the store
    // cannot take it. Both balances change in one commit.
    bool exchangeGoldWithDiamond(int diamonds, int golds);
    bool exchangeGoldWithDiamond(int diamonds);

    int getGoldValue() { return getVitrualCurrencyValue(kCurrencyGold); }
    void setGoldValue(int value) { setVitrualCurrencyValue(kCurrencyGold, value); }
    void addGold(int amount) { addVitrualCurrency(kCurrencyGold, amount); }
    bool costGold(int amount) { return costVitrualCurrency(kCurrencyGold, amount); }
    bool isGoldPlenty(int amount) { return isVitrualCurrencyPlenty(kCurrencyGold, amount); }
    int getDiamondValue() { return getVitrualCurrencyValue(kCurrencyDiamond); }
    void setDiamondValue(int value) { setVitrualCurrencyValue(kCurrencyDiamond, value); }
    void addDiamond(int amount) { addVitrualCurrency(kCurrencyDiamond, amount); }
    bool costDiamond(int amount) { return costVitrualCurrency(kCurrencyDiamond, amount); }
    bool isDiamondPlenty(int amount) { return isVitrualCurrencyPlenty(kCurrencyDiamond, amount); }
};

// Posted with no object whenever a balance changes.
extern const char* const kVirtualCurrencyValueChangedNotification;
