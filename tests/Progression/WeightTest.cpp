/*
 * Checks that a scripted draw picks the slot whose range it falls in, and that a table without
 * weight gives -1.
 */
#include <gtest/gtest.h>

#include "Progression/Weight.h"
#include "eng/Rng.h"

TEST(WeightTest, DrawsBySlotRangesAndRefusesEmptyTables) {
    struct Case { std::vector<int> weights; long raw; int index; };
    // With weights 1, 0 and 3, raw 0 falls to index 0 and raw 1 and 3 to index 2; zero and
    // negative weights take no range.
    const Case kCases[] = {
        {{1, 0, 3}, 0, 0}, {{1, 0, 3}, 1, 2}, {{1, 0, 3}, 3, 2}, {{0, 0}, 0, -1}, {{}, 0, -1}, {{-5, 2}, 1, 1},
    };
    for (const auto& c : kCases) {
        plat::Rng::clearScript();
        plat::Rng::script({c.raw});
        EXPECT_EQ(Weight::GetWeightIndex(c.weights), c.index) << c.raw;
    }
    plat::Rng::clearScript();
}
