/*
 * Dresses the cat by swapping images in numbered places of its model, either the slots of a spine
 * skeleton or the bones of an armature. Both forms walk the names part_1, part_2 and so on until
 * one is absent, so the numbers in a model must run from 1 without a gap.
 */
#include "DressUp/DressUtils.h"

#include "BroloFramework/MoxetaLibrary/spine/SpineUtils.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"
#include "eng/armature/Armature.h"
#include "eng/spine/SkeletonAnimation.h"

namespace {

const char* const kNoModelMessage = "没有初始化dress界面的模特...";

std::string numbered(const std::string& name, int index) { return name + "_" + std::to_string(index); }

eng::Texture2D* loadTexture(const std::string& path) {
    return eng::Director::getInstance()->getTextureCache()->addImage(path);
}

}  // namespace

std::string DressUtils::clothesImageBase(const std::string& part, long clothesId) {
    return "content/dress/" + part + "/" + std::to_string(clothesId);
}

// For part "hat" and base "content/dress/hat/5", slot hat_1 tries "content/dress/hat/5_1.png",
// then "content/dress/hat/5.png"; hat_2 tries only "content/dress/hat/5_2.png". With hideMissing
// false, a slot with no image keeps what it showed before.
void DressUtils::changeClothesWithSpine(eng::SkeletonAnimation* skeleton, const std::string& part,
                                        const std::string& imageBase, bool hideMissing) {
    ENG_ASSERT(skeleton, kNoModelMessage);
    if (!skeleton) return;
    for (int index = 1;; ++index) {
        std::string slot = numbered(part, index);
        if (!skeleton->findSlot(slot)) break;
        eng::Texture2D* texture = loadTexture(numbered(imageBase, index) + ".png");
        // An item drawn in one piece has a single image for the first slot.
        if (!texture && index == 1) texture = loadTexture(imageBase + ".png");
        if (texture) {
            // The slot may have been hidden by an earlier item with fewer pieces, so its alpha is
            // restored along with the new image.
            SpineUtils::setSlotsAlpha(skeleton, slot, 1.0f);
            SpineUtils::changeDisplay(skeleton, slot, texture);
        } else if (hideMissing) {
            SpineUtils::setSlotsAlpha(skeleton, slot, 0.0f);
        }
    }
}

void DressUtils::changeClothes(eng::Armature* armature, const std::string& part, const std::string& imageBase,
                               bool hideMissing) {
    ENG_ASSERT(armature, kNoModelMessage);
    if (!armature) return;
    for (int index = 1;; ++index) {
        eng::Bone* bone = armature->getBone(numbered(part, index));
        if (!bone) break;
        eng::Sprite* image = eng::Sprite::create(numbered(imageBase, index) + ".png");
        if (!image && index == 1) image = eng::Sprite::create(imageBase + ".png");
        if (image) {
            // Display 0 is selected first, since a bone hidden earlier has no display to put the
            // image in. A display that is no sprite is left unchanged.
            bone->changeDisplayWithIndex(0, true);
            if (auto* display = dynamic_cast<eng::Sprite*>(bone->getDisplayRenderNode())) {
                display->setSpriteFrame(image->getSpriteFrame());
            }
        } else if (hideMissing) {
            // Index -1 selects no display, which hides the bone.
            bone->changeDisplayWithIndex(-1, false);
        }
    }
    // Run after the loop, when the replaced images may no longer be in use.
    eng::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

// Changes only the alpha, so the images stay in their slots and return when the part is shown
// again.
void DressUtils::setSlotsVisiable(eng::SkeletonAnimation* skeleton, const std::string& part, bool visible) {
    ENG_ASSERT(skeleton, kNoModelMessage);
    if (!skeleton) return;
    for (int index = 1;; ++index) {
        std::string slot = numbered(part, index);
        if (!skeleton->findSlot(slot)) break;
        SpineUtils::setSlotsAlpha(skeleton, slot, visible ? 1.0f : 0.0f);
    }
}
