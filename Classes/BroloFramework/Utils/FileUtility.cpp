/*
 * Lists, creates, tests and removes files and folders directly through POSIX and C calls. The type
 * tests rest on one lstat check, and both the sound listing and removeDir read a folder's names in
 * full before acting on them. Calls that change the disk also notify the engine, whose cached
 * lookups could otherwise be stale. Only getSoundFileName resolves its argument through the
 * engine's search first; the others use the path as given.
 */
#include "BroloFramework/Utils/FileUtility.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "eng/AtomicFile.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace {

constexpr const char* kSoundExtension = ".mp3";

// lstat describes a link itself, so a symbolic link is neither a directory nor a regular file
// here, even when its target is one. A null or missing path is neither as well.
bool hasMode(const char* path, mode_t type) {
    struct stat info;
    if (!path || lstat(path, &info) != 0) return false;
    return (info.st_mode & S_IFMT) == type;
}

bool isDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

// The directory's entry names, read at once so that removals cannot disturb the walk.
bool listEntries(const std::string& path, std::vector<std::string>& names) {
    DIR* dir = opendir(path.c_str());
    if (!dir) return false;
    while (dirent* entry = readdir(dir)) {
        if (!isDotEntry(entry->d_name)) names.emplace_back(entry->d_name);
    }
    closedir(dir);
    return true;
}

}  // namespace

std::vector<std::string> FileUtility::getSoundFileName(const std::string& folder) {
    std::vector<std::string> sounds;
    std::string full = eng::FileUtils::getInstance()->fullPathForFilename(folder);
    if (full.empty() || !isDir(full.c_str())) return sounds;
    std::vector<std::string> names;
    if (!listEntries(full, names)) {
        eng::log("invalid path");
        return sounds;
    }
    const size_t extLength = std::strlen(kSoundExtension);
    for (const std::string& name : names) {
        std::string joined = getFilePath(full, name);
        if (!isFile(joined.c_str())) continue;
        // The size test keeps the subtraction from wrapping on short paths. The comparison is
        // case-sensitive, so "A.MP3" is left out.
        if (joined.size() < extLength || joined.compare(joined.size() - extLength, extLength, kSoundExtension) != 0) {
            continue;
        }
        // The result is built on the caller's folder, not the resolved one: "sounds" found at
        // "/data/sounds" yields "sounds/a.mp3".
        sounds.push_back(folder + joined.substr(joined.rfind('/')));
    }
    return sounds;
}

// Makes one level only; a missing parent makes it fail.
bool FileUtility::createDirectory(const char* path) {
    if (!path) return false;
    if (mkdir(path, 0755) == 0) {
        // Cached lookups may have found this folder missing.
        eng::noteFilesChanged();
        return true;
    }
    return errno == EEXIST;
}

bool FileUtility::isDir(const char* path) { return hasMode(path, S_IFDIR); }

bool FileUtility::isFile(const char* path) { return hasMode(path, S_IFREG); }

std::string FileUtility::getFilePath(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

bool FileUtility::isFileExist(const std::string& path) {
    if (path.empty()) return false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

bool FileUtility::createFile(const std::string& path) {
    if (path.empty()) return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::fclose(file);
    eng::noteFilesChanged();
    return true;
}

bool FileUtility::removeDir(const std::string& path) {
    // Cached lookups may name what goes.
    eng::noteFilesChanged();
    if (isFile(path.c_str())) {
        std::remove(path.c_str());
        return true;
    }
    // A path that is neither file nor directory, such as a missing one, counts as already removed.
    if (!isDir(path.c_str())) return true;
    std::vector<std::string> names;
    if (!listEntries(path, names)) return false;
    for (const std::string& name : names) {
        std::string child = getFilePath(path, name);
        if (isDir(child.c_str())) {
            // rmdir takes only empty directories, so the child is emptied first. Its outcome is
            // not passed up: false is returned only when the top folder itself cannot be listed.
            // Links are skipped, so a folder holding one stays.
            removeDir(child);
            rmdir(child.c_str());
        } else if (isFile(child.c_str())) {
            std::remove(child.c_str());
        }
    }
    return true;
}

std::string FileUtility::getFileDirectory(const std::string& path) {
    size_t slash = path.rfind('/');
    // "/a/b.txt" has its last slash at 2 and gives "/a", while "/a" and "a/b" come back whole,
    // which keeps a path directly under the root from turning into an empty string.
    if (slash == std::string::npos || slash < 2) return path;
    return path.substr(0, slash);
}
