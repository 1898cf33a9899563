#pragma once
// The wall clock seam. Real time until a test or the runner sets it; then it moves only by advance().
#include <cstdint>
#include <ctime>

namespace plat {

class Clock {
public:
    static int64_t nowMillis();
    static int64_t nowSeconds();
    static std::time_t time();
    // Local calendar time of a second count (TZ, or the injected offset when one is set).
    static std::tm localTime(int64_t seconds);

    static void setNow(int64_t millis);
    // In real time this shifts the clock ahead of the machine, so game time and wall time move together.
    static void advance(double seconds);
    static bool isManual();
    static void useRealTime();
    static void setUtcOffsetSeconds(int offset);
    static void clearUtcOffset();
};

}  // namespace plat
