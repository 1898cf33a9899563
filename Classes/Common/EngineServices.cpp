#include "Common/EngineServices.h"

#include <cstdlib>

#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "eng/Scheduler.h"

namespace services {

int64_t nowSeconds() { return plat::Clock::nowMillis() / 1000; }

int randomI(int min, int max) {
    if (min > max) {
        eng::log("Assert failed: %s", "randomI: min is greater than max");
        return min;
    }
    // 64 bits, so the full int range does not overflow.
    const int64_t span = static_cast<int64_t>(max) - min + 1;
    return static_cast<int>(min + plat::Rng::lrand48() % span);
}

eng::Scheduler* scheduler() { return eng::Director::getInstance()->getScheduler(); }

int64_t parseSeconds(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

std::string formatSeconds(int64_t seconds) { return std::to_string(seconds); }

std::string prefixedKey(const char* prefix, int number) { return prefix + std::to_string(number); }

}  // namespace services
