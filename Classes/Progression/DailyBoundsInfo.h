#pragma once
// One day's row of the sign-in table: coins, diamonds and foods, any of them none.
#include <string>

struct DailyBoundsInfo {
    int day = 0;  // read but not used: rows count in file order
    int coin = 0;
    int diamond = 0;
    std::string food;  // food ids separated by ","; empty for none
};
