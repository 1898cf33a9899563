#include "Courtyard/PlantNode.h"

#include <string>

#include "GameData/CourtyardInfo.h"
#include "eng/Clock.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace {

const char* const kHarvestTimePrefix = "PLANT_NODE_PREFIX_";

}  // namespace

bool PlantNode::canGetReward(CourtyardInfo* info) {
    if (!info) {
        eng::log("PlantNode::canGetReward: no plant record");
        return false;
    }
    std::string key = kHarvestTimePrefix + std::to_string(info->get_id());
    // The harvest time is whole seconds as text; an absent key reads as 0.
    long long harvested = InfoBase::parseInt64(eng::UserDefault::getInstance()->getStringForKey(key.c_str(), ""));
    long long now = plat::Clock::nowMillis() / 1000;
    // Compared this way round so a damaged far-off time cannot overflow the difference.
    return harvested < now - info->get_interval_time();
}
