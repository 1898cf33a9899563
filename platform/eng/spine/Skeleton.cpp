/*
 * Poses a skeleton over shared data and plays animations on its slots. The skeleton copies the
 * setup pose into its own bones and slots, composes world matrices from them and turns a slot's
 * attachment into vertices. The animation state holds one entry per track: update moves the times
 * on and reports completions, and apply then writes colours and attachments into the skeleton's
 * slots. Vertices use the matrices of the last updateWorldTransform, so that has to run after
 * bones change and before vertices are computed.
 */
#include "eng/spine/Skeleton.h"

#include <climits>
#include <cmath>

#include "eng/Log.h"

namespace eng::spine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Does not clamp t; apply passes fractions from 0 up to 1.
SlotColor lerp(const SlotColor& a, const SlotColor& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// Bones and slots point into the data's vectors, which therefore must not be resized while the
// skeleton lives; data_ holds a reference to the data. The world matrices are computed last
// because they need the setup pose.
Skeleton::Skeleton(SkeletonData* data) : data_(data) {
    bones_.resize(data->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].data = &data->bones[i];
        bones_[i].parent = data->bones[i].parent;
    }
    slots_.resize(data->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].data = &data->slots[i];
        slots_[i].bone = data->slots[i].bone;
    }
    setToSetupPose();
    updateWorldTransform();
}

