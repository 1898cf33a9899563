#pragma once
// What the manager tests share: fixture tables in the file overlay, the start clock and the loop that
// drives the managers' timers. The per-case reset has already given every case an empty store.
#include <string>

#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Rng.h"
#include "eng/UserDefault.h"
#include "support/TestProcess.h"

namespace testenv {

constexpr int64_t kStartSeconds = testsupport::kStartSeconds;

// An empty store again, the clock at kStartSeconds: for a case that plays several first runs.
inline void freshStore(const char* /*tag*/ = nullptr) { testsupport::freshStore(); }

inline void addTable(const std::string& path, const std::string& text) {
    eng::FileUtils::getInstance()->addOverlayFile(path, text);
}

// The engine loop with the wall clock moving along; long stretches in one-second frames.
inline void runFor(double seconds, float step = 1.0f) { eng::Director::getInstance()->runFor(seconds, step); }

inline eng::UserDefault* store() { return eng::UserDefault::getInstance(); }

}  // namespace testenv
