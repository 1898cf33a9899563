#include "eng/Rng.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

using plat::Rng;

class RngTest : public ::testing::Test {};

TEST_F(RngTest, MatchesTheCLibraryBitForBit) {
    // Seeds past 32 bits and negative ones too: only the low 32 bits may count.
    const long kSeeds[] = {0, 1, 42, 1700000000L, -1, -123456789L, 0x1234567890L, 0x7fffffffL};
    for (long seed : kSeeds) {
        Rng::srand48(seed);
        ::srand48(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(Rng::lrand48(), ::lrand48()) << "seed " << seed << " draw " << i;
        // arc4random takes one step of the same state, the top 32 bits as mrand48 gives them.
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(Rng::arc4random(), static_cast<uint32_t>(::mrand48())) << "seed " << seed << " draw " << i;
    }
}

TEST_F(RngTest, RandomIntIsTheLowerBoundPlusTheDrawModuloTheSpan) {
    struct Case { int min, max; };
    const Case kCases[] = {{0, 9}, {1, 6}, {-5, 5}, {7, 7}, {100, 3}, {INT32_MIN, INT32_MAX}};
    for (const auto& c : kCases) {
        Rng::srand48(2024);
        ::srand48(2024);
        int lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        for (int i = 0; i < 500; ++i) {
            int64_t span = static_cast<int64_t>(hi) - lo + 1;
            int expected = static_cast<int>(lo + ::lrand48() % span);
            int got = Rng::randomInt(c.min, c.max);
            ASSERT_EQ(got, expected) << c.min << ".." << c.max;
            ASSERT_GE(got, lo);
            ASSERT_LE(got, hi);
        }
    }
}

TEST_F(RngTest, EverySourceTakesTheNextScriptedValueInOrder) {
    Rng::srand48(7);
    const long afterSeed = [] { ::srand48(7); return ::lrand48(); }();
    Rng::script({5, 11, 1073741824L, 9, 0x7fffffffL, 3});
    EXPECT_EQ(Rng::scriptedLeft(), 6u);
    EXPECT_EQ(Rng::lrand48(), 5);
    EXPECT_EQ(Rng::rand(), 11);
    EXPECT_FLOAT_EQ(Rng::randomUniform(), 0.5f);
    EXPECT_EQ(Rng::randomInt(10, 13), 11);  // 10 + 9 % 4
    EXPECT_EQ(Rng::arc4random(), 0x7fffffffu);
    Rng::URBG urbg;
    EXPECT_EQ(urbg(), 3u);
    EXPECT_EQ(Rng::scriptedLeft(), 0u);
    // The script did not move the generator.
    EXPECT_EQ(Rng::lrand48(), afterSeed);
}

// Discarding is drawing without looking: the C library's own draws, taken one by one, give what follows.
TEST_F(RngTest, DiscardLandsWhereTheDrawsOneByOneWould) {
    const uint64_t kCounts[] = {0, 1, 2, 3, 63, 64, 65, 1000, 87600, 876000, (1ULL << 20) + 7};
    for (long seed : {7L, -99L, 1700000000L}) {
        for (uint64_t count : kCounts) {
            Rng::srand48(seed);
            ::srand48(seed);
            Rng::discard(count);
            for (uint64_t i = 0; i < count; ++i) ::lrand48();
            for (int i = 0; i < 3; ++i) ASSERT_EQ(Rng::lrand48(), ::lrand48()) << "seed " << seed << " past " << count;
        }
    }
    // Scripted values are used up first, in order; the generator moves only for the rest.
    Rng::srand48(5);
    ::srand48(5);
    Rng::script({11, 22, 33});
    Rng::discard(2);
    EXPECT_EQ(Rng::lrand48(), 33);
    Rng::script({44, 55});
    Rng::discard(4);
    EXPECT_EQ(Rng::scriptedLeft(), 0u);
    ::lrand48();
    ::lrand48();
    EXPECT_EQ(Rng::lrand48(), ::lrand48());
}

TEST_F(RngTest, ShuffleIsReproducibleFromTheSeed) {
    std::vector<int> a(20), b(20);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    Rng::srand48(99);
    std::shuffle(a.begin(), a.end(), Rng::URBG{});
    Rng::srand48(99);
    std::shuffle(b.begin(), b.end(), Rng::URBG{});
    EXPECT_EQ(a, b);
    std::vector<int> sorted(20);
    std::iota(sorted.begin(), sorted.end(), 0);
    EXPECT_NE(a, sorted);
}

}  // namespace
