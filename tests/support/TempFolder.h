#pragma once
// Folders under the build's test folder ($CATGAME_TEST_TMP): the case's own save folder, and fresh ones
// for a case that needs another beside it, removed again when they go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TestProcess.h"

namespace testsupport {

// No trailing "/".
inline std::string makeTempFolder(const char* tag = "t") {
    const char* base = std::getenv("CATGAME_TEST_TMP");
    std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string pattern = (root / (std::string(tag) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        ADD_FAILURE() << "mkdtemp failed under " << root;
        return std::string();
    }
    return pattern;
}

// Files in a folder it does not own.
struct Folder {
    std::string file(const std::string& rel) const { return path + "/" + rel; }
    void write(const std::string& rel, const std::string& bytes) const {
        auto full = std::filesystem::path(file(rel));
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
    }
    std::string read(const std::string& rel) const {
        std::ifstream in(file(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // No trailing "/".
    std::string path;
};

// The running case's save folder, the writable path the reset gave it.
inline Folder caseFolder() {
    const std::string& folder = saveFolder();
    return Folder{folder.empty() ? folder : folder.substr(0, folder.size() - 1)};
}

struct TempFolder : Folder {
    TempFolder() : Folder{makeTempFolder()} {}
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace testsupport
