/*
 * Thin wrappers over the game clock, the director and the standard number conversions.
 */
#include "Common/EngineServices.h"

#include <cstdlib>

#include "BroloFramework/Utils/GameUtils.h"
#include "eng/Director.h"
#include "eng/Scheduler.h"

namespace services {

int64_t nowSeconds() { return GameUtils::currentTimeMillis() / 1000; }

eng::Scheduler* scheduler() { return eng::Director::getInstance()->getScheduler(); }

// Text such as "12x" gives 12; a number too large stops at the type's limit instead of wrapping.
int64_t parseSeconds(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

std::string formatSeconds(int64_t seconds) { return std::to_string(seconds); }

std::string prefixedKey(const char* prefix, int number) { return prefix + std::to_string(number); }

}  // namespace services
