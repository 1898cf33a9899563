#pragma once
// The cat's current level as the catalogues' unlock rules see it.
#include <functional>

namespace catLevel {

// The cat attribute manager's level at this moment.
int current();
// Tests put a fixed level in place of the cat's; an empty function restores it.
void setSourceForTests(std::function<int()> source);

}  // namespace catLevel
