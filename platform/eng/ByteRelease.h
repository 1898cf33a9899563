#pragma once
// Large byte buffers (full-screen pixels) handed back to the system off the engine thread: unmapping
// megabytes of pages costs a frame a millisecond or more. Small buffers are freed at once.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

constexpr size_t kReleaseOffThreadFrom = 1 << 20;

void releaseBytes(std::vector<uint8_t>&& bytes);

}  // namespace eng
