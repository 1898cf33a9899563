#pragma once
// One room decoration; the ten-thousands of its id name its room, its type the slot it fills.
#include "GameData/PricedItemInfo.h"

class DecorateInfo : public PricedItemInfo<float> {};
