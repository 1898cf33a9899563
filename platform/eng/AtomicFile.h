#pragma once
// Whole-file replacement that a crash cannot leave half written, and keeping damaged files aside.
#include <cstdint>
#include <string>
#include <vector>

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

// One file the game wrote, created or removed: it moves filesChangedCount() too, but a cache that can tell
// what names the file forgets only that, and everything only when everyChangeCount() moved.
void noteFileChanged(const std::string& path);
// Moved by noteFilesChanged() alone: search paths, roots, the overlay, the reset.
uint64_t everyChangeCount();
// The count of single files noted so far.
uint64_t fileChangesCount();
// The files noted after `since`, as absolute paths with links resolved, and the count they bring the caller
// to; false when some were already dropped, so the caller forgets everything.
bool fileChangesSince(uint64_t since, std::vector<std::string>& paths, uint64_t& now);
// The form fileChangesSince() gives a path in, for comparing; costs a few looks at the disk.
std::string comparablePath(const std::string& path);

}  // namespace eng
