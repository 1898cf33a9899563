#include "GameData/StoredDictionary.h"

#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace storedDictionary {

std::string writablePath(const std::string& fileName) {
    return eng::FileUtils::getInstance()->getWritablePath() + fileName;
}

bool exists(const std::string& fullPath) { return eng::FileUtils::getInstance()->isFileExist(fullPath); }

eng::ValueMap read(const std::string& fullPath) {
    auto* files = eng::FileUtils::getInstance();
    if (!files->isFileExist(fullPath)) return eng::ValueMap();
    // The engine logs a damaged file and gives an empty map; the next write replaces the file.
    return files->getValueMapFromFile(fullPath);
}

void write(const eng::ValueMap& map, const std::string& fullPath) {
    if (!eng::FileUtils::getInstance()->writeValueMapToFile(map, fullPath)) {
        eng::log("stored dictionary %s could not be written", fullPath.c_str());
    }
}

}  // namespace storedDictionary
