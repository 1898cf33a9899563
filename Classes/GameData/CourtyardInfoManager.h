#pragma once
// The courtyard's harvestable plants and which of them can be harvested now.
#include <map>
#include <memory>
#include <vector>

#include "BroloFramework/SingleTon.h"
#include "GameData/CourtyardInfo.h"

class CourtyardInfoManager : public SingleTon<CourtyardInfoManager> {
public:
    CourtyardInfoManager();
    ~CourtyardInfoManager() override;

    std::vector<CourtyardInfo*> getCourtyardInfos();
    CourtyardInfo* getCourtyardInfo(int plantId);
    // Both read the clock and the stored harvest times at the moment of the call.
    bool isCollectionRewardAvailable();
    std::vector<CourtyardInfo*> getRewardAvailableInfos();

private:
    std::map<int, std::unique_ptr<CourtyardInfo>> _courtyardInfoMap;
};
