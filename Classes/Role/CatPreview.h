#pragma once
// A still picture of the cat for the screens that show it outside the house: the shared skeleton,
// without the props the house hangs on it, idling or walking at the cat's growth stage.
#include <string>

namespace eng {
class SkeletonAnimation;
}

namespace catpreview {

// The cat on the shared skeleton and atlas at `scale`, its bowls, food, nest and toys hidden and no
// animation set yet; null without skeleton data.
eng::SkeletonAnimation* create(float scale);
// `name` at the cat's growth stage, looped, on track 0.
void play(eng::SkeletonAnimation* preview, const std::string& name);
// Decoration slots hidden, then what the dress data says the cat wears.
void dress(eng::SkeletonAnimation* preview);

}  // namespace catpreview
