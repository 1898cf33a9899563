#pragma once
// What the cat asks for, decided from its health and needs alone; the house only shows the wish and
// takes the player where it is met.
#include <functional>

namespace catrequest {

// Numbered as the bubble's icons are ("content/dialog_icon/%d.png"); 0 is no request yet.
enum Request {
    kNone = 0,
    kFood = 1,
    kSleep = 2,
    kBath = 3,
    kCooking = 4,
    kCourtyard = 5,
    kClothes = 6,
    kDecoration = 7,
    kCure = 8,
    kMiniGame = 9,
};

struct Needs {
    bool sick = false;
    int hunger = 0;
    int cleaness = 0;
    int sleepiness = 0;
};

// A contented cat's wishes with their chances in percent, tried in this order against a draw of 1..100.
struct Chance {
    Request request;
    int percent;
};
inline constexpr Chance kContentedChances[] = {
    {kCooking, 35}, {kCourtyard, 10}, {kClothes, 10}, {kDecoration, 10}, {kMiniGame, 35},
};
constexpr int kDrawMax = 100;

// The cat's health and needs now.
Needs current();

// Sick first, then the first low need of hunger, sleepiness and cleanliness, else a treat by chance. draw
// gives 1..kDrawMax and is asked only for a contented cat, so a cat in need takes no random number.
Request choose(const Needs& needs, const std::function<int()>& draw);

}  // namespace catrequest
