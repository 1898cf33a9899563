#include "GameData/VirtualCurrencyManager.h"

#include <climits>

#include "GameData/DurableStep.h"
#include "Progression/AchievementManager.h"
#include "eng/Log.h"
#include "eng/NotificationCenter.h"
#include "eng/UserDefault.h"

const char* const kVirtualCurrencyValueChangedNotification = "VirtualCurrencyValueChangedNotification";

namespace {

const char* const kGoldKey = "KEY_GOLD_VALUE";
const char* const kDiamondKey = "KEY_DIAMOND_VALUE";

const char* keyOf(CurrencyType type) {
    switch (type) {
        case kCurrencyGold: return kGoldKey;
        case kCurrencyDiamond: return kDiamondKey;
    }
    return nullptr;
}

// Sums are taken in 64 bits: a wrapped negative sum would clamp to 0 and wipe the balance.
int clampToBalance(long long value) {
    if (value < 0) return 0;
    if (value > INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}

}  // namespace

VirtualCurrencyManager::VirtualCurrencyManager() = default;

VirtualCurrencyManager::~VirtualCurrencyManager() = default;

int VirtualCurrencyManager::getVitrualCurrencyValue(CurrencyType type) {
    const char* key = keyOf(type);
    if (!key) return 0;
    // A damaged store could hold a negative number; the purse never hands one out.
    return clampToBalance(eng::UserDefault::getInstance()->getIntegerForKey(key, 0));
}

void VirtualCurrencyManager::setVitrualCurrencyValue(CurrencyType type, int value) {
    if (value < 0) value = 0;
    int old = getVitrualCurrencyValue(type);
    auto* store = eng::UserDefault::getInstance();
    const char* key = keyOf(type);
    if (key) {
        store->setIntegerForKey(key, value);
    } else {
        eng::log("VirtualCurrencyManager: unknown currency type %d", static_cast<int>(type));
    }
    store->flush();
    // Flushed before posting, so an observer that reads the store sees the new balance.
    if (key && value != old) {
        eng::NotificationCenter::getInstance()->postNotification(kVirtualCurrencyValueChangedNotification);
        // A step that is rolled back puts the old balance back; the displays read it again.
        DurableStep::onRollback([] {
            eng::NotificationCenter::getInstance()->postNotification(kVirtualCurrencyValueChangedNotification);
        });
    }
}

void VirtualCurrencyManager::addVitrualCurrency(CurrencyType type, int amount) {
    long long sum = static_cast<long long>(getVitrualCurrencyValue(type)) + amount;
    setVitrualCurrencyValue(type, clampToBalance(sum));
}

bool VirtualCurrencyManager::costVitrualCurrency(CurrencyType type, int amount) {
    if (amount < 0) {
        eng::log("VirtualCurrencyManager: refused a negative cost %d", amount);
        return false;
    }
    int balance = getVitrualCurrencyValue(type);
    if (balance < amount) return false;
    // The payment and the count of diamonds spent are one commit; inside a purchase's step they join it.
    DurableStep step("a cost of " + std::to_string(amount));
    if (type == kCurrencyDiamond) {
        SingleTon<AchievementManager>::getInstance()->increaseAchievementOperationCount(
            AchievementManager::kDiamondsSpent, amount);
    }
    setVitrualCurrencyValue(type, balance - amount);
    return step.commit();
}

bool VirtualCurrencyManager::isVitrualCurrencyPlenty(CurrencyType type, int amount) {
    return getVitrualCurrencyValue(type) >= amount;
}

bool VirtualCurrencyManager::exchangeGoldWithDiamond(int diamonds, int golds) {
    if (diamonds < 0 || golds < 0) {
        eng::log("VirtualCurrencyManager: refused an exchange of %d diamonds for %d coins", diamonds, golds);
        return false;
    }
    int diamondBalance = getDiamondValue();
    if (diamondBalance < diamonds) return false;
    DurableStep step("an exchange of " + std::to_string(diamonds) + " diamonds");
    setDiamondValue(diamondBalance - diamonds);
    addGold(golds);
    return step.commit();
}

bool VirtualCurrencyManager::exchangeGoldWithDiamond(int diamonds) {
    long long golds = static_cast<long long>(diamonds) * kGoldPerDiamond;
    return exchangeGoldWithDiamond(diamonds, clampToBalance(golds));
}
