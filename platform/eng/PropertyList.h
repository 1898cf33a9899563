#pragma once
// The XML property-list format of ".plist" and ".mx" files: dict, array, string, integer, real, true, false.
#include <string>

#include "eng/Value.h"

namespace eng::plist {

// False, with the reasons, when the text is not a whole, valid property list holding a dict. out still gets
// every top-level entry that was read whole: a bad value or a cut-off end costs only its own entry.
bool parse(const std::string& bytes, ValueMap& out, std::string& error);
// Null values have no form in the format and are left out.
std::string serialise(const ValueMap& map);

}  // namespace eng::plist
