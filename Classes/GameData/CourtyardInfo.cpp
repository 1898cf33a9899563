#include "GameData/CourtyardInfo.h"

bool CourtyardInfo::initFromCSV(broloFramework::CSVParse* csv, int rowIndex) {
    if (!csv) return false;
    id = readInt(csv, rowIndex, "id");
    name = readText(csv, rowIndex, "name");
    description = readText(csv, rowIndex, "description");
    get_coin = readInt(csv, rowIndex, "get_coin");
    get_food_id = readInt(csv, rowIndex, "get_food_id");
    interval_time = readInt(csv, rowIndex, "interval_time");
    armature_file = readText(csv, rowIndex, "armature_file");
    animation_name = readText(csv, rowIndex, "animation_name");
    positionx = readFloat(csv, rowIndex, "positionx");
    positiony = readFloat(csv, rowIndex, "positiony");
    click_animation = readText(csv, rowIndex, "click_animation");
    reward_animation = readText(csv, rowIndex, "reward_animation");
    return true;
}
