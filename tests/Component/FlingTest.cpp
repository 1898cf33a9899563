// The glide after a quick drag: its speed from the last six moves, no glide from a slow drag, and a
// quartic ease-out that covers a fifth of speed x duration.
#include <gtest/gtest.h>

#include <deque>

#include "Component/helper/Fling.h"
#include "eng/Clock.h"
#include "support/EngineFixture.h"

namespace {

class FlingTest : public testsupport::EngineTest {
protected:
    // A drag of equal moves, each `millis` after the one before.
    void drag(int moves, const eng::Vec2& delta, int millis) {
        fling::begin(deltas, intervals, lastMoveTime);
        for (int i = 0; i < moves; ++i) {
            plat::Clock::advance(millis / 1000.0);
            fling::record(deltas, intervals, lastMoveTime, delta);
        }
    }

    std::deque<eng::Vec2> deltas;
    std::deque<float> intervals;
    int64_t lastMoveTime = 0;
    eng::Vec2 velocity{7, 7};
    float duration = -1;
    float elapsed = -1;
};

TEST_F(FlingTest, TheSpeedComesFromTheLastSixMovesClampedPerAxis) {
    struct Case {
        int moves;
        eng::Vec2 delta;
        int millis;
        bool glides;
        eng::Vec2 velocity;
    };
    const Case kCases[] = {
        {3, {4, 0}, 20, true, {4 * 2 * 3 / 0.06f, 0}},
        {10, {5, -5}, 20, true, {5 * 2 * 6 / 0.12f, -500}},  // six kept: 500 each way, y clamped
        {10, {-30, 0}, 10, true, {-500, 0}},
        {6, {10, 0}, 90, false, {}},  // 0.54 s: too slow
        {1, {10, 0}, 0, false, {}},   // no time taken
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.moves);
        drag(c.moves, c.delta, c.millis);
        EXPECT_LE(deltas.size(), fling::kKeptMoves);
        velocity = eng::Vec2(7, 7);
        duration = elapsed = -1;
        ASSERT_EQ(fling::start(deltas, intervals, velocity, duration, elapsed), c.glides);
        if (!c.glides) {
            // A slow release leaves whatever glide is under way untouched.
            EXPECT_EQ(velocity, eng::Vec2(7, 7));
            EXPECT_EQ(duration, -1);
            continue;
        }
        EXPECT_NEAR(velocity.x, c.velocity.x, 0.5f);
        EXPECT_NEAR(velocity.y, c.velocity.y, 0.5f);
        EXPECT_NEAR(duration, velocity.length() / fling::kSpeedPerSecond, 1e-5f);
        EXPECT_EQ(elapsed, 0);
    }
}

TEST_F(FlingTest, AGlideSlowsToAStopAfterItsDuration) {
    const eng::Vec2 speed(500, 0);
    const float seconds = 500.0f / fling::kSpeedPerSecond;
    float elapsedNow = 0;
    float covered = 0, last = 0, dx = 0;
    int frames = 0;
    bool slowing = true;
    while (fling::step(speed, seconds, elapsedNow, 1.0f / 60, dx)) {
        if (frames > 0 && dx > last) slowing = false;
        last = dx;
        covered += dx;
        ++frames;
    }
    EXPECT_TRUE(slowing);
    EXPECT_EQ(frames, static_cast<int>(seconds * 60));
    // The integral of (1 - p)^4 over the glide is a fifth of speed x duration, within a frame's step.
    EXPECT_NEAR(covered, 500 * seconds / 5, 500.0f / 60);
    EXPECT_FALSE(fling::step(eng::Vec2(100, 0), 0, elapsedNow, 1.0f / 60, dx)) << "no duration, no glide";
}

}  // namespace
