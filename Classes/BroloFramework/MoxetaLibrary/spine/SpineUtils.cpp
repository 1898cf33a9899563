#include "BroloFramework/MoxetaLibrary/spine/SpineUtils.h"

#include <algorithm>
#include <map>

#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Texture2D.h"
#include "eng/TextureCache.h"
#include "eng/spine/Atlas.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/spine/SkeletonData.h"

namespace {

// Slot name -> the texture last shown there, across every skeleton. Never destroyed: skeletons
// may still be released during exit.
std::map<std::string, eng::RefPtr<eng::Texture2D>>& displayTexs() {
    static auto* map = new std::map<std::string, eng::RefPtr<eng::Texture2D>>();
    return *map;
}

// Places the new image over the region's top-left corner, pixel for pixel.
void mapMeshVertices(eng::spine::MeshRegion& mesh, const eng::spine::AtlasPage* page, eng::Texture2D* texture) {
    const eng::Size size = texture->getContentSize();
    if (!page || size.width <= 0 || size.height <= 0) return;
    const float scaleU = page->width / size.width;
    const float scaleV = page->height / size.height;
    auto& vertices = mesh.rendererData.vertices;
    const size_t count = mesh.uvs.size() / 2;
    if (vertices.size() < count) vertices.resize(count);
    for (size_t j = 0; j < count; ++j) {
        vertices[j].u = (mesh.uvs[2 * j] - mesh.regionU) * scaleU;
        vertices[j].v = (mesh.uvs[2 * j + 1] - mesh.regionV) * scaleV;
    }
}

// Page coordinates from the region-relative ones; a rotated region swaps only the extents.
void updateMeshUVs(eng::spine::MeshRegion& mesh) {
    float width = mesh.regionU2 - mesh.regionU;
    float height = mesh.regionV2 - mesh.regionV;
    if (mesh.regionRotate) std::swap(width, height);
    mesh.uvs.assign(mesh.regionUVs.size(), 0.0f);
    for (size_t i = 0; i + 1 < mesh.regionUVs.size(); i += 2) {
        mesh.uvs[i] = mesh.regionU + mesh.regionUVs[i] * width;
        mesh.uvs[i + 1] = mesh.regionV + mesh.regionUVs[i + 1] * height;
    }
}

}  // namespace

void SpineUtils::changeDisplay(eng::SkeletonAnimation* skeleton, const std::string& slotName,
                               const std::string& imagePath) {
    eng::Texture2D* texture = eng::Director::getInstance()->getTextureCache()->addImage(imagePath);
    if (!texture) {
        setSlotsAlpha(skeleton, slotName, 0);
        return;
    }
    setSlotsAlpha(skeleton, slotName, 1);
    changeDisplay(skeleton, slotName, texture);
}

void SpineUtils::changeDisplay(eng::SkeletonAnimation* skeleton, const std::string& slotName, eng::Texture2D* texture) {
    eng::spine::Slot* slot = skeleton ? skeleton->findSlot(slotName) : nullptr;
    if (!slot || !slot->attachment || !texture) {
        eng::log("changeDisplay: no slot with an attachment named %s", slotName.c_str());
        return;
    }
    // The map keeps the latest texture of each slot name; the attachment keeps its own.
    displayTexs()[slotName] = texture;
    eng::spine::Atlas* atlas = skeleton->getAtlas();
    const eng::spine::AtlasPage* page = atlas ? atlas->firstPage() : nullptr;

    using eng::spine::AttachmentType;
    switch (slot->attachment->getType()) {
    case AttachmentType::Region: {
        auto* region = static_cast<eng::spine::RegionAttachment*>(slot->attachment);
        region->rendererData.texture = texture;
        auto& vertices = region->rendererData.vertices;
        if (vertices.size() < 4) vertices.resize(4);
        const float corners[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            vertices[eng::spine::BottomLeft + i].u = corners[i][0];
            vertices[eng::spine::BottomLeft + i].v = corners[i][1];
        }
        region->setUVs(0, 0, 1, 1, false);
        break;
    }
    case AttachmentType::Mesh: {
        auto* mesh = static_cast<eng::spine::MeshAttachment*>(slot->attachment);
        mesh->rendererData.texture = texture;
        mapMeshVertices(*mesh, page, texture);
        meshAttachment_updateUVs(mesh);
        break;
    }
    case AttachmentType::WeightedMesh: {
        auto* mesh = static_cast<eng::spine::WeightedMeshAttachment*>(slot->attachment);
        mesh->rendererData.texture = texture;
        weightedMeshAttachment_updateUVs(mesh);
        mapMeshVertices(*mesh, page, texture);
        break;
    }
    case AttachmentType::BoundingBox:
        break;
    }
}

