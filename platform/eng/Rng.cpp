#include "eng/Rng.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <utility>

namespace plat {
namespace {

constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask48 = (1ULL << 48) - 1;

struct RngState {
    std::mutex mutex;
    // glibc's generator starts from a zero state when never seeded.
    uint64_t x = 0;
    std::deque<long> script;
};

RngState& state() {
    static RngState* s = new RngState();  // never destroyed: other threads may draw during exit
    return *s;
}

// One step of the 48-bit generator, or the next scripted value; callers hold the lock.
uint64_t step(RngState& s) {
    s.x = (kMultiplier * s.x + kIncrement) & kMask48;
    return s.x;
}

// n steps at once: x' = a^n x + c (a^n - 1) / (a - 1), built up by squaring, all modulo 2^48.
void jump(RngState& s, uint64_t n) {
    uint64_t multiplier = 1, increment = 0;
    uint64_t a = kMultiplier, c = kIncrement;
    while (n) {
        if (n & 1) {
            multiplier = (multiplier * a) & kMask48;
            increment = (increment * a + c) & kMask48;
        }
        c = ((a + 1) * c) & kMask48;
        a = (a * a) & kMask48;
        n >>= 1;
    }
    s.x = (multiplier * s.x + increment) & kMask48;
}

bool takeScripted(RngState& s, long& out) {
    if (s.script.empty()) return false;
    out = s.script.front();
    s.script.pop_front();
    return true;
}

}  // namespace

void Rng::srand48(long seed) {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Only the low 32 bits of the seed count, as in the C library.
    s.x = (static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330E;
}

long Rng::lrand48() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    long v;
    if (takeScripted(s, v)) return v;
    return static_cast<long>(step(s) >> 17);
}

int Rng::rand() {
    // RAND_MAX is 2^31 - 1 here, the range of lrand48.
    return static_cast<int>(lrand48());
}

uint32_t Rng::arc4random() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    long v;
    if (takeScripted(s, v)) return static_cast<uint32_t>(v);
    // The top 32 of the 48 bits, as mrand48 takes them.
    return static_cast<uint32_t>(step(s) >> 16);
}

float Rng::randomUniform() {
    return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);
}

int Rng::randomInt(int min, int max) {
    if (max < min) std::swap(min, max);
    const int64_t span = static_cast<int64_t>(max) - min + 1;
    int64_t offset = static_cast<int64_t>(lrand48()) % span;
    if (offset < 0) offset += span;  // a scripted negative value still lands in range
    return static_cast<int>(min + offset);
}

void Rng::discard(uint64_t draws) {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const uint64_t scripted = std::min<uint64_t>(draws, s.script.size());
    s.script.erase(s.script.begin(), s.script.begin() + static_cast<std::ptrdiff_t>(scripted));
    jump(s, draws - scripted);
}

void Rng::script(std::deque<long> values) {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.script = std::move(values);
}

void Rng::clearScript() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.script.clear();
}

size_t Rng::scriptedLeft() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.script.size();
}

}  // namespace plat
