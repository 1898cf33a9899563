/*
 * Parses skeleton JSON into SkeletonData and computes the geometry of its attachments. Text is
 * checked for depth and parsed, then a Reader walks it in a fixed order: bones, slots, skins,
 * animations, because each stage resolves names to indices made by an earlier one. Skins ask the
 * atlas loader for picture regions, which supply texture coordinates and trim sizes. Lengths are
 * multiplied by the scale while reading, so later code works in scaled units. Structural errors
 * abort the whole load, while a bad attachment is logged and left out.
 */
#include "eng/spine/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "eng/FileUtils.h"
#include "eng/JsonLimits.h"
#include "eng/Log.h"

namespace eng::spine {
namespace {

using nlohmann::json;

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// A missing key and a value of the wrong type both give the fallback, so sloppy files do not raise
// the library's type exceptions here.
float num(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return (it != j.end() && it->is_number()) ? it->get<float>() : fallback;
}

std::string str(const json& j, const char* key, const std::string& fallback = {}) {
    auto it = j.find(key);
    return (it != j.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

// A missing pair counts as 255, which is what makes a six-digit colour opaque. Characters that are
// not hex digits end the conversion, so such a pair can come out as 0.
int hexByte(const std::string& s, size_t i) {
    if (s.size() < i + 2) return 255;
    return static_cast<int>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16));
}

// Reads red, green, blue and optional alpha, each scaled to 0..1. "ff8000" gives 1, 128/255 (about
// 0.5), 0 and alpha 1. Text shorter than six characters gives the fallback.
SlotColor parseColor(const json& j, const char* key, SlotColor fallback) {
    std::string text = str(j, key);
    if (text.size() < 6) return fallback;
    return {hexByte(text, 0) / 255.0f, hexByte(text, 2) / 255.0f, hexByte(text, 4) / 255.0f, hexByte(text, 6) / 255.0f};
}

// Entries that are not numbers become 0 instead of being dropped, so the x, y pairs after them
// stay aligned: [1, "a", 3] with scale 2 gives 2, 0, 6.
std::vector<float> floats(const json& j, const char* key, float scale = 1) {
    std::vector<float> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (const auto& v : *it) out.push_back(v.is_number() ? v.get<float>() * scale : 0.0f);
    return out;
}

// Latest key time of any timeline below an animation entry, whatever its kind.
float latestTime(const json& j) {
    // Walks objects and arrays recursively and never returns less than 0. A colour timeline with
    // keys at 0.5 and 1.25 gives 1.25, however deep it lies.
    float latest = 0;
    if (j.is_object()) {
        auto t = j.find("time");
        if (t != j.end() && t->is_number()) latest = t->get<float>();
        for (const auto& item : j.items()) latest = std::max(latest, latestTime(item.value()));
    } else if (j.is_array()) {
        for (const auto& item : j) latest = std::max(latest, latestTime(item));
    }
    return latest;
}

// The matrix holds its 2x2 part row by row in m[0] to m[3] and the translation in m[4] and m[5].
// With {0, -1, 1, 0, 10, 5}, a quarter turn plus a shift, the point (2, 0) lands on (10, 7).
void applyBone(const float m[6], float x, float y, float& outX, float& outY) {
    outX = m[0] * x + m[1] * y + m[4];
    outY = m[2] * x + m[3] * y + m[5];
}

}  // namespace

void RegionAttachment::setUVs(float u, float v, float u2, float v2, bool rotate) {
    if (rotate) {
        float r[8] = {u, v, u2, v, u2, v2, u, v2};
        std::copy(r, r + 8, uvs);
    } else {
        // Corners run left bottom, left top, right top, right bottom, the order updateOffset
        // writes them in. The smaller v goes with the top edge, as texture v grows downwards here.
        float r[8] = {u, v2, u, v, u2, v, u2, v2};
        std::copy(r, r + 8, uvs);
    }
}

// Computes the four corners in the bone's space, so that drawing needs only the bone transform. It
// has to run again whenever the size, scale, rotation, position or region fields change.
void RegionAttachment::updateOffset() {
    float originalW = regionOriginalWidth > 0 ? regionOriginalWidth : width;
    float originalH = regionOriginalHeight > 0 ? regionOriginalHeight : height;
    float trimW = regionWidth > 0 ? regionWidth : originalW;
    float trimH = regionHeight > 0 ? regionHeight : originalH;
    // Converts atlas pixels to attachment units. For width 100, an original width of 50, a trimmed
    // width of 30, offset 10 and scale 1, the factor is 2, left is -50 + 20 = -30 and right is -30
    // + 60 = 30. Trimmed margins thus stay empty instead of stretching the picture. A zero
    // original size skips the division.
    float regionScaleX = originalW > 0 ? width / originalW * scaleX : scaleX;
    float regionScaleY = originalH > 0 ? height / originalH * scaleY : scaleY;
    float left = -width / 2 * scaleX + regionOffsetX * regionScaleX;
    float bottom = -height / 2 * scaleY + regionOffsetY * regionScaleY;
    float right = left + trimW * regionScaleX;
    float top = bottom + trimH * regionScaleY;
    float cs = std::cos(rotation * kDegToRad), sn = std::sin(rotation * kDegToRad);
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    // Rotates around the attachment's own centre first and adds x, y afterwards; the other order
    // would swing the attachment around the bone.
    for (int i = 0; i < 4; ++i) {
        float px = corners[i * 2], py = corners[i * 2 + 1];
        offset[i * 2] = x + px * cs - py * sn;
        offset[i * 2 + 1] = y + px * sn + py * cs;
    }
}

// Uses the corners cached by updateOffset, so out has the same corner order as uvs.
void RegionAttachment::computeWorldVertices(const float boneWorld[6], float out[8]) const {
    for (int i = 0; i < 4; ++i) applyBone(boneWorld, offset[i * 2], offset[i * 2 + 1], out[i * 2], out[i * 2 + 1]);
}

void BoundingBoxAttachment::computeWorldVertices(const float boneWorld[6], std::vector<float>& out) const {
    out.resize(vertices.size());
    for (size_t i = 0; i + 1 < vertices.size(); i += 2)
        applyBone(boneWorld, vertices[i], vertices[i + 1], out[i], out[i + 1]);
}

// Maps the mesh's coordinates, relative to its region, onto the atlas page. The originals in
// regionUVs are left alone, so this can be repeated after the region changes. For a region from u
// 0.2 to 0.6, an unrotated 0.5 becomes 0.4.
void MeshRegion::updateUVs() {
    uvs.assign(regionUVs.size(), 0.0f);
    float w = regionU2 - regionU, h = regionV2 - regionV;
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        if (regionRotate) {
            // In a rotated region the axes trade places and one of them is reversed: the mesh
            // point (0, 0) lands at regionU and regionV2.
            uvs[i] = regionU + regionUVs[i + 1] * w;
            uvs[i + 1] = regionV + (1 - regionUVs[i]) * h;
        } else {
            uvs[i] = regionU + regionUVs[i] * w;
            uvs[i + 1] = regionV + regionUVs[i + 1] * h;
        }
    }
}

