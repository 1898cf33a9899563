#pragma once
// One place that puts the whole process back between test cases, and the check of what a case left.
// A listener installed by every test binary's main runs both around each case; fixtures call nothing.
#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace testsupport {

// 2026-01-05 12:00:00 UTC, a plain weekday noon; the clock every case starts from, at UTC.
inline constexpr long long kStartMillis = 1767614400000LL;
inline constexpr long long kStartSeconds = kStartMillis / 1000;

// The engine's reset, every game manager, the screen globals, the overlays' slot, the random script,
// the start clock and a fresh, empty save folder as the writable path.
void resetProcess();
// The save folder of the running case, with a trailing "/".
const std::string& saveFolder();
// An empty save folder and store again, the clock back at the start: for a case that plays several
// first runs in a row.
void freshStore();

// Ends the running scenes and clears the engine's managers; the engine fixture's TearDown calls it so
// the scenes' exit handlers run while the fixture's members are still alive.
void endScenes();

// Ends the case's engine and managers and lists what outlived them: listeners still in an observer
// list, and nodes alive that were not alive before the case (`baseline`).
std::vector<std::string> leftoversOfCase(const std::vector<const eng::Node*>& baseline);
// What the listener does after each case: the leftovers as one failure of the running case.
void finishCase();

// Adds the listener that resets before and checks after every case; every test binary's main calls it.
void installCaseListener();

}  // namespace testsupport
