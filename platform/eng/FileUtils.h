#pragma once
// Files: an asset root on disk, an in-memory overlay for tests, search paths and a writable folder.
#include <memory>
#include <string>
#include <vector>

#include "eng/Value.h"

namespace eng {

class FileUtils {
public:
    static FileUtils* getInstance();
    // Back to an empty state (tests).
    static void destroyInstance();

    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const;
    // Ends in "/"; created when missing.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;

    // Overlay files win over the disk; paths are relative to the asset root.
    void addOverlayFile(const std::string& path, const std::string& bytes);
    void clearOverlay();

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const;

    // "" when not found.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isAbsolutePath(const std::string& path) const;
    // Empty (and logged) when missing.
    std::string getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;

    // Property lists (".plist" and ".mx"): a missing file gives an empty map; a damaged one is logged, kept
    // aside when it lives in the writable folder, and gives the entries it still holds whole.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    // The same, telling whether the file was damaged.
    ValueMap getValueMapFromFile(const std::string& filename, bool* damaged) const;
    // Replaces the file atomically.
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;

private:
    FileUtils();
    ~FileUtils();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
