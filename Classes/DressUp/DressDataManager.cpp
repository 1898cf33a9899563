/*
 * Keeps the worn clothes in memory as a dictionary of users, each holding a dictionary from dress
 * part to item id. The file is read once on construction and written in full on each save; reads
 * are answered from memory. Saves and the latest-dress reads use one fixed user key.
 */
#include "DressUp/DressDataManager.h"

#include "GameData/DurableStep.h"
#include "GameData/StoredDictionary.h"

namespace {

const char* const kDressFile = "DressDataFileName.plist";
const char* const kDefaultUserKey = "defaultKey";

}  // namespace

DressDataManager::DressDataManager() {
    _dressData = storedDictionary::read(storedDictionary::writablePath(kDressFile));
}

DressDataManager::~DressDataManager() = default;

void DressDataManager::saveUserLatestDressData(const std::string& part, long clothesId) {
    // Registered before the change, with a copy of the old data, so a rolled-back step also
    // restores what is held in memory.
    DurableStep::onRollback([this, old = _dressData] { _dressData = old; });
    eng::ValueMap parts;
    // Starts from the parts already stored, so saving one part keeps the others.
    auto user = _dressData.find(kDefaultUserKey);
    if (user != _dressData.end()) parts = user->second.asValueMap();
    parts[part] = eng::Value(static_cast<int>(clothesId));
    _dressData[kDefaultUserKey] = eng::Value(parts);
    storedDictionary::write(_dressData, storedDictionary::writablePath(kDressFile));
}

DressDataManager::DressData DressDataManager::getLatestDressData() { return getDressDataByID(kDefaultUserKey); }

DressDataManager::DressData DressDataManager::getDressDataByID(const std::string& userKey) {
    DressData out;
    auto user = _dressData.find(userKey);
    if (user == _dressData.end()) return out;
    // A user entry that is no dictionary reads as empty.
    for (const auto& part : user->second.asValueMap()) out.emplace(part.first, part.second.asInt());
    return out;
}

// Gives 0 both for a part taken off and for one never saved.
long DressDataManager::getUserLatestDressData(const std::string& part) {
    DressData latest = getLatestDressData();
    auto it = latest.find(part);
    return it == latest.end() ? 0 : it->second;
}
