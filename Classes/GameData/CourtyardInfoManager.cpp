#include "GameData/CourtyardInfoManager.h"

#include "Courtyard/PlantNode.h"  // the plant keeps its harvest time: the catalogue asks it which plants are ready
#include "GameData/CatalogueLoader.h"

namespace {

const char* const kCourtyardTable = "configs/courtyardConfig.csv";

}  // namespace

CourtyardInfoManager::CourtyardInfoManager() { catalogue::loadById(kCourtyardTable, _courtyardInfoMap); }

CourtyardInfoManager::~CourtyardInfoManager() = default;

std::vector<CourtyardInfo*> CourtyardInfoManager::getCourtyardInfos() { return catalogue::all(_courtyardInfoMap); }

CourtyardInfo* CourtyardInfoManager::getCourtyardInfo(int plantId) {
    return catalogue::find(_courtyardInfoMap, plantId);
}

bool CourtyardInfoManager::isCollectionRewardAvailable() {
    for (CourtyardInfo* plant : getCourtyardInfos()) {
        if (PlantNode::canGetReward(plant)) return true;
    }
    return false;
}

std::vector<CourtyardInfo*> CourtyardInfoManager::getRewardAvailableInfos() {
    return catalogue::select(_courtyardInfoMap, [](CourtyardInfo* plant) { return PlantNode::canGetReward(plant); });
}
