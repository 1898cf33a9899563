/*
 * Builds skeleton nodes from parsed data, advances their animation each update and measures their
 * attachments. Loading by file name goes through one process-wide cache, and each node is given a
 * clone of the cached data and a reference to the shared atlas. After a successful init the node
 * owns a skeleton and an animation state, and most methods simply forward to one of them without a
 * null check, so init must have succeeded first. The box queries run slot vertices through the
 * flips and then the node's own transform.
 */
#include "eng/spine/SkeletonAnimation.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

#include "eng/AtomicFile.h"
#include "eng/Log.h"

namespace eng {
namespace {

// Transforms each point before taking the extremes, so the result is the axis-aligned box of the
// transformed shape. Fewer than two floats returns false and leaves out untouched; an odd trailing
// float is ignored. With an X flip, the points (0,0) and (2,3) become (0,0) and (-2,3), giving
// Rect(-2, 0, 2, 3).
bool boundsOf(const std::vector<float>& xy, const AffineTransform& t, Rect& out) {
    if (xy.size() < 2) return false;
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        Vec2 p = t.apply({xy[i], xy[i + 1]});
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    out = Rect(minX, minY, maxX - minX, maxY - minY);
    return true;
}

Rect unite(const Rect& a, const Rect& b) {
    float minX = std::min(a.getMinX(), b.getMinX()), minY = std::min(a.getMinY(), b.getMinY());
    float maxX = std::max(a.getMaxX(), b.getMaxX()), maxY = std::max(a.getMaxY(), b.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Skeletons read once by files and scale: a screen of cats read and parsed the same two files for each.
// Each node gets a copy of the data, since a node may swap its attachments' pictures. Any change to files
// or search paths forgets them all, and so does the engine's reset.
struct ReadSkeletons {
    uint64_t at = filesChangedCount();
    std::map<std::tuple<std::string, std::string, float>, std::pair<RefPtr<spine::Atlas>, RefPtr<spine::SkeletonData>>>
        byFiles;
};

ReadSkeletons& readSkeletons() {
    static ReadSkeletons* cache = new ReadSkeletons();  // never destroyed: skeletons may load during exit
    return *cache;
}

// Fills both outputs only when it returns true; after a failure atlas may already be set while
// data is not. Failures are not cached, so the next call tries the files again. The scale is part
// of the key because it is baked into the parsed coordinates.
bool readSkeleton(const std::string& jsonFile, const std::string& atlasFile, float scale, RefPtr<spine::Atlas>& atlas,
                  RefPtr<spine::SkeletonData>& data) {
    ReadSkeletons& cache = readSkeletons();
    if (cache.at != filesChangedCount()) {
        cache.byFiles.clear();
        cache.at = filesChangedCount();
    }
    const auto key = std::make_tuple(jsonFile, atlasFile, scale);
    if (auto it = cache.byFiles.find(key); it != cache.byFiles.end()) {
        atlas = it->second.first;
        data = it->second.second;
        return true;
    }
    // Taken before the first read, so a change that happens during loading is noticed below and
    // the result is used once but not kept.
    const uint64_t readAt = filesChangedCount();
    spine::Atlas* readAtlas = spine::Atlas::createFromFile(atlasFile);
    if (!readAtlas) return false;
    atlas = readAtlas;
    // The RefPtr now holds its own reference, so the one from creation is dropped. The raw pointer
    // stays usable for the reader below because atlas keeps the object alive.
    readAtlas->release();
    spine::SkeletonJson reader(readAtlas);
    reader.setScale(scale);
    spine::SkeletonData* readData = reader.readSkeletonDataFile(jsonFile);
    if (!readData) return false;
    data = readData;
    readData->release();
    // Kept only when no file changed while reading.
    if (readAt == filesChangedCount()) cache.byFiles[key] = {atlas, data};
    return true;
}

}  // namespace

SkeletonAnimation::SkeletonAnimation() = default;

SkeletonAnimation::~SkeletonAnimation() = default;

SkeletonAnimation* SkeletonAnimation::createWithData(spine::SkeletonData* data, bool ownsData) {
    auto* node = createWith<SkeletonAnimation>([&](SkeletonAnimation& n) { return n.initWithData(data); });
    // Owned data came with the caller's reference; the node's own retain keeps it alive from here.
    if (node && ownsData) data->release();
    return node;
}

// Nodes that already exist are unaffected, since each holds its own clone and its own atlas
// reference.
void SkeletonAnimation::forgetReadSkeletons() { readSkeletons().byFiles.clear(); }

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale) {
    RefPtr<spine::Atlas> atlas;
    RefPtr<spine::SkeletonData> read;
    if (!readSkeleton(jsonFile, atlasFile, scale, atlas, read)) return nullptr;
    // The clone arrives with one reference, and passing true hands that reference to
    // createWithData, which releases it once the node has its own.
    SkeletonAnimation* node = createWithData(read->clone(), true);
    atlas->retain();  // the node takes over a reference of its own
    node->setAtlas(atlas.get());
    return node;
}

bool SkeletonAnimation::initWithData(spine::SkeletonData* data) {
    if (!data || !Node::init()) {
        log("SkeletonAnimation: no skeleton data");
        return false;
    }
    skeleton_ = std::make_unique<spine::Skeleton>(data);
    state_ = std::make_unique<spine::AnimationState>();
    return true;
}

// Updates are requested on each entry, after the base class has handled entering.
void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    // The completion callback may remove this node from the tree.
    RefPtr<SkeletonAnimation> keep(this);
    // The order matters: time moves on first, the resulting pose is written to the skeleton, and
    // only then are world transforms computed from that pose. Swapping the last two would leave
    // the world transforms one update behind.
    state_->update(dt);
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

// Assigning to the RefPtr retains the atlas before the caller's reference is released, so the
// count cannot reach zero in between, even when the same atlas is set again.
void SkeletonAnimation::setAtlas(spine::Atlas* atlas) {
    atlas_ = atlas;
    if (atlas) atlas->release();
}

spine::TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    // The result points into the data's animation vector, so it is valid only while that data
    // lives and the vector is not resized.
    const spine::Animation* animation = skeleton_->getData()->findAnimation(name);
    if (!animation) {
        log("SkeletonAnimation: animation not found: %s", name.c_str());
        state_->clearTrack(trackIndex);
        return nullptr;
    }
    return state_->setAnimation(trackIndex, animation, loop).get();
}

spine::TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const { return state_->getCurrent(trackIndex); }

void SkeletonAnimation::clearTracks() { state_->clearTracks(); }

void SkeletonAnimation::clearTrack(int trackIndex) { state_->clearTrack(trackIndex); }

void SkeletonAnimation::setCompleteListener(const spine::CompleteListener& listener) {
    state_->setCompleteListener(listener);
}

void SkeletonAnimation::setToSetupPose() { skeleton_->setToSetupPose(); }

void SkeletonAnimation::setBonesToSetupPose() { skeleton_->setBonesToSetupPose(); }

void SkeletonAnimation::setSlotsToSetupPose() { skeleton_->setSlotsToSetupPose(); }

void SkeletonAnimation::updateWorldTransform() { skeleton_->updateWorldTransform(); }

spine::Slot* SkeletonAnimation::findSlot(const std::string& name) const { return skeleton_->findSlot(name); }

spine::Skin* SkeletonAnimation::findSkin(const std::string& name) const {
    return skeleton_->getData()->findSkin(name);
}

bool SkeletonAnimation::setSkin(const std::string& name) { return skeleton_->setSkin(name); }

spine::Attachment* SkeletonAnimation::getAttachment(const std::string& slotName,
                                                    const std::string& attachmentName) const {
    // A negative index means the slot name is unknown, and it must not reach the lookup by index.
    int index = skeleton_->findSlotIndex(slotName);
    return index < 0 ? nullptr : skeleton_->getAttachment(index, attachmentName);
}

bool SkeletonAnimation::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    return skeleton_->setAttachment(slotName, attachmentName);
}

