#pragma once
// What the manager tests share: a fresh key-value store in a temporary folder, fixture tables in the
// file overlay, a manual clock and the loop that drives the managers' timers.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Rng.h"
#include "eng/UserDefault.h"

namespace testenv {

// 2026-01-05 12:00:00 UTC, a plain weekday noon.
constexpr int64_t kStartSeconds = 1767614400;

inline std::string makeTempFolder(const char* tag) {
    const char* base = std::getenv("CATGAME_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(root);
    std::string pattern = (root / (std::string(tag) + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// An empty store in a folder of its own; the clock stands at kStartSeconds.
inline void freshStore(const char* tag) {
    eng::FileUtils::getInstance()->setWritablePath(makeTempFolder(tag));
    eng::UserDefault::resetForTests();
    plat::Clock::setNow(kStartSeconds * 1000);
    plat::Rng::clearScript();
}

inline void addTable(const std::string& path, const std::string& text) {
    eng::FileUtils::getInstance()->addOverlayFile(path, text);
}

// The engine loop with the wall clock moving along; long stretches in one-second frames.
inline void runFor(double seconds, float step = 1.0f) { eng::Director::getInstance()->runFor(seconds, step); }

inline eng::UserDefault* store() { return eng::UserDefault::getInstance(); }

}  // namespace testenv
