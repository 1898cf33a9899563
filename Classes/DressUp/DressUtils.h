#pragma once
// Puts clothes on a cat skeleton part by part. The slots (or bones) of a part are "<part>_1", "<part>_2" ...
// without gaps; the images of an item are "<base>_<n>.png", or "<base>.png" for one piece.
#include <string>

namespace eng {
class Armature;
class SkeletonAnimation;
}  // namespace eng

class DressUtils {
public:
    // The image base path of an item: "content/dress/<part>/<id>".
    static std::string clothesImageBase(const std::string& part, long clothesId);
    // hideMissing: a slot without image is hidden, so the id 0 takes the part off.
    static void changeClothesWithSpine(eng::SkeletonAnimation* skeleton, const std::string& part,
                                       const std::string& imageBase, bool hideMissing);
    // The same on a bone armature; textures left unused afterwards are dropped from the cache.
    static void changeClothes(eng::Armature* armature, const std::string& part, const std::string& imageBase,
                              bool hideMissing);
    static void setSlotsVisiable(eng::SkeletonAnimation* skeleton, const std::string& part, bool visible);
};