// A flip is a scale by -1 about the skeleton's origin, so both flips together equal a half turn.
AffineTransform SkeletonAnimation::getSkeletonToNodeTransform() const {
    return AffineTransform::scale(isFlippedX() ? -1.0f : 1.0f, isFlippedY() ? -1.0f : 1.0f);
}

Rect SkeletonAnimation::getBoundingBox() const {
    AffineTransform t = getNodeToParentTransform().concat(getSkeletonToNodeTransform());
    Rect total;
    bool any = false;
    std::vector<float> xy;
    for (const auto& slot : skeleton_->getSlots()) {
        // Bounding box attachments are shapes without a picture, so they must not enlarge the
        // visible box.
        if (!slot.attachment || slot.attachment->getType() == spine::AttachmentType::BoundingBox) continue;
        skeleton_->computeSlotVertices(slot, xy);
        Rect box;
        if (!boundsOf(xy, t, box)) continue;
        // The first box is taken as it is. Uniting it with the default rectangle would pull in an
        // area that no attachment covers.
        total = any ? unite(total, box) : box;
        any = true;
    }
    // With nothing to measure, the result is an empty rectangle at the node's position rather than
    // at the parent's origin.
    return any ? total : Rect(getPosition(), Size::ZERO);
}

// Unlike getBoundingBox, this accepts bounding box attachments too, and it answers in world space
// rather than the parent's space.
Rect SkeletonAnimation::getSlotBoundingBox(const std::string& slotName) const {
    const spine::Slot* slot = skeleton_->findSlot(slotName);
    if (!slot || !slot->attachment) return Rect::ZERO;
    std::vector<float> xy;
    skeleton_->computeSlotVertices(*slot, xy);
    Rect box;
    return boundsOf(xy, getNodeToWorldTransform().concat(getSkeletonToNodeTransform()), box) ? box : Rect::ZERO;
}

}  // namespace eng
