#include "DressUp/DressUtils.h"

#include "DressUp/DressSkeleton.h"
#include "eng/Log.h"

namespace {

const char* const kNoModelMessage = "没有初始化dress界面的模特...";

std::string numbered(const std::string& name, int index) { return name + "_" + std::to_string(index); }

}  // namespace

std::string DressUtils::clothesImageBase(const std::string& part, long clothesId) {
    return "content/dress/" + part + "/" + std::to_string(clothesId);
}

void DressUtils::changeClothesWithSpine(DressSkeleton* skeleton, const std::string& part,
                                        const std::string& imageBase, bool hideMissing) {
    ENG_ASSERT(skeleton, kNoModelMessage);
    if (!skeleton) return;
    for (int index = 1;; ++index) {
        std::string slot = numbered(part, index);
        if (!skeleton->hasSlot(slot)) break;
        bool shown = skeleton->showImageInSlot(slot, numbered(imageBase, index) + ".png");
        // An item drawn in one piece has a single image for the first slot.
        if (!shown && index == 1) shown = skeleton->showImageInSlot(slot, imageBase + ".png");
        if (!shown && hideMissing) skeleton->setSlotAlpha(slot, 0.0f);
    }
}

void DressUtils::setSlotsVisiable(DressSkeleton* skeleton, const std::string& part, bool visible) {
    ENG_ASSERT(skeleton, kNoModelMessage);
    if (!skeleton) return;
    for (int index = 1;; ++index) {
        std::string slot = numbered(part, index);
        if (!skeleton->hasSlot(slot)) break;
        skeleton->setSlotAlpha(slot, visible ? 1.0f : 0.0f);
    }
}
