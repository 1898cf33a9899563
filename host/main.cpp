// Desktop runner: plays the phone's part for the game.
#include <cstdio>

#include "CatLifeJob.h"
#include "eng/Log.h"

int main() {
    eng::log("catgame: %s", "boot");
    std::printf("catgame: engine layer booted\n");
    // Three hours of the cat's life in simulated time, two hours alone between runs.
    return runCatLifeJob(3 * 3600.0, 2 * 3600.0);
}
