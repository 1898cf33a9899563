#include "GameData/DecorateDataManager.h"

#include "BroloFramework/Utils/CSVParse.h"
#include "GameData/CatalogueLoader.h"
#include "GameData/DurableStep.h"
#include "GameData/StoredDictionary.h"
#include "Progression/AchievementManager.h"
#include "eng/Log.h"

using broloFramework::SceneType;

namespace {

const char* const kDefaultDecorationTable = "configs/defaultDeco.csv";
const char* const kRoomTableFormat = "configs/decorate_%s.csv";
const char* const kUserDecorationFile = "DecorateDataFileName.plist";
const char* const kDefaultDecorationFile = "DefaultDecorateDataFileName.plist";

const SceneType kRooms[] = {broloFramework::SceneType_LivingRoom, broloFramework::SceneType_BedRoom,
                            broloFramework::SceneType_DiningRoom, broloFramework::SceneType_BathRoom};

std::string roomTablePath(const std::string& roomName) {
    std::string path = kRoomTableFormat;
    return path.replace(path.find("%s"), 2, roomName);
}

}  // namespace

DecorateDataManager::DecorateDataManager() {
    loadUserChoices();
    loadDefaultChoices();
    loadCatalogue();
}

DecorateDataManager::~DecorateDataManager() = default;

void DecorateDataManager::loadUserChoices() {
    std::string userPath = storedDictionary::writablePath(kUserDecorationFile);
    if (storedDictionary::exists(userPath)) {
        bool damaged = false;
        _userDecorateData = storedDictionary::read(userPath, &damaged);
        if (!damaged) return;
        // What was read whole stays; the default table furnishes the rest, so no room stays bare.
        for (const auto& [roomName, defaults] : choicesFromDefaultTable()) {
            eng::Value& room = _userDecorateData[roomName];
            if (room.getType() != eng::Value::Type::MAP) room = eng::Value(eng::ValueMap());
            eng::ValueMap choices = room.asValueMap();
            for (const auto& choice : defaults.asValueMap()) choices.emplace(choice.first, choice.second);
            room = eng::Value(std::move(choices));
        }
        storedDictionary::write(_userDecorateData, userPath);
        return;
    }
    // First start: the default table gives every room its starting items, written once.
    _userDecorateData = choicesFromDefaultTable();
    if (!_userDecorateData.empty()) storedDictionary::write(_userDecorateData, userPath);
}

eng::ValueMap DecorateDataManager::choicesFromDefaultTable() {
    eng::ValueMap data;
    catalogue::forEachRow(kDefaultDecorationTable, [&](broloFramework::CSVParse* table, int row) {
        SceneType room = parseStringToSceneType(InfoBase::readText(table, row, "scene"));
        std::string type = InfoBase::readText(table, row, "type");
        long itemId = InfoBase::readInt(table, row, "itemId");
        std::string roomName = parseSceneTypeToString(room);
        if (roomName.empty()) {
            eng::log("DecorateDataManager: no room %d for decoration %ld", static_cast<int>(room), itemId);
            return;
        }
        eng::Value& choices = data[roomName];
        if (choices.getType() != eng::Value::Type::MAP) choices = eng::Value(eng::ValueMap());
        eng::ValueMap updated = choices.asValueMap();
        updated[type] = eng::Value(static_cast<int>(itemId));
        choices = eng::Value(std::move(updated));
    });
    return data;
}

void DecorateDataManager::loadDefaultChoices() {
    std::string defaultPath = storedDictionary::writablePath(kDefaultDecorationFile);
    if (!storedDictionary::exists(defaultPath)) storedDictionary::write(_userDecorateData, defaultPath);
    bool damaged = false;
    _defaultDecorateData = storedDictionary::read(defaultPath, &damaged);
    if (!damaged) return;
    // The defaults are the table's, never the player's current choices.
    _defaultDecorateData = choicesFromDefaultTable();
    storedDictionary::write(_defaultDecorateData, defaultPath);
}

void DecorateDataManager::loadCatalogue() {
    for (SceneType room : kRooms) {
        std::string roomName = parseSceneTypeToString(room);
        std::string tablePath = roomTablePath(roomName);
        TypeMap types;
        catalogue::forEachRecord<DecorateInfo>(tablePath.c_str(), [&](std::unique_ptr<DecorateInfo> item) {
            types[item->get_type()].push_back(item.get());
            _allDecorateInfos.push_back(std::move(item));
        });
        _decorateDataMap[roomName] = types;
    }
}

std::vector<DecorateInfo*> DecorateDataManager::getAllDecorateData() {
    std::vector<DecorateInfo*> out;
    for (const auto& item : _allDecorateInfos) out.push_back(item.get());
    return out;
}

