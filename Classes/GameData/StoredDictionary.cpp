#include "GameData/StoredDictionary.h"

#include "GameData/DurableStep.h"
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
    if (DurableStep::active()) {
        DurableStep::holdFile(fullPath, map);
        return;
    }
    // A file whose recorded delivery is not yet written goes through a record of its own, so the next start
    // cannot write the older contents over this one.
    if (DurableStep::hasPendingDelivery(fullPath)) {
        DurableStep step("rewrite of " + fullPath);
        DurableStep::holdFile(fullPath, map);
        step.commit();
        return;
    }
    if (!eng::FileUtils::getInstance()->writeValueMapToFile(map, fullPath)) {
        eng::log("stored dictionary %s could not be written", fullPath.c_str());
    }
}

}  // namespace storedDictionary
