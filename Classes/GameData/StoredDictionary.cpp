#include "GameData/StoredDictionary.h"

#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace storedDictionary {

std::string writablePath(const std::string& fileName) {
    return eng::FileUtils::getInstance()->getWritablePath() + fileName;
}

bool exists(const std::string& fullPath) { return eng::FileUtils::getInstance()->isFileExist(fullPath); }

eng::ValueMap read(const std::string& fullPath, bool* damaged) {
    if (damaged) *damaged = false;
    auto* files = eng::FileUtils::getInstance();
    if (!files->isFileExist(fullPath)) return eng::ValueMap();
    // The engine logs a damaged file, keeps it aside and gives the entries it still holds.
    return files->getValueMapFromFile(fullPath, damaged);
}

void write(const eng::ValueMap& map, const std::string& fullPath) {
    if (!eng::FileUtils::getInstance()->writeValueMapToFile(map, fullPath)) {
        eng::log("stored dictionary %s could not be written", fullPath.c_str());
    }
}

}  // namespace storedDictionary