DecorateDataManager::TypeMap DecorateDataManager::getDecorateData(SceneType room) {
    return getDecorateData(parseSceneTypeToString(room));
}

DecorateDataManager::TypeMap DecorateDataManager::getDecorateData(std::string roomName) {
    auto it = _decorateDataMap.find(roomName);
    return it == _decorateDataMap.end() ? TypeMap() : it->second;
}

DecorateInfo* DecorateDataManager::getDecorateInfo(long itemId) {
    for (const auto& type : getDecorateData(sceneTypeFromComponentID(itemId))) {
        for (DecorateInfo* item : type.second) {
            if (item->get_id() == itemId) return item;
        }
    }
    return nullptr;
}

void DecorateDataManager::unlockDecorateComponent(long itemId) {
    DecorateInfo* item = getDecorateInfo(itemId);
    if (!item) return;
    item->unlock();
    SingleTon<AchievementManager>::getInstance()->increaseAchievementOperationCount(
        AchievementManager::kDecorationsUnlocked, 1);
}

SceneType DecorateDataManager::sceneTypeFromComponentID(long itemId) {
    switch (itemId / 10000) {
        case 4: return broloFramework::SceneType_DiningRoom;
        case 5: return broloFramework::SceneType_BathRoom;
        case 6: return broloFramework::SceneType_BedRoom;
        default: return broloFramework::SceneType_LivingRoom;
    }
}

void DecorateDataManager::saveUserDecorateData(SceneType room, const std::string& type, long itemId) {
    std::string roomName = parseSceneTypeToString(room);
    if (roomName.empty()) {
        eng::log("DecorateDataManager: no room %d for decoration %ld", static_cast<int>(room), itemId);
        return;
    }
    DurableStep::onRollback([this, old = _userDecorateData] { _userDecorateData = old; });
    eng::ValueMap choices;
    for (const auto& choice : getDecorateDataBySceneType(room)) {
        choices[choice.first] = eng::Value(static_cast<int>(choice.second));
    }
    choices[type] = eng::Value(static_cast<int>(itemId));
    _userDecorateData[roomName] = eng::Value(choices);
    storedDictionary::write(_userDecorateData, storedDictionary::writablePath(kUserDecorationFile));
}

std::map<std::string, long> DecorateDataManager::choicesOf(const eng::ValueMap& data, const std::string& roomName) {
    std::map<std::string, long> out;
    auto room = data.find(roomName);
    if (room == data.end() || room->second.getType() != eng::Value::Type::MAP) return out;
    for (const auto& choice : room->second.asValueMap()) out.emplace(choice.first, choice.second.asInt());
    return out;
}

std::map<std::string, long> DecorateDataManager::getDecorateDataBySceneType(SceneType room) {
    return getDecorateDataBySceneName(parseSceneTypeToString(room));
}

std::map<std::string, long> DecorateDataManager::getDecorateDataBySceneName(const std::string& roomName) {
    return choicesOf(_userDecorateData, roomName);
}

long DecorateDataManager::getUserDecorateData(SceneType room, const std::string& type) {
    auto choices = getDecorateDataBySceneType(room);
    auto it = choices.find(type);
    return it == choices.end() ? 0 : it->second;
}

std::vector<long> DecorateDataManager::getUserAllDecorateData() {
    std::vector<long> out;
    for (const auto& room : _userDecorateData) {
        for (const auto& choice : choicesOf(_userDecorateData, room.first)) out.push_back(choice.second);
    }
    return out;
}

long DecorateDataManager::getDefaultDecorateData(SceneType room, const std::string& type) {
    auto choices = choicesOf(_defaultDecorateData, parseSceneTypeToString(room));
    auto it = choices.find(type);
    return it == choices.end() ? 0 : it->second;
}

std::string DecorateDataManager::frontPartName(const std::string& type) {
    if (type == "wallpaper") return "wallpaper_front";
    if (type == "nest") return "nest_front";
    return type;
}

std::string DecorateDataManager::parseSceneTypeToString(SceneType room) {
    switch (room) {
        case broloFramework::SceneType_LivingRoom: return "livingroom";
        case broloFramework::SceneType_BedRoom: return "bedroom";
        case broloFramework::SceneType_DiningRoom: return "diningroom";
        case broloFramework::SceneType_BathRoom: return "bathroom";
    }
    return std::string();
}

SceneType DecorateDataManager::parseStringToSceneType(const std::string& roomName) {
    if (roomName == "bedroom") return broloFramework::SceneType_BedRoom;
    if (roomName == "bathroom") return broloFramework::SceneType_BathRoom;
    if (roomName == "diningroom") return broloFramework::SceneType_DiningRoom;
    return broloFramework::SceneType_LivingRoom;
}
