/*
 * Builds a separate cat skeleton node for display and puts the saved clothes on it. create hides
 * the room's slots and starts the idle loop in the current growth stage; dress is a separate call
 * on the node it returned. The stage comes from the role's level and goes in front of the
 * animation name.
 */
#include "Care/CatPreview.h"

#include <algorithm>

#include "BroloFramework/MoxetaLibrary/spine/SpineUtils.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "DressUp/DressDataManager.h"
#include "DressUp/DressUtils.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Log.h"
#include "eng/spine/SkeletonAnimation.h"

namespace {

const char* const kRoomSlots[] = {"bowl_1", "bowl_2", "food_1", "nest_1", "nest_2"};
// Toy slots are numbered per toy and piece ("toy_1_1").
const char* const kToySlotMark = "toy_";
const char* const kIdle = "cat_idle";
constexpr int kLevelsPerStage = 10;
constexpr int kLastStage = 3;

void hideRoomItems(eng::SkeletonAnimation* preview) {
    for (const char* slot : kRoomSlots) SpineUtils::setSlotsAlpha(preview, slot, 0);
    eng::spine::Skeleton* skeleton = preview->getSkeleton();
    if (!skeleton) return;
    for (const eng::spine::Slot& slot : skeleton->getSlots()) {
        // Matched by searching the name, so new toy numbers need no change here.
        if (slot.data && slot.data->name.find(kToySlotMark) != std::string::npos)
            SpineUtils::setSlotsAlpha(preview, slot.data->name, 0);
    }
}

}  // namespace

eng::SkeletonAnimation* CatPreview::create(float scale) {
    eng::spine::SkeletonData* data = GameUtils::getCatSpineData();
    if (!data) {
        eng::log("CatPreview: no cat skeleton");
        return nullptr;
    }
    eng::SkeletonAnimation* preview = eng::SkeletonAnimation::createWithData(data);
    if (!preview) return nullptr;
    preview->setAtlas(GameUtils::catSpineAtlas);
    preview->setPremultipliedAlpha(true);
    preview->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
    preview->setScale(scale);
    hideRoomItems(preview);
    preview->setAnimation(0, stageAnimation(kIdle), true);
    return preview;
}

void CatPreview::dress(eng::SkeletonAnimation* preview) {
    if (!preview) return;
    // Hidden before dressing, so a part missing from the dress data does not keep its old
    // decoration.
    RoleAttributeManager::hideCatDecorateSlots(preview);
    for (const auto& [part, id] : DressDataManager::getInstance()->getLatestDressData())
        DressUtils::changeClothesWithSpine(preview, part, DressUtils::clothesImageBase(part, id), true);
}

// Integer division gives the stage: level 9 gives 0 + 1 = 1, level 10 gives 2, and level 45 gives
// 5, cut to 3. A negative level counts as 0, hence stage 1.
int CatPreview::growthStage(int level) { return std::min(std::max(level, 0) / kLevelsPerStage + 1, kLastStage); }

std::string CatPreview::stageAnimation(const std::string& name) {
    return std::to_string(growthStage(RoleAttributeManager::getInstance()->getCurrentLevel())) + name;
}