// Vertices here follow a single bone. Their order is kept, since texture coordinates and triangle
// indices refer to vertices by position.
void MeshAttachment::computeWorldVertices(const float boneWorld[6], std::vector<float>& out) const {
    out.resize(vertices.size());
    for (size_t i = 0; i + 1 < vertices.size(); i += 2)
        applyBone(boneWorld, vertices[i], vertices[i + 1], out[i], out[i + 1]);
}

// Each vertex is a weighted sum of its position under several bones. bones holds a count followed
// by that many indices per vertex, while weights holds x, y, weight for each index. If bone 0
// moves a point to x 10 and bone 1 to x 20, with weights of 0.5 each, the result is x 15.
void WeightedMeshAttachment::computeWorldVertices(const std::vector<float>& boneWorlds, std::vector<float>& out) const {
    out.clear();
    size_t w = 0;
    for (size_t b = 0; b < bones.size();) {
        int count = bones[b++];
        float wx = 0, wy = 0;
        // Both cursors advance in the loop header, so an influence skipped by continue still
        // consumes its three weights and the next one stays aligned.
        for (int k = 0; k < count && b < bones.size(); ++k, ++b, w += 3) {
            // Checked before widening: a negative index would wrap past the bound.
            if (bones[b] < 0) continue;
            // Each bone occupies six consecutive floats in boneWorlds, in the layout applyBone
            // expects.
            const size_t bone = static_cast<size_t>(bones[b]) * 6;
            if (bone + 6 > boneWorlds.size() || w + 2 >= weights.size()) continue;
            float px, py;
            applyBone(&boneWorlds[bone], weights[w], weights[w + 1], px, py);
            wx += px * weights[w + 2];
            wy += py * weights[w + 2];
        }
        // Written even when the count is 0 or every influence was skipped, because leaving a
        // vertex out would shift the indices of those after it.
        out.push_back(wx);
        out.push_back(wy);
    }
}