// Slots are built in the order of the data, so an index into one list is valid for the other.
Slot* Skeleton::findSlot(const std::string& name) {
    int i = data_->findSlotIndex(name);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

// Resets local values only; the world matrices stay as they were until updateWorldTransform runs.
void Skeleton::setBonesToSetupPose() {
    for (auto& bone : bones_) {
        bone.x = bone.data->x;
        bone.y = bone.data->y;
        bone.rotation = bone.data->rotation;
        bone.scaleX = bone.data->scaleX;
        bone.scaleY = bone.data->scaleY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.color = slot.data->color;
        // The name is resolved through the current skin, so calling this after setSkin is what
        // brings that skin's attachments into the slots.
        slot.attachment = slot.data->attachmentName.empty()
                              ? nullptr
                              : getAttachment(static_cast<int>(i), slot.data->attachmentName);
    }
}

void Skeleton::updateWorldTransform() {
    // Parents come before their children in the data.
    for (auto& bone : bones_) {
        float cs = std::cos(bone.rotation * kDegToRad), sn = std::sin(bone.rotation * kDegToRad);
        // Rotation times scale, then the position. At 90 degrees with scaleX 2 and scaleY 1 the
        // first four are about 0, -1, 2, 0, so the point (1, 0) lands at (0, 2) before the shift.
        float local[6] = {cs * bone.scaleX, -sn * bone.scaleY, sn * bone.scaleX, cs * bone.scaleY, bone.x, bone.y};
        if (bone.parent < 0) {
            std::copy(local, local + 6, bone.world);
            continue;
        }
        const float* p = bones_[static_cast<size_t>(bone.parent)].world;
        // Parent matrix times local matrix. The parent's scale and rotation also act on the
        // child's position: under an unrotated parent at x 100 with scale 2, a child at x 10 ends
        // up at 2 * 10 + 100 = 120.
        bone.world[0] = p[0] * local[0] + p[1] * local[2];
        bone.world[1] = p[0] * local[1] + p[1] * local[3];
        bone.world[2] = p[2] * local[0] + p[3] * local[2];
        bone.world[3] = p[2] * local[1] + p[3] * local[3];
        bone.world[4] = p[0] * local[4] + p[1] * local[5] + p[4];
        bone.world[5] = p[2] * local[4] + p[3] * local[5] + p[5];
    }
}

// Changes where later lookups search, not what the slots show now: they keep their attachments
// until they are set anew. An unknown name leaves the previous skin in place.
bool Skeleton::setSkin(const std::string& name) {
    if (name.empty()) {
        skin_ = nullptr;
        return true;
    }
    Skin* skin = data_->findSkin(name);
    if (!skin) {
        log("Skeleton: skin not found: %s", name.c_str());
        return false;
    }
    skin_ = skin;
    return true;
}

Attachment* Skeleton::getAttachment(int slotIndex, const std::string& name) const {
    if (skin_) {
        if (Attachment* a = skin_->getAttachment(slotIndex, name)) return a;
    }
    return data_->defaultSkin ? data_->defaultSkin->getAttachment(slotIndex, name) : nullptr;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    int index = data_->findSlotIndex(slotName);
    if (index < 0) return false;
    Slot& slot = slots_[static_cast<size_t>(index)];
    if (attachmentName.empty()) {
        slot.attachment = nullptr;
        return true;
    }
    Attachment* attachment = getAttachment(index, attachmentName);
    // A failed lookup returns before the slot is touched, so it keeps what it showed.
    if (!attachment) return false;
    slot.attachment = attachment;
    return true;
}

void Skeleton::computeSlotVertices(const Slot& slot, std::vector<float>& out) const {
    out.clear();
    if (!slot.attachment) return;
    const float* world = bones_[static_cast<size_t>(slot.bone)].world;
    switch (slot.attachment->getType()) {
        case AttachmentType::Region: {
            // Four corners with x and y each; the region writes through a raw pointer, so the room
            // must exist first.
            out.resize(8);
            static_cast<const RegionAttachment*>(slot.attachment)->computeWorldVertices(world, out.data());
            break;
        }
        case AttachmentType::BoundingBox:
            static_cast<const BoundingBoxAttachment*>(slot.attachment)->computeWorldVertices(world, out);
            break;
        case AttachmentType::Mesh:
            static_cast<const MeshAttachment*>(slot.attachment)->computeWorldVertices(world, out);
            break;
        case AttachmentType::WeightedMesh: {
            // A weighted mesh can follow several bones, so it gets every bone's matrix in one flat
            // array, bone i starting at i * 6, and not just the slot's own.
            std::vector<float> worlds;
            worlds.reserve(bones_.size() * 6);
            for (const auto& b : bones_) worlds.insert(worlds.end(), b.world, b.world + 6);
            static_cast<const WeightedMeshAttachment*>(slot.attachment)->computeWorldVertices(worlds, out);
            break;
        }
    }
}

// Always makes a new entry, so setting the same animation again restarts it at time 0 with no
// completions. The animation is held by plain pointer and must outlive the entry.
std::shared_ptr<TrackEntry> AnimationState::setAnimation(int trackIndex, const Animation* animation, bool loop) {
    if (!animation) {
        clearTrack(trackIndex);
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->trackIndex = trackIndex;
    entry->animation = animation;
    entry->loop = loop;
    tracks_[trackIndex] = entry;
    return entry;
}

void AnimationState::clearTrack(int trackIndex) { tracks_.erase(trackIndex); }

void AnimationState::clearTracks() { tracks_.clear(); }

// Borrowed from the track: replacing or clearing it may free the entry.
TrackEntry* AnimationState::getCurrent(int trackIndex) const {
    auto it = tracks_.find(trackIndex);
    return it == tracks_.end() ? nullptr : it->second.get();
}

void AnimationState::update(float dt) {
    // A snapshot: the listener may set, replace or clear tracks while we walk them.
    std::vector<std::shared_ptr<TrackEntry>> entries;
    entries.reserve(tracks_.size());
    for (const auto& item : tracks_) entries.push_back(item.second);
    for (const auto& entry : entries) {
        // Compares the entry itself and not its animation, so a track restarted by the listener
        // counts as changed. Such a new entry is not in the snapshot and first advances on the
        // next update.
        auto still = [&]() {
            auto it = tracks_.find(entry->trackIndex);
            return it != tracks_.end() && it->second == entry;
        };
        if (!still()) continue;
        entry->time += dt;
        const double duration = entry->animation->duration;
        double reached;
        if (!entry->loop) {
            // Reaches 1 at the end and stays there, so a single completion is reported.
            reached = entry->time >= duration ? 1 : 0;
        } else if (duration > 0) {
            // With a duration of 2 and a time of 5 this is 2. If nothing was reported before, the
            // listener gets one call with count 2 and none for count 1.
            reached = std::floor(static_cast<double>(entry->time) / duration);
        } else {
            // A zero-length loop completes once a tick rather than endlessly.
            reached = static_cast<double>(entry->loopCount) + 1;
        }
        // One report per track and update, carrying the latest count: a tiny duration cannot flood the listener.
        if (static_cast<double>(entry->loopCount) < reached && still()) {
            // The limit keeps the cast defined for huge quotients. The count moves on even without
            // a listener, so one set later does not hear of past completions.
            entry->loopCount = reached >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(reached);
            // Called through a copy, because the listener may replace itself and would otherwise
            // destroy the function while it runs.
            CompleteListener listener = listener_;
            if (listener) listener(entry->trackIndex, entry->loopCount);
        }
    }
}

// Tracks are walked in ascending order, so a higher track overwrites a lower one on the same slot.
// Before a timeline's first key the slot is left as it is.
void AnimationState::apply(Skeleton& skeleton) const {
    auto& slots = skeleton.getSlots();
    for (const auto& item : tracks_) {
        const TrackEntry& entry = *item.second;
        float duration = entry.animation->duration;
        float t = entry.time;
        // A loop of 2 seconds at time 5 shows second 1, and at exactly 2 it is back at 0. One-shot
        // animations, and loops of zero length, hold at their end.
        if (entry.loop && duration > 0) t = std::fmod(t, duration);
        else if (t > duration) t = duration;
        for (const auto& timeline : entry.animation->slots) {
            if (timeline.slot < 0 || static_cast<size_t>(timeline.slot) >= slots.size()) continue;
            Slot& slot = slots[static_cast<size_t>(timeline.slot)];
            const auto& colors = timeline.colors;
            if (!colors.empty() && t >= colors.front().time) {
                // Finds the last key at or before t, which relies on keys sorted by time.
                size_t k = 0;
                while (k + 1 < colors.size() && colors[k + 1].time <= t) ++k;
                if (k + 1 < colors.size()) {
                    float span = colors[k + 1].time - colors[k].time;
                    // Between keys at 1 and 3, a t of 1.5 gives 0.25. Past the last key its colour
                    // is held.
                    float f = span > 0 ? (t - colors[k].time) / span : 0;
                    slot.color = lerp(colors[k].color, colors[k + 1].color, f);
                } else {
                    slot.color = colors[k].color;
                }
            }
            const auto& keys = timeline.attachments;
            if (!keys.empty() && t >= keys.front().time) {
                size_t k = 0;
                while (k + 1 < keys.size() && keys[k + 1].time <= t) ++k;
                // Attachments switch at their key without blending. The lookup runs on each apply
                // and so follows a skin change; a name found in neither skin empties the slot, as
                // an empty name does.
                slot.attachment = keys[k].name.empty() ? nullptr : skeleton.getAttachment(timeline.slot, keys[k].name);
            }
        }
    }
}

}  // namespace eng::spine
