/*
 * Builds a cat on the shared skeleton data, hides the house's props on it, then animates and
 * dresses it on request. create comes first and may give null, which play and dress ignore.
 */
#include "Role/CatPreview.h"

#include "BroloFramework/MoxetaLibrary/spine/SpineUtils.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "DressUp/DressDataManager.h"
#include "DressUp/DressUtils.h"
#include "Role/GrowthStage.h"
#include "Role/RoleAttributeManager.h"
#include "eng/BlendFunc.h"
#include "eng/Log.h"
#include "eng/spine/Skeleton.h"
#include "eng/spine/SkeletonAnimation.h"

namespace catpreview {

namespace {

// Props the house draws on the cat that have no place in a picture of it.
const char* const kRoomSlots[] = {"bowl_1", "bowl_2", "food_1", "nest_1", "nest_2"};
const char* const kToySlotMark = "toy_";

}  // namespace

eng::SkeletonAnimation* create(float scale) {
    eng::spine::SkeletonData* data = GameUtils::getCatSpineData();
    eng::SkeletonAnimation* preview = data ? eng::SkeletonAnimation::createWithData(data) : nullptr;
    if (!preview) {
        eng::log("catpreview: %s", "no cat skeleton for the preview");
        return nullptr;
    }
    preview->setAtlas(GameUtils::catSpineAtlas);
    preview->setPremultipliedAlpha(true);
    preview->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
    preview->setScale(scale);
    for (const char* slot : kRoomSlots) SpineUtils::setSlotsAlpha(preview, slot, 0);
    // Toys are found by a part of their slot name, so a new slot with "toy_" in it is hidden
    // without being listed here.
    for (const auto& slot : preview->getSkeleton()->getSlots())
        if (slot.data && slot.data->name.find(kToySlotMark) != std::string::npos)
            SpineUtils::setSlotsAlpha(preview, slot.data->name, 0);
    return preview;
}

void play(eng::SkeletonAnimation* preview, const std::string& name) {
    // At stage 2 the name "cat_idle" is played as "2cat_idle"; a later change of stage shows only
    // after the next call.
    if (preview) preview->setAnimation(0, growth::stagedAnimation(name), true);
}

void dress(eng::SkeletonAnimation* preview) {
    if (!preview) return;
    // Comes before the loop, so that it cannot hide the clothes just put on.
    RoleAttributeManager::hideCatDecorateSlots(preview);
    for (const auto& [part, id] : DressDataManager::getInstance()->getLatestDressData())
        DressUtils::changeClothesWithSpine(preview, part, DressUtils::clothesImageBase(part, id), true);
}

}  // namespace catpreview