// Null is ignored, which lets readSkin pass on the result of a failed read directly. Adding the
// same slot and name again destroys the earlier attachment, so pointers to it become invalid.
void Skin::addAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment) {
    if (attachment) attachments_[{slotIndex, name}] = std::move(attachment);
}

// The skin keeps ownership; the pointer is good until the attachment is replaced or the skin is
// destroyed.
Attachment* Skin::getAttachment(int slotIndex, const std::string& name) const {
    auto it = attachments_.find({slotIndex, name});
    return it == attachments_.end() ? nullptr : it->second.get();
}

namespace {

// Copies through the concrete class, because copying through the base would slice off the
// geometry. The casts rely on getType matching the real class. A new attachment type needs a case
// here; otherwise it yields null and addAttachment silently drops it from clones.
std::unique_ptr<Attachment> cloneAttachment(const Attachment& attachment) {
    switch (attachment.getType()) {
        case AttachmentType::Region:
            return std::make_unique<RegionAttachment>(static_cast<const RegionAttachment&>(attachment));
        case AttachmentType::BoundingBox:
            return std::make_unique<BoundingBoxAttachment>(static_cast<const BoundingBoxAttachment&>(attachment));
        case AttachmentType::Mesh:
            return std::make_unique<MeshAttachment>(static_cast<const MeshAttachment&>(attachment));
        case AttachmentType::WeightedMesh:
            return std::make_unique<WeightedMeshAttachment>(static_cast<const WeightedMeshAttachment&>(attachment));
    }
    return nullptr;
}

}  // namespace

// Bones, slots and animations are copied by value and attachments are duplicated one by one, while
// the atlas is shared. The caller receives the new object's first reference and must release it.
SkeletonData* SkeletonData::clone() const {
    auto* copy = new SkeletonData();
    copy->bones = bones;
    copy->slots = slots;
    copy->animations = animations;
    copy->width = width;
    copy->height = height;
    copy->atlas = atlas;
    for (const auto& skin : skins) {
        auto own = std::make_unique<Skin>(skin->getName());
        for (const auto& [key, attachment] : skin->getAttachments())
            own->addAttachment(key.first, key.second, cloneAttachment(*attachment));
        // The default skin must refer to the copy's own skin; the source's pointer would dangle
        // once the source is gone. Moving the unique_ptr afterwards does not change the skin's
        // address.
        if (skin.get() == defaultSkin) copy->defaultSkin = own.get();
        copy->skins.push_back(std::move(own));
    }
    return copy;
}

// A linear search in which the first of several equal names wins.
int SkeletonData::findBoneIndex(const std::string& name) const {
    for (const auto& b : bones)
        if (b.name == name) return b.index;
    return -1;
}

int SkeletonData::findSlotIndex(const std::string& name) const {
    for (const auto& s : slots)
        if (s.name == name) return s.index;
    return -1;
}

const SlotData* SkeletonData::findSlot(const std::string& name) const {
    int i = findSlotIndex(name);
    // Using the index as a position works because read numbers slots in the order it appends them.
    // Reordering the vector would break this.
    return i < 0 ? nullptr : &slots[static_cast<size_t>(i)];
}

Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& s : skins)
        if (s->getName() == name) return s.get();
    return nullptr;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

