#pragma once
// The day number the once-a-day claims count in, and when such a claim is due. A wall clock before the
// install time, or still on the first day of 1970, is a clock that was never set or was moved back: no day
// is known then, and nothing daily is due or stored.
#include <cstdint>

namespace dailyClock {

inline constexpr int64_t kUnknownDay = -1;

// Whole days since 1970-01-01 00:00 UTC, or kUnknownDay while the clock counts as unset.
int64_t today();
// Whether a claim last stored on `lastDay` (0: never claimed) is due: today is known and after it. A stored
// day ahead of today gives nothing until today passes it, with a log line naming `what`.
bool isDue(int64_t lastDay, const char* what);

}  // namespace dailyClock
