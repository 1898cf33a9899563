#pragma once
// The shared engine fixture. Every case already starts from a clean process (see TestProcess.h): no
// scenes, timers, actions, listeners, pending objects, stored values or search paths, the manual start
// clock and an empty save folder as the writable path.
#include <gtest/gtest.h>

#include <string>

#include "eng/Director.h"
#include "eng/Types.h"
#include "eng/UserDefault.h"
#include "support/TestProcess.h"

namespace testsupport {

// The engine part of the per-case reset; the writable folder becomes `writable` when it is not empty.
void resetEngine(const std::string& writable);

// A GL view with the frame size in pixels and the design size, as the game's launch sets it up.
void setUpView(const eng::Size& frame, const eng::Size& design);

class EngineTest : public ::testing::Test {
public:
    // The wall clock every test starts from.
    static constexpr long long kStartMillis = testsupport::kStartMillis;

protected:
    // The case listener has reset the process; fixtures chain to these.
    void SetUp() override;
    // Ends the scenes while the fixture's members, which their handlers may use, are still alive.
    void TearDown() override { endScenes(); }

    static eng::Director* director() { return eng::Director::getInstance(); }
    static eng::UserDefault* store() { return eng::UserDefault::getInstance(); }
    const std::string& writablePath() const { return saveFolder(); }
    // Live objects at the start of the test.
    long baseline() const { return baseline_; }

private:
    long baseline_ = 0;
};

}  // namespace testsupport
