#pragma once
// The engine services the cat and progression managers share: the scheduler that carries their timers
// and the stored-seconds and per-item key helpers.
#include <cstdint>
#include <string>

namespace eng {
class Scheduler;
}

namespace services {

// Whole seconds since 1970, from the game's clock.
int64_t nowSeconds();
// The director's scheduler; every manager timer runs on it.
eng::Scheduler* scheduler();

// Decimal seconds as stored in the key-value store: leading digits, 0 when there are none.
int64_t parseSeconds(const std::string& text);
std::string formatSeconds(int64_t seconds);
// A per-item key: the prefix followed by the decimal number.
std::string prefixedKey(const char* prefix, int number);

}  // namespace services