namespace {

// count is the number of floats, not vertices: 8 floats make 4 vertices. The region must not be
// null. The old vertices are replaced by fresh ones with only u and v filled in, and a region
// without a page leaves the texture null.
void fillRenderer(RendererData& data, AtlasRegion* region, const float* uvs, size_t count) {
    data.texture = region->page ? region->page->rendererObject : RefPtr<Ref>();
    data.vertices.assign(count / 2, RendererVertex{});
    for (size_t i = 0; i < count / 2; ++i) {
        data.vertices[i].u = uvs[i * 2];
        data.vertices[i].v = uvs[i * 2 + 1];
    }
}

}  // namespace

// Fills in only what the atlas knows. The caller still has to set position, size, scale and
// rotation and then call updateOffset, since the corners depend on both halves.
std::unique_ptr<RegionAttachment> AtlasAttachmentLoader::newRegionAttachment(const std::string& name,
                                                                            const std::string& path) {
    AtlasRegion* region = atlas_ ? atlas_->findRegion(path) : nullptr;
    if (!region) {
        log("Skeleton: region not found in atlas: %s (region attachment %s)", path.c_str(), name.c_str());
        return nullptr;
    }
    auto attachment = std::make_unique<RegionAttachment>(name);
    attachment->path = path;
    attachment->setUVs(region->u, region->v, region->u2, region->v2, region->rotate);
    attachment->regionOffsetX = static_cast<float>(region->offsetX);
    attachment->regionOffsetY = static_cast<float>(region->offsetY);
    attachment->regionWidth = static_cast<float>(region->width);
    attachment->regionHeight = static_cast<float>(region->height);
    attachment->regionOriginalWidth = static_cast<float>(region->originalWidth);
    attachment->regionOriginalHeight = static_cast<float>(region->originalHeight);
    // Comes after setUVs because the coordinates are copied, not referenced.
    fillRenderer(attachment->rendererData, region, attachment->uvs, 8);
    return attachment;
}

// Expects path and regionUVs to be set already. On failure the mesh has not been changed.
bool AtlasAttachmentLoader::prepareMesh(MeshRegion& mesh, const std::string& name) {
    AtlasRegion* region = atlas_ ? atlas_->findRegion(mesh.path) : nullptr;
    if (!region) {
        log("Skeleton: region not found in atlas: %s (mesh attachment %s)", mesh.path.c_str(), name.c_str());
        return false;
    }
    mesh.regionU = region->u;
    mesh.regionV = region->v;
    mesh.regionU2 = region->u2;
    mesh.regionV2 = region->v2;
    mesh.regionRotate = region->rotate;
    mesh.regionOffsetX = static_cast<float>(region->offsetX);
    mesh.regionOffsetY = static_cast<float>(region->offsetY);
    mesh.regionWidth = static_cast<float>(region->width);
    mesh.regionHeight = static_cast<float>(region->height);
    mesh.regionOriginalWidth = static_cast<float>(region->originalWidth);
    mesh.regionOriginalHeight = static_cast<float>(region->originalHeight);
    // The page coordinates must be computed before fillRenderer copies them, and after the region
    // fields they are derived from.
    mesh.updateUVs();
    fillRenderer(mesh.rendererData, region, mesh.uvs.data(), mesh.uvs.size());
    return true;
}

namespace {

// Holds the state of one load. The error text is filled in only when the whole load fails;
// problems with single attachments go to the log instead.
struct Reader {
    AtlasAttachmentLoader& loader;
    float scale;
    std::string error;
    size_t boneCount = 0;

