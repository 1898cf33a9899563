#pragma once
// The game data's property-list files in the writable folder: read whole, rewritten whole.
#include <string>

#include "eng/Value.h"

namespace storedDictionary {

// The writable folder ends in a separator, so the name is appended as it is.
std::string writablePath(const std::string& fileName);
bool exists(const std::string& fullPath);
// A missing file reads as empty; a damaged one too, with a log line, and the next write replaces it.
eng::ValueMap read(const std::string& fullPath);
// Replaces the file through a temporary file; a failure is logged and the caller goes on.
void write(const eng::ValueMap& map, const std::string& fullPath);

}  // namespace storedDictionary
