#pragma once
// Shared skeleton data: bones, slots, skins with their attachments, and animations, read from skeleton JSON.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "eng/Ref.h"
#include "eng/spine/Atlas.h"

namespace eng::spine {

struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const SlotColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    SlotColor color;
    std::string attachmentName;  // "" for none
    bool additiveBlending = false;
};

enum class AttachmentType { Region, BoundingBox, Mesh, WeightedMesh };

// What the renderer draws an attachment with: the texture (retained) and one (x, y, u, v) per vertex.
struct RendererVertex {
    float x = 0, y = 0, u = 0, v = 0;
};
struct RendererData {
    RefPtr<Ref> texture;
    std::vector<RendererVertex> vertices;
    template <class T>
    T* textureAs() const { return static_cast<T*>(texture.get()); }
};

class Attachment {
public:
    virtual ~Attachment() = default;
    AttachmentType getType() const { return type_; }
    const std::string& getName() const { return name_; }

protected:
    Attachment(AttachmentType type, std::string name) : type_(type), name_(std::move(name)) {}

private:
    AttachmentType type_;
    std::string name_;
};

// Vertex order of a region quad.
enum RegionCorner { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };

class RegionAttachment : public Attachment {
public:
    explicit RegionAttachment(std::string name) : Attachment(AttachmentType::Region, std::move(name)) {}

    std::string path;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    SlotColor color;
    // Trim of the atlas region, in pixels.
    float regionOffsetX = 0, regionOffsetY = 0, regionWidth = 0, regionHeight = 0;
    float regionOriginalWidth = 0, regionOriginalHeight = 0;
    // Quad corners in bone space and their texture coordinates, two floats each, in RegionCorner order.
    float offset[8] = {};
    float uvs[8] = {};
    RendererData rendererData;

    // Texture coordinates of the region (u, v) top-left to (u2, v2) bottom-right; rotate for regions packed
    // turned a quarter clockwise.
    void setUVs(float u, float v, float u2, float v2, bool rotate);
    void updateOffset();
    void computeWorldVertices(const float boneWorld[6], float out[8]) const;
};

class BoundingBoxAttachment : public Attachment {
public:
    explicit BoundingBoxAttachment(std::string name) : Attachment(AttachmentType::BoundingBox, std::move(name)) {}
    std::vector<float> vertices;  // bone space, x y pairs
    void computeWorldVertices(const float boneWorld[6], std::vector<float>& out) const;
};

// The atlas-region facts a mesh keeps for re-mapping its coordinates.
struct MeshRegion {
    std::string path;
    float regionU = 0, regionV = 0, regionU2 = 0, regionV2 = 0;
    bool regionRotate = false;
    float regionOffsetX = 0, regionOffsetY = 0, regionWidth = 0, regionHeight = 0;
    float regionOriginalWidth = 0, regionOriginalHeight = 0;
    std::vector<float> regionUVs;  // 0..1 within the region, x y pairs
    std::vector<float> uvs;        // within the page
    std::vector<unsigned short> triangles;
    int hullLength = 0;
    float width = 0, height = 0;
    SlotColor color;
    RendererData rendererData;

    // uvs from regionUVs over the region's rectangle in the page.
    void updateUVs();
};

class MeshAttachment : public Attachment, public MeshRegion {
public:
    explicit MeshAttachment(std::string name) : Attachment(AttachmentType::Mesh, std::move(name)) {}
    std::vector<float> vertices;  // bone space, x y pairs
    void computeWorldVertices(const float boneWorld[6], std::vector<float>& out) const;
};

class WeightedMeshAttachment : public Attachment, public MeshRegion {
public:
    explicit WeightedMeshAttachment(std::string name) : Attachment(AttachmentType::WeightedMesh, std::move(name)) {}
    // Per vertex: bone count n, then n bone indices; weights hold (x, y, weight) per influence.
    std::vector<int> bones;
    std::vector<float> weights;
    // boneWorlds: six floats per bone of the skeleton.
    void computeWorldVertices(const std::vector<float>& boneWorlds, std::vector<float>& out) const;
};

class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& getName() const { return name_; }
    void addAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment);
    // Null when absent.
    Attachment* getAttachment(int slotIndex, const std::string& name) const;
    const std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>>& getAttachments() const {
        return attachments_;
    }

private:
    std::string name_;
    std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>> attachments_;
};

struct ColorKey {
    float time = 0;
    SlotColor color;
};
struct AttachmentKey {
    float time = 0;
    std::string name;  // "" clears the slot
};
struct SlotTimeline {
    int slot = 0;
    std::vector<ColorKey> colors;
    std::vector<AttachmentKey> attachments;
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<SlotTimeline> slots;
};

class SkeletonData : public Ref {
public:
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    Skin* defaultSkin = nullptr;
    std::vector<Animation> animations;
    float width = 0, height = 0;
    // The atlas the attachments were read from, kept alive as long as the data.
    RefPtr<Atlas> atlas;

    int findBoneIndex(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const SlotData* findSlot(const std::string& name) const;
    Skin* findSkin(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;
    // A copy of its own (count 1, the caller's) that shares only the atlas and the textures: a skeleton
    // may swap its attachments' pictures without touching another's.
    SkeletonData* clone() const;
};

// Makes the attachments of skeleton JSON from an atlas's regions, with renderer data.
class AtlasAttachmentLoader {
public:
    explicit AtlasAttachmentLoader(Atlas* atlas) : atlas_(atlas) {}
    Atlas* getAtlas() const { return atlas_.get(); }
    // Null (and a log line) when the atlas lacks the region.
    std::unique_ptr<RegionAttachment> newRegionAttachment(const std::string& name, const std::string& path);
    bool prepareMesh(MeshRegion& mesh, const std::string& name);

private:
    RefPtr<Atlas> atlas_;
};

class SkeletonJson {
public:
    explicit SkeletonJson(Atlas* atlas) : loader_(atlas) {}
    void setScale(float scale) { scale_ = scale; }
    // A new data object owned by the caller (count 1, not autoreleased); null and a log line on failure.
    SkeletonData* readSkeletonDataFile(const std::string& path);
    SkeletonData* readSkeletonData(const std::string& json);
    const std::string& getError() const { return error_; }

private:
    AtlasAttachmentLoader loader_;
    float scale_ = 1;
    std::string error_;
};

}  // namespace eng::spine