    // "count, (bone, x, y, weight) x count" per vertex; counts and bone indices must be whole and in range.
    bool readWeights(const std::vector<float>& vertices, WeightedMeshAttachment& w) const {
        for (size_t i = 0; i < vertices.size();) {
            const float countValue = vertices[i++];
            // The number of complete groups of four still available, which caps the count before
            // any of them is read. For {1, 0, 2, 3, 1} it is 1 after the count is taken, so the
            // count of 1 passes and yields bone 0 at (2, 3), times scale, with weight 1.
            const size_t left = (vertices.size() - i) / 4;
            // Phrased as a negated range so that NaN fails as well, and tested before the cast
            // because converting an out-of-range float to int is undefined.
            if (!(countValue >= 0 && countValue <= static_cast<float>(left)) || countValue != std::floor(countValue))
                return false;
            const int count = static_cast<int>(countValue);
            w.bones.push_back(count);
            for (int k = 0; k < count; ++k, i += 4) {
                const float bone = vertices[i];
                if (!(bone >= 0 && bone < static_cast<float>(boneCount)) || bone != std::floor(bone)) return false;
                w.bones.push_back(static_cast<int>(bone));
                w.weights.push_back(vertices[i + 1] * scale);
                w.weights.push_back(vertices[i + 2] * scale);
                // A weight is a proportion, not a length, so it is not scaled.
                w.weights.push_back(vertices[i + 3]);
            }
        }
        return true;
    }

    // Null means this one attachment is left out; the rest of the skeleton still loads.
    std::unique_ptr<Attachment> readAttachment(const std::string& name, const json& j) {
        std::string type = str(j, "type", "region");
        // The atlas path falls back from "path" to "name" to the attachment's key in the skin. Key
        // "head" with name "cat/head" and no path looks up "cat/head".
        std::string path = str(j, "path", str(j, "name", name));
        if (type == "region") {
            auto region = loader.newRegionAttachment(name, path);
            if (!region) return nullptr;
            region->x = num(j, "x", 0) * scale;
            region->y = num(j, "y", 0) * scale;
            region->scaleX = num(j, "scaleX", 1);
            region->scaleY = num(j, "scaleY", 1);
            region->rotation = num(j, "rotation", 0);
            region->width = num(j, "width", 32) * scale;
            region->height = num(j, "height", 32) * scale;
            region->color = parseColor(j, "color", SlotColor{});
            // Must follow all the assignments above, since the corners are computed from them.
            region->updateOffset();
            return region;
        }
        if (type == "boundingbox") {
            auto box = std::make_unique<BoundingBoxAttachment>(name);
            box->vertices = floats(j, "vertices", scale);
            return box;
        }
        if (type == "mesh" || type == "skinnedmesh" || type == "weightedmesh") {
            std::vector<float> uvs = floats(j, "uvs");
            // Read without scaling, because a weighted list mixes counts and bone indices with
            // coordinates and scaling would corrupt those. Each branch below scales just the
            // positions.
            std::vector<float> vertices = floats(j, "vertices");
            // A plain mesh has two floats per vertex in both lists, so a longer vertex list
            // reveals weights even under the type "mesh". Four vertices have 8 uvs; with one bone
            // each, their weighted list has 4 x 5 = 20 floats.
            bool weighted = type != "mesh" || vertices.size() > uvs.size();
            std::unique_ptr<Attachment> result;
            MeshRegion* mesh = nullptr;
            if (weighted) {
                auto w = std::make_unique<WeightedMeshAttachment>(name);
                if (!readWeights(vertices, *w)) {
                    log("Skeleton: bad weighted vertices in mesh attachment %s", name.c_str());
                    return nullptr;
                }
                // mesh is a view of the same object that result owns, taken before the move, so
                // the shared fields can be filled in once for both kinds.
                mesh = w.get();
                result = std::move(w);
            } else {
                auto m = std::make_unique<MeshAttachment>(name);
                for (float& v : vertices) v *= scale;
                m->vertices = std::move(vertices);
                mesh = m.get();
                result = std::move(m);
            }
            mesh->path = path;
            mesh->regionUVs = std::move(uvs);
            const size_t vertexCount = mesh->regionUVs.size() / 2;
            for (float t : floats(j, "triangles")) {
                // An index outside the mesh would read past its vertices when drawn.
                if (!(t >= 0 && t < static_cast<float>(vertexCount)) || t != std::floor(t)) {
                    log("Skeleton: triangle index %g outside mesh attachment %s", static_cast<double>(t), name.c_str());
                    return nullptr;
                }
                mesh->triangles.push_back(static_cast<unsigned short>(t));
            }
            mesh->hullLength = jsonlimits::clampedInt(j, "hull", 0, 0, static_cast<int>(vertexCount));
            mesh->width = num(j, "width", 0) * scale;
            mesh->height = num(j, "height", 0) * scale;
            mesh->color = parseColor(j, "color", SlotColor{});
            // Runs last because it needs the path and regionUVs set above. If it fails, result
            // goes out of scope and frees the mesh.
            if (!loader.prepareMesh(*mesh, name)) return nullptr;
            return result;
        }
        log("Skeleton: unknown attachment type %s for %s", type.c_str(), name.c_str());
        return nullptr;
    }

