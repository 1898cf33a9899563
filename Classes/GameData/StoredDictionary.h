#pragma once
// The game data's property-list files in the writable folder: read whole, rewritten whole.
#include <string>

#include "eng/Value.h"

namespace storedDictionary {

// The writable folder ends in a separator, so the name is appended as it is.
std::string writablePath(const std::string& fileName);
bool exists(const std::string& fullPath);
// A missing file reads as empty; a damaged one gives its whole entries, with a log line, and is kept aside.
// damaged, when given, tells whether the file was damaged.
eng::ValueMap read(const std::string& fullPath, bool* damaged = nullptr);
// Replaces the file through a temporary file; a failure is logged and the caller goes on. Inside a durable
// step the file is written when the step commits.
void write(const eng::ValueMap& map, const std::string& fullPath);

}  // namespace storedDictionary
