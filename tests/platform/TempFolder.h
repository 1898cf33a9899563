#pragma once
// A fresh folder per test under the build's test folder, removed afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_tmp {

inline std::string makeTempFolder() {
    const char* base = std::getenv("CATGAME_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(root);
    std::string tmpl = (root / "t-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) ADD_FAILURE() << "mkdtemp failed under " << root;
    return tmpl;
}

struct TempFolder {
    std::string path = makeTempFolder();
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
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
};

}  // namespace testing_tmp
