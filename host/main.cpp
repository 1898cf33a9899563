// Desktop runner: plays the phone's part for the game.
#include <cstdio>

#include "eng/Log.h"

int main() {
    eng::log("catgame: %s", "boot");
    std::printf("catgame: engine layer booted\n");
    return 0;
}
