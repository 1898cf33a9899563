#pragma once
// Room decorations: the catalogue of every room by type, and the player's and the default choice
// of every room and type.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/SingleTon.h"
#include "GameData/DecorateInfo.h"
#include "eng/Value.h"

class DecorateDataManager : public SingleTon<DecorateDataManager> {
public:
    using TypeMap = std::map<std::string, std::vector<DecorateInfo*>>;

    // Loads or creates both choice files, then reads the four room tables.
    DecorateDataManager();
    ~DecorateDataManager() override;

    std::vector<DecorateInfo*> getAllDecorateData();
    TypeMap getDecorateData(broloFramework::SceneType room);
    TypeMap getDecorateData(std::string roomName);
    // Counts achievement 1102 on every call for a found item, even when already unlocked.
    void unlockDecorateComponent(long itemId);
    // Found only in the room the id names.
    DecorateInfo* getDecorateInfo(long itemId);
    broloFramework::SceneType sceneTypeFromComponentID(long itemId);

    void saveUserDecorateData(broloFramework::SceneType room, const std::string& type, long itemId);
    std::map<std::string, long> getDecorateDataBySceneType(broloFramework::SceneType room);
    std::map<std::string, long> getDecorateDataBySceneName(const std::string& roomName);
    long getUserDecorateData(broloFramework::SceneType room, const std::string& type);
    std::vector<long> getUserAllDecorateData();
    long getDefaultDecorateData(broloFramework::SceneType room, const std::string& type);

    // The part a decoration type shows in front of the cat in the bedroom: the wallpaper and the nest
    // have front parts of their own ("wallpaper_front", "nest_front"), every other type is its own.
    static std::string frontPartName(const std::string& type);

    std::string parseSceneTypeToString(broloFramework::SceneType room);
    broloFramework::SceneType parseStringToSceneType(const std::string& roomName);

private:
    void loadUserChoices();
    void loadDefaultChoices();
    eng::ValueMap choicesFromDefaultTable();
    void loadCatalogue();
    static std::map<std::string, long> choicesOf(const eng::ValueMap& data, const std::string& roomName);

    eng::ValueMap _userDecorateData;
    eng::ValueMap _defaultDecorateData;
    std::map<std::string, TypeMap> _decorateDataMap;
    // Owns every record; the type lists point into it.
    std::vector<std::unique_ptr<DecorateInfo>> _allDecorateInfos;
};
