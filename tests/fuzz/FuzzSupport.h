#pragma once
// Shared by the fuzz targets: the engine set up once, and the captured logs emptied after every input so
// memory stays flat over millions of runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "android/log.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace fuzzsupport {

inline void setUpOnce() {
    static bool done = [] {
        eng::setLogEcho(false);
        eng::FileUtils::getInstance()->setAssetRoot(CATGAME_ASSETS_DIR);
        return true;
    }();
    (void)done;
}

inline std::string bytes(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

inline void afterInput() {
    eng::clearLog();
    eng::clearAndroidLog();
}

}  // namespace fuzzsupport
