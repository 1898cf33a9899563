#pragma once
// Skeleton slot helpers: an image of the game's choosing drawn with a slot's geometry, slot
// transparency, and a few atlas and skin helpers.
#include <memory>
#include <string>

#include "eng/Types.h"

namespace eng {
class SkeletonAnimation;
class Sprite;
class Texture2D;
namespace spine {
class Atlas;
struct AtlasPage;
struct AtlasRegion;
class MeshAttachment;
struct Slot;
class WeightedMeshAttachment;
}  // namespace spine
}  // namespace eng

class SpineUtils {
public:
    // Hides the slot when the image cannot be loaded.
    static void changeDisplay(eng::SkeletonAnimation* skeleton, const std::string& slotName,
                              const std::string& imagePath);
    // The slot's attachment draws the whole texture, keeping the pixel scale of its atlas region.
    // The attachment holds the texture while it shows it; a missing slot or attachment logs.
    static void changeDisplay(eng::SkeletonAnimation* skeleton, const std::string& slotName, eng::Texture2D* texture);
    static void changeDisplayByRendertextrure(eng::SkeletonAnimation* skeleton, const std::string& slotName,
                                              eng::Texture2D* texture);
    static void setSlotsAlpha(eng::SkeletonAnimation* skeleton, const std::string& slotName, float alpha);
    static void clearDisplayTexs();
    // The texture the map holds for a slot name; null when none.
    static eng::Texture2D* displayTexture(const std::string& slotName);

    static void changeSkin(eng::SkeletonAnimation* skeleton, const std::string& skinName, const std::string& slotName);

    static void meshAttachment_updateUVs(eng::spine::MeshAttachment* mesh);
    static void weightedMeshAttachment_updateUVs(eng::spine::WeightedMeshAttachment* mesh);

    // A page for the atlas over the texture, not linked into the atlas's page list.
    static std::unique_ptr<eng::spine::AtlasPage> copyAtlasPage(eng::spine::Atlas* atlas, eng::spine::AtlasPage* page,
                                                                eng::Texture2D* texture);
    static void setAtlasRegion(eng::spine::AtlasRegion* region, eng::spine::AtlasPage* page);

    // One edge of the ray-crossing test of a point in a polygon.
    static void isCross(const eng::Vec2& a, const eng::Vec2& b, const eng::Vec2& p, int& counter);
    static bool isPointInSlot(eng::spine::Slot* slot, const eng::Vec2& point) { return false; }

    static void addDisplayToBone(eng::SkeletonAnimation* skeleton, const std::string& name, eng::Sprite* sprite) {}
    static void addDisplayToSlot(eng::SkeletonAnimation* skeleton, const std::string& name, eng::Sprite* sprite) {}
    static void addRTDisplayToSlot(eng::SkeletonAnimation* skeleton, const std::string& name, eng::Sprite* sprite) {}
};