void SpineUtils::changeDisplayByRendertextrure(eng::SkeletonAnimation* skeleton, const std::string& slotName,
                                               eng::Texture2D* texture) {
    changeDisplay(skeleton, slotName, texture);
}

void SpineUtils::setSlotsAlpha(eng::SkeletonAnimation* skeleton, const std::string& slotName, float alpha) {
    if (eng::spine::Slot* slot = skeleton ? skeleton->findSlot(slotName) : nullptr) slot->color.a = alpha;
}

void SpineUtils::clearDisplayTexs() { displayTexs().clear(); }

eng::Texture2D* SpineUtils::displayTexture(const std::string& slotName) {
    auto it = displayTexs().find(slotName);
    return it == displayTexs().end() ? nullptr : it->second.get();
}

void SpineUtils::changeSkin(eng::SkeletonAnimation* skeleton, const std::string& skinName,
                            const std::string& slotName) {
    if (!skeleton) return;
    eng::spine::Skin* skin = skeleton->findSkin(skinName);
    if (!skin) {
        eng::log("not found skin named : %s!", skinName.c_str());
        return;
    }
    eng::spine::Slot* slot = skeleton->findSlot(slotName);
    if (!slot) {
        eng::log("not found slot named : %s!", slotName.c_str());
        return;
    }
    const int slotIndex = skeleton->getSkeleton()->findSlotIndex(slotName);
    if (eng::spine::Attachment* attachment = skin->getAttachment(slotIndex, slotName)) {
        slot->attachment = attachment;
    } else {
        eng::log("not found attachment in skin named : %s!", skinName.c_str());
    }
}

void SpineUtils::meshAttachment_updateUVs(eng::spine::MeshAttachment* mesh) {
    if (mesh) updateMeshUVs(*mesh);
}

void SpineUtils::weightedMeshAttachment_updateUVs(eng::spine::WeightedMeshAttachment* mesh) {
    if (mesh) updateMeshUVs(*mesh);
}

std::unique_ptr<eng::spine::AtlasPage> SpineUtils::copyAtlasPage(eng::spine::Atlas* atlas, eng::spine::AtlasPage*,
                                                                 eng::Texture2D* texture) {
    if (!atlas || !texture) return nullptr;
    std::unique_ptr<eng::spine::AtlasPage> copy = atlas->createPage("SelfAtlasPage");
    if (const eng::spine::AtlasPage* first = atlas->firstPage()) {
        copy->format = first->format;
        copy->minFilter = first->minFilter;
        copy->magFilter = first->magFilter;
        copy->uWrap = first->uWrap;
        copy->vWrap = first->vWrap;
    }
    copy->rendererObject = texture;
    const eng::Size size = texture->getContentSize();
    copy->width = static_cast<int>(size.width);
    copy->height = static_cast<int>(size.height);
    return copy;
}

void SpineUtils::setAtlasRegion(eng::spine::AtlasRegion* region, eng::spine::AtlasPage* page) {
    if (!region || !page) return;
    region->width = region->originalWidth = page->width;
    region->height = region->originalHeight = page->height;
    region->offsetX = region->offsetY = 0;
    region->rotate = false;
    region->u = region->v = 0;
    region->u2 = region->v2 = 1;
    eng::log("ssssssssssss %s", region->page ? region->page->name.c_str() : "");
    region->page = page;
}

void SpineUtils::isCross(const eng::Vec2& a, const eng::Vec2& b, const eng::Vec2& p, int& counter) {
    if (a.y == b.y) return;
    const float low = std::min(a.y, b.y);
    const float high = std::max(a.y, b.y);
    if (p.y < low || p.y > high) return;
    const float edgeX = (p.y - a.y) / ((a.y - b.y) / (a.x - b.x)) + a.x;
    if (p.x <= edgeX && p.y != low) ++counter;
}
