#pragma once
// A skeleton instance over shared data (setup-pose bones, slots with colour and attachment) and its tracks.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "eng/spine/SkeletonData.h"

namespace eng::spine {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // Skeleton-space transform: x' = m[0]x + m[1]y + m[4], y' = m[2]x + m[3]y + m[5].
    float world[6] = {1, 0, 0, 1, 0, 0};
};

struct Slot {
    const SlotData* data = nullptr;
    int bone = 0;
    SlotColor color;
    Attachment* attachment = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(SkeletonData* data);
    SkeletonData* getData() const { return data_.get(); }

    std::vector<Bone>& getBones() { return bones_; }
    std::vector<Slot>& getSlots() { return slots_; }
    const std::vector<Slot>& getSlots() const { return slots_; }
    Slot* findSlot(const std::string& name);
    int findSlotIndex(const std::string& name) const { return data_->findSlotIndex(name); }

    void setToSetupPose();
    void setBonesToSetupPose();
    // Colours and attachments back to the setup pose.
    void setSlotsToSetupPose();
    void updateWorldTransform();

    Skin* getSkin() const { return skin_; }
    // Null clears the skin; an unknown name logs and returns false.
    bool setSkin(const std::string& name);
    void setSkin(Skin* skin) { skin_ = skin; }
    // The current skin's attachment, else the default skin's; null when neither has it.
    Attachment* getAttachment(int slotIndex, const std::string& name) const;
    // "" clears the slot; false when the slot or attachment is unknown.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);

    // Skeleton-space x y pairs of the slot's attachment (empty without one).
    void computeSlotVertices(const Slot& slot, std::vector<float>& out) const;

    bool flipX = false;
    bool flipY = false;

private:
    RefPtr<SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    Skin* skin_ = nullptr;
};

struct TrackEntry {
    int trackIndex = 0;
    const Animation* animation = nullptr;
    bool loop = false;
    float time = 0;
    // Completions reported so far.
    int loopCount = 0;
};

using CompleteListener = std::function<void(int trackIndex, int loopCount)>;

// Sparse tracks without mixing: setting a track replaces its entry.
class AnimationState {
public:
    std::shared_ptr<TrackEntry> setAnimation(int trackIndex, const Animation* animation, bool loop);
    void clearTrack(int trackIndex);
    void clearTracks();
    TrackEntry* getCurrent(int trackIndex) const;
    const std::map<int, std::shared_ptr<TrackEntry>>& getTracks() const { return tracks_; }

    void setCompleteListener(CompleteListener listener) { listener_ = std::move(listener); }
    const CompleteListener& getCompleteListener() const { return listener_; }

    // Advances every track and reports completions; the listener may change any track or the listener.
    void update(float dt);
    // Slot colour and attachment keys of every track, lowest track first.
    void apply(Skeleton& skeleton) const;

private:
    std::map<int, std::shared_ptr<TrackEntry>> tracks_;
    CompleteListener listener_;
};

}  // namespace eng::spine
