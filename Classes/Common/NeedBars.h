#pragma once
// The cat's four need bars ("mood", "hunger", "cleaness" and "sleepiness" in the main layout), as the house
// and the courtyard both show them: each bar's fill, its warning background while the need is low, its
// percentage, and the light that marks the need a room looks after.
#include <array>

namespace eng {
class Node;
}

class NeedBars {
public:
    static constexpr const char* kNeedNames[] = {"mood", "hunger", "cleaness", "sleepiness"};

    NeedBars() = default;
    // Finds the need nodes in the layout once; a missing one is left out.
    explicit NeedBars(eng::Node* layout);

    // Every bar from the cat's needs now.
    void update() const;
    // One need node's bar, warning background and percentage.
    static void showValue(eng::Node* needNode, int value);
    // Lights the named need's bar and puts the others out; nullptr puts them all out.
    void light(const char* needName) const;

private:
    std::array<eng::Node*, 4> nodes_{};
};
