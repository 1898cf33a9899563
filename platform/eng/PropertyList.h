#pragma once
// The XML property-list format of ".plist" and ".mx" files: dict, array, string, integer, real, true, false.
#include <string>

#include "eng/Value.h"

namespace eng::plist {

// False, with the reasons, when the text is not a whole, valid property list holding a dict. out still gets
// every entry, at every depth, that was read whole: a bad value costs its own entry, and a cut or garbled end
// keeps every entry that ended before it.
bool parse(const std::string& bytes, ValueMap& out, std::string& error);
// Null values have no form in the format and are left out.
std::string serialise(const ValueMap& map);

}  // namespace eng::plist
