#pragma once
// Counts what reaches the disk for good: each committed store transaction and each file replaced whole.
// Tests use it to stop a process right after a given step, or to make the disk refuse steps, as a kill or a
// full disk would.
#include <cstddef>

namespace eng::durableSteps {

// Called by the writers once a step is on the disk.
void record();
// Steps recorded since the process started.
size_t count();
// True when the writer about to write the next step must fail as a full disk would (test hook).
bool refused();

// Test hooks.
// The process ends at once (exit code kStoppedExitCode) right after the nth step from now; 0 switches it off.
void stopAfterForTests(size_t n);
// Every step from the nth from now on fails; 0 switches it off.
void refuseFromForTests(size_t n);
inline constexpr int kStoppedExitCode = 77;

}  // namespace eng::durableSteps
