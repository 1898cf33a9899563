#include "GameData/CookingFoodInfo.h"

bool CookingFoodInfo::initFromCSV(broloFramework::CSVParse* csv, int rowIndex) {
    if (!csv) return false;
    food_id = readInt(csv, rowIndex, "food_id");
    food_materials = readIntList(csv, rowIndex, "food_material");
    return true;
}
