#pragma once
// Puts clothes on a cat skeleton part by part. The slots of a part are "<part>_1", "<part>_2" ...
// without gaps; the images of an item are "<base>_<n>.png", or "<base>.png" for one piece.
#include <string>

class DressSkeleton;

class DressUtils {
public:
    // The image base path of an item: "content/dress/<part>/<id>".
    static std::string clothesImageBase(const std::string& part, long clothesId);
    // hideMissing: a slot without image is hidden, so the id 0 takes the part off.
    static void changeClothesWithSpine(DressSkeleton* skeleton, const std::string& part, const std::string& imageBase,
                                       bool hideMissing);
    static void setSlotsVisiable(DressSkeleton* skeleton, const std::string& part, bool visible);
};
