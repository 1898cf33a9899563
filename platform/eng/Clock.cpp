#include "eng/Clock.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace plat {
namespace {

static_assert(sizeof(std::time_t) >= 8, "second counts must not wrap in 2038");

struct ClockState {
    std::mutex mutex;
    bool manual = false;
    // Manual time as whole milliseconds plus a fraction, so many small advances do not drift.
    int64_t millis = 0;
    double fraction = 0;
    // Added to real time by advance() while the clock runs in real time.
    double realOffsetMillis = 0;
    bool hasUtcOffset = false;
    int utcOffset = 0;
};

ClockState& state() {
    static ClockState* s = new ClockState();  // never destroyed: other threads may read the clock during exit
    return *s;
}

int64_t realMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

}  // namespace

int64_t Clock::nowMillis() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.manual) return s.millis;
    return realMillis() + static_cast<int64_t>(std::floor(s.realOffsetMillis));
}

int64_t Clock::nowSeconds() { return floorDiv(nowMillis(), 1000); }

std::time_t Clock::time() { return static_cast<std::time_t>(nowSeconds()); }

std::tm Clock::localTime(int64_t seconds) {
    bool hasOffset;
    int offset;
    {
        auto& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        hasOffset = s.hasUtcOffset;
        offset = s.utcOffset;
    }
    std::tm out{};
    if (hasOffset) {
        std::time_t shifted = static_cast<std::time_t>(seconds + offset);
        gmtime_r(&shifted, &out);
    } else {
        std::time_t t = static_cast<std::time_t>(seconds);
        localtime_r(&t, &out);
    }
    return out;
}

void Clock::setNow(int64_t millis) {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.manual = true;
    s.millis = millis;
    s.fraction = 0;
}

void Clock::advance(double seconds) {
    if (!std::isfinite(seconds)) return;
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const double ms = seconds * 1000.0;
    if (!s.manual) {
        s.realOffsetMillis += ms;
        return;
    }
    const double total = s.fraction + ms;
    // A nanosecond of slack, so sixty advances of 1/60 s make one whole second however the sums round.
    const double whole = std::floor(total + 1e-6);
    s.millis += static_cast<int64_t>(whole);
    s.fraction = total - whole;
}

bool Clock::isManual() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.manual;
}

void Clock::useRealTime() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.manual = false;
    s.fraction = 0;
    s.realOffsetMillis = 0;
}

void Clock::setUtcOffsetSeconds(int offset) {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.hasUtcOffset = true;
    s.utcOffset = offset;
}

void Clock::clearUtcOffset() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.hasUtcOffset = false;
    s.utcOffset = 0;
}

}  // namespace plat
