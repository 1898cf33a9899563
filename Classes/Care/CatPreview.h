#pragma once
// The cat as the care screens show it away from the house: a skeleton node of its own over the
// shared cat data, the room's bowls, nest and toys hidden, idling in its growth stage.
#include <string>

namespace eng {
class SkeletonAnimation;
}

class CatPreview {
public:
    // Null, and logged, when the cat skeleton cannot be read.
    static eng::SkeletonAnimation* create(float scale);
    // Decoration slots hidden, then every worn part of the latest dress data put on.
    static void dress(eng::SkeletonAnimation* preview);
    // 1 to 3: the cat grows every ten levels.
    static int growthStage(int level);
    // The animation's name as played in the current level's stage ("cat_idle" -> "2cat_idle").
    static std::string stageAnimation(const std::string& name);
};
