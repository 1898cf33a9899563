#pragma once
// The random seam: glibc's 48-bit generator, bit-exact, plus a script of raw values for tests.
// While the script holds values every source returns the next one as its raw result.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>

namespace plat {

class Rng {
public:
    static void srand48(long seed);
    static long lrand48();          // [0, 2^31)
    static int rand();              // [0, RAND_MAX]
    static uint32_t arc4random();
    static float randomUniform();   // [0, 1]; a scripted value v reads as v / 2^31
    static int randomInt(int min, int max);  // inclusive
    // Moves past `draws` draws as if each were taken: scripted values first, in order, then the generator
    // in one jump, so every later draw is the one it would have been.
    static void discard(uint64_t draws);
    static void script(std::deque<long> values);
    static void clearScript();
    static size_t scriptedLeft();

    // For std::shuffle.
    struct URBG {
        using result_type = uint32_t;
        static constexpr result_type min() { return 0; }
        static constexpr result_type max() { return 0x7fffffff; }
        result_type operator()() { return static_cast<result_type>(Rng::lrand48()); }
    };
};

}  // namespace plat
