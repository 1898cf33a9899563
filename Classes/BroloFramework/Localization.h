#pragma once
// The string table ("configs/strings.csv") and the resource search paths, both following the language
// stored under "languageCode".
#include <string>
#include <unordered_map>
#include <vector>

#include "BroloFramework/SingleTon.h"

namespace broloFramework {

class Localization : public SingleTon<Localization> {
public:
    static constexpr const char* kLanguageCodeKey = "languageCode";
    static constexpr const char* kStringTablePath = "configs/strings.csv";

    Localization();
    ~Localization() override = default;

    // The empty text (and a log line) when the table lacks the id. Valid until the next reload.
    const std::string& getString(int id);
    bool isChinese();
    // Appends every base path joined with every sub-folder ("/csb") to the engine's search paths.
    void setSearchPaths(const std::vector<std::string>& subFolders);
    // Replaces the engine's search paths with the base paths joined with the new sub-folder.
    void addSearchPaths(const std::string& subFolder);
    // Rebuilds the paths and reloads the table from the stored language; sub-folders are forgotten.
    void clearSearchPath();

    void _initSearchPath();
    void loadResouce();

    const std::vector<std::string>& getBasePaths() const { return basePaths_; }

private:
    std::string searchPath_;
    std::string m_sDefaultPath;
    std::vector<std::string> basePaths_;
    std::vector<std::string> subFolders_;
    std::unordered_map<int, std::string> table_;
};

}  // namespace broloFramework
