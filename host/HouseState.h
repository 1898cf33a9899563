#pragma once
// What the player's state looks like to a script: one name=value pair per field, in a fixed order.
#include <string>
#include <utility>
#include <vector>

namespace host {

using StateFields = std::vector<std::pair<std::string, std::string>>;

// Fields of the house read as "-" while no house is running.
StateFields collectState();

}  // namespace host
