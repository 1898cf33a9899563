#pragma once
// Whole-file replacement that a crash cannot leave half written, and keeping damaged files aside.
#include <cstdint>
#include <string>

namespace eng {

// Writes a temporary file in the same folder, syncs it and renames it over path. Logs and returns false on failure.
bool writeFileAtomically(const std::string& path, const std::string& bytes);
// Renames path to the first free "<path>.damaged", "<path>.damaged-2", ...; the new name, or "" on failure.
std::string moveAside(const std::string& path);
// Copies path to the same kind of name, for a damaged file that stays in use; the copy's name, or "".
std::string copyAside(const std::string& path);

// Counts the game's own changes to files and to where files are looked up; a cache of lookups or of
// file contents compares it and forgets what it holds when it moved.
void noteFilesChanged();
uint64_t filesChangedCount();

}  // namespace eng
