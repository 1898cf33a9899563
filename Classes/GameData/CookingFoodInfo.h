#pragma once
// One recipe: the dish and the foods it is cooked from, in table order.
#include "GameData/InfoBase.h"

class CookingFoodInfo : public InfoBase {
public:
    bool initFromCSV(broloFramework::CSVParse* table, int row) override;

    INFO_PROPERTY(int, food_id)
    INFO_PROPERTY(std::vector<int>, food_materials)
};
