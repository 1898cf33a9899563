#pragma once
// One harvestable plant or tree of the courtyard.
#include "GameData/InfoBase.h"

class CourtyardInfo : public InfoBase {
public:
    bool initFromCSV(broloFramework::CSVParse* table, int row) override;

    INFO_PROPERTY(int, id)
    INFO_PROPERTY(std::string, name)
    INFO_PROPERTY(std::string, description)
    INFO_PROPERTY(int, get_coin)
    INFO_PROPERTY(int, get_food_id)
    INFO_PROPERTY(int, interval_time)
    INFO_PROPERTY(std::string, armature_file)
    INFO_PROPERTY(std::string, animation_name)
    INFO_PROPERTY(float, positionx)
    INFO_PROPERTY(float, positiony)
    INFO_PROPERTY(std::string, click_animation)
    INFO_PROPERTY(std::string, reward_animation)
};