    // Slot names are resolved to indices here, so the slots must have been read before. An unknown
    // slot loses its attachments but does not stop the load, and the skin is added even if it ends
    // up empty.
    void readSkin(SkeletonData& data, const std::string& skinName, const json& slotsJson) {
        auto skin = std::make_unique<Skin>(skinName);
        if (slotsJson.is_object()) {
            for (const auto& slotItem : slotsJson.items()) {
                int slot = data.findSlotIndex(slotItem.key());
                if (slot < 0 || !slotItem.value().is_object()) {
                    log("Skeleton: skin %s names unknown slot %s", skinName.c_str(), slotItem.key().c_str());
                    continue;
                }
                for (const auto& att : slotItem.value().items()) {
                    if (!att.value().is_object()) continue;
                    skin->addAttachment(slot, att.key(), readAttachment(att.key(), att.value()));
                }
            }
        }
        // Taken before the move; the skin itself stays where it is on the heap, so the pointer
        // remains valid.
        if (skinName == "default") data.defaultSkin = skin.get();
        data.skins.push_back(std::move(skin));
    }

    void readAnimation(SkeletonData& data, const std::string& name, const json& j) {
        Animation animation;
        animation.name = name;
        // Looks at every timeline, including bone timelines that are not stored below. An
        // animation that only moves bones therefore still gets its full length.
        animation.duration = latestTime(j);
        auto slots = j.find("slots");
        if (slots != j.end() && slots->is_object()) {
            for (const auto& item : slots->items()) {
                SlotTimeline timeline;
                timeline.slot = data.findSlotIndex(item.key());
                // Timelines for unknown slots are dropped without a log line, though their key
                // times have already counted towards the duration.
                if (timeline.slot < 0 || !item.value().is_object()) continue;
                auto colors = item.value().find("color");
                if (colors != item.value().end() && colors->is_array())
                    for (const auto& key : *colors)
                        if (key.is_object()) timeline.colors.push_back({num(key, "time", 0), parseColor(key, "color", SlotColor{})});
                // A key whose name is absent or null is stored with an empty name rather than
                // skipped, so the change at that time is kept.
                auto attachments = item.value().find("attachment");
                if (attachments != item.value().end() && attachments->is_array())
                    for (const auto& key : *attachments)
                        if (key.is_object()) timeline.attachments.push_back({num(key, "time", 0), str(key, "name")});
                animation.slots.push_back(std::move(timeline));
            }
        }
        data.animations.push_back(std::move(animation));
    }

