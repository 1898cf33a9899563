/*
 * Turns the wall clock into a UTC day number and compares it with a stored day, so that a daily
 * claim opens once a day. The comparison relies on the day number being refused first: with no
 * known day the answer is no, whatever was stored.
 */
#include "Progression/DailyClock.h"

#include <string>

#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/InfoBase.h"
#include "House/GameApplication.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace dailyClock {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

}  // namespace

int64_t today() {
    const int64_t now = GameUtils::currentTimeMillis() / 1000;
    const std::string stored = eng::UserDefault::getInstance()->getStringForKey(GameApplication::kInstallTimeKey, "");
    // With no stored install time this is 0, which leaves the day check below as the real limit.
    const int64_t installed = stored.empty() ? 0 : InfoBase::parseInt64(stored);
    const int64_t day = now / kSecondsPerDay;
    // Day 0 could not be told from "never claimed", and a clock before the install is wrong by definition.
    if (now < installed || day <= 0) return kUnknownDay;
    return day;
}

bool isDue(int64_t lastDay, const char* what) {
    const int64_t day = today();
    if (day == kUnknownDay) {
        eng::log("%s: the clock reads before the install time or on the first day of 1970; nothing is due", what);
        return false;
    }
    if (lastDay == 0) return true;
    if (lastDay > day) {
        eng::log("%s: the stored day %lld lies ahead of today %lld (the clock was moved back); nothing is due", what,
                 static_cast<long long>(lastDay), static_cast<long long>(day));
        return false;
    }
    return lastDay < day;
}

}  // namespace dailyClock
