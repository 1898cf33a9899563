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
    eng::ValueMap map = files->getValueMapFromFile(fullPath);
    if (map.empty()) eng::log("stored dictionary %s is empty or damaged; starting empty", fullPath.c_str());
    return map;
}

void write(const eng::ValueMap& map, const std::string& fullPath) {
    if (!eng::FileUtils::getInstance()->writeValueMapToFile(map, fullPath)) {
        eng::log("stored dictionary %s could not be written", fullPath.c_str());
    }
}

}  // namespace storedDictionary
