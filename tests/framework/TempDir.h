#pragma once
// A fresh folder under the build's test folder, removed again at the end of the test.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("CATGAME_TEST_TMP");
        std::filesystem::path root = base ? base : std::filesystem::temp_directory_path().string();
        std::filesystem::create_directories(root);
        std::string pattern = (root / "framework-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // No trailing "/".
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
