#pragma once
// A clean engine for every test: no scenes, timers, actions, listeners, pending objects, stored
// values or search paths, a manual clock, and a fresh writable folder under $CATGAME_TEST_TMP.
#include <gtest/gtest.h>

#include <string>

#include "eng/Types.h"

namespace testsupport {

// Puts every engine singleton back to its starting state; the writable folder becomes `writable`.
void resetEngine(const std::string& writable);

// A GL view with the frame size in pixels and the design size, as the game's launch sets it up.
void setUpView(const eng::Size& frame, const eng::Size& design);

class EngineTest : public ::testing::Test {
public:
    // The wall clock every test starts from.
    static constexpr long long kStartMillis = 1700000000000LL;

protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& writablePath() const { return writable_; }
    // Live objects at the start of the test.
    long baseline() const { return baseline_; }

private:
    std::string writable_;
    long baseline_ = 0;
};

}  // namespace testsupport
