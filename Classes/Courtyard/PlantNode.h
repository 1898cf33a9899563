#pragma once
// A harvestable plant of the courtyard.
class CourtyardInfo;

class PlantNode {
public:
    // True once more than the plant's interval has passed since its stored last harvest.
    static bool canGetReward(CourtyardInfo* info);
};