    // Returns false with error set for a root that is not an object, a missing bone list, or a
    // parent or slot bone that cannot be found. Missing slots, skins or animations are accepted.
    // On failure data may be partly filled, and the caller discards it.
    bool read(SkeletonData& data, const json& root) {
        if (!root.is_object()) { error = "not a JSON object"; return false; }
        auto skeleton = root.find("skeleton");
        if (skeleton != root.end() && skeleton->is_object()) {
            data.width = num(*skeleton, "width", 0) * scale;
            data.height = num(*skeleton, "height", 0) * scale;
        }
        auto bones = root.find("bones");
        if (bones == root.end() || !bones->is_array()) { error = "no bones"; return false; }
        for (const auto& b : *bones) {
            BoneData bone;
            bone.index = static_cast<int>(data.bones.size());
            bone.name = str(b, "name");
            std::string parent = str(b, "parent");
            if (!parent.empty()) {
                // Only bones read so far can be found, so a parent must be listed before its
                // children and its index is always smaller. A bone that names itself as parent is
                // rejected too, unless an earlier one has that name.
                bone.parent = data.findBoneIndex(parent);
                if (bone.parent < 0) { error = "parent bone not found: " + parent; return false; }
            }
            bone.x = num(b, "x", 0) * scale;
            bone.y = num(b, "y", 0) * scale;
            bone.rotation = num(b, "rotation", 0);
            bone.scaleX = num(b, "scaleX", 1);
            bone.scaleY = num(b, "scaleY", 1);
            data.bones.push_back(bone);
        }
        auto slots = root.find("slots");
        if (slots != root.end() && slots->is_array()) {
            for (const auto& s : *slots) {
                SlotData slot;
                slot.index = static_cast<int>(data.slots.size());
                slot.name = str(s, "name");
                slot.bone = data.findBoneIndex(str(s, "bone"));
                // Stricter than for attachments: a slot that cannot be tied to a bone stops the
                // whole load.
                if (slot.bone < 0) { error = "slot bone not found: " + str(s, "bone"); return false; }
                slot.color = parseColor(s, "color", SlotColor{});
                slot.attachmentName = str(s, "attachment");
                slot.additiveBlending = str(s, "blend") == "additive";
                data.slots.push_back(slot);
            }
        }
        // Must be set before the skins are read, because readWeights checks bone indices against
        // it and would reject each of them while it is 0.
        boneCount = data.bones.size();
        auto skins = root.find("skins");
        // Two layouts are accepted: an object keyed by skin name, or an array of objects with
        // "name" and "attachments". An array entry without attachments becomes an empty skin.
        if (skins != root.end() && skins->is_object()) {
            for (const auto& item : skins->items()) readSkin(data, item.key(), item.value());
        } else if (skins != root.end() && skins->is_array()) {
            for (const auto& item : *skins) {
                auto attachments = item.find("attachments");
                readSkin(data, str(item, "name"), attachments != item.end() ? *attachments : json::object());
            }
        }
        auto animations = root.find("animations");
        if (animations != root.end() && animations->is_object())
            for (const auto& item : animations->items()) readAnimation(data, item.key(), item.value());
        return true;
    }
};

}  // namespace

// An empty file is treated like an unreadable one. On success the caller owns the returned
// reference and must release it.
SkeletonData* SkeletonJson::readSkeletonDataFile(const std::string& path) {
    std::string text = FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty()) {
        error_ = "can not read file";
        log("Skeleton: can not read %s", path.c_str());
        return nullptr;
    }
    SkeletonData* data = readSkeletonData(text);
    if (!data) log("Skeleton: bad skeleton file %s: %s", path.c_str(), error_.c_str());
    return data;
}

SkeletonData* SkeletonJson::readSkeletonData(const std::string& text) {
    // Checked before parsing. Later code such as latestTime recurses as deep as the document
    // nests, so this limit bounds its stack use too.
    if (!jsonlimits::nestingWithin(text)) {
        error_ = "nesting too deep";
        return nullptr;
    }
    // The last argument turns off parse exceptions, so bad text comes back as a discarded value.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error_ = "invalid JSON";
        return nullptr;
    }
    auto* data = new SkeletonData();
    // The atlas is recorded in the data, and clones pass it on.
    data->atlas = loader_.getAtlas();
    Reader reader{loader_, scale_, {}};
    bool ok = false;
    // Library exceptions raised while walking the document become an ordinary failure, so control
    // still reaches the release below.
    try {
        ok = reader.read(*data, root);
    } catch (const std::exception& e) {
        reader.error = e.what();
    }
    if (!ok) {
        error_ = reader.error;
        // Drops the only reference to the half-filled data.
        data->release();
        return nullptr;
    }
    // Clears the message of an earlier failure, since one reader can be used for several texts.
    error_.clear();
    return data;
}

}  // namespace eng::spine
