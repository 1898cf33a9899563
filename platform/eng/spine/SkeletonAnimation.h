#pragma once
// The skeleton animation node: a skeleton over shared data, its tracks and completion callback, and the
// world boxes of its slots. Nothing is drawn; render textures composite its region attachments.
#include <memory>
#include <string>

#include "eng/BlendFunc.h"
#include "eng/Node.h"
#include "eng/spine/Skeleton.h"

namespace eng {

class SkeletonAnimation : public Node {
public:
    // From data the caller keeps (the node retains it for its own life only).
    static SkeletonAnimation* createWithData(spine::SkeletonData* data, bool ownsData = false);
    // Reads its own data and atlas; null (and a log line) when either cannot be read.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1);
    // The files are read and parsed once (each node gets its own copy of the data); this forgets them.
    static void forgetReadSkeletons();
    static SkeletonAnimation* createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                             float scale = 1) {
        return createWithJsonFile(jsonFile, atlasFile, scale);
    }
    SkeletonAnimation();
    ~SkeletonAnimation() override;
    bool initWithData(spine::SkeletonData* data);

    void onEnter() override;
    void update(float dt) override;

    spine::Skeleton* getSkeleton() const { return skeleton_.get(); }
    spine::AnimationState* getState() const { return state_.get(); }
    spine::SkeletonData* getSkeletonData() const { return skeleton_ ? skeleton_->getData() : nullptr; }

    // Takes over the caller's reference: the node releases the atlas when it is destroyed.
    void setAtlas(spine::Atlas* atlas);
    spine::Atlas* getAtlas() const { return atlas_.get(); }

    // Replaces the track's entry; an unknown name logs, empties the track and returns null.
    spine::TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    spine::TrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTracks();
    void clearTrack(int trackIndex = 0);
    void setCompleteListener(const spine::CompleteListener& listener);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void updateWorldTransform();

    spine::Slot* findSlot(const std::string& name) const;
    spine::Skin* findSkin(const std::string& name) const;
    bool setSkin(const std::string& name);
    spine::Attachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);

    void setFlippedX(bool flipped) { if (skeleton_) skeleton_->flipX = flipped; }
    bool isFlippedX() const { return skeleton_ && skeleton_->flipX; }
    void setFlippedY(bool flipped) { if (skeleton_) skeleton_->flipY = flipped; }
    bool isFlippedY() const { return skeleton_ && skeleton_->flipY; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setPremultipliedAlpha(bool premultiplied) { premultiplied_ = premultiplied; }
    bool isPremultipliedAlpha() const { return premultiplied_; }

    // Skeleton space -> node space (the flips).
    AffineTransform getSkeletonToNodeTransform() const;
    // The box around every region and mesh attachment, in the parent's space (setup pose).
    Rect getBoundingBox() const;
    // The axis-aligned world box of a slot's current attachment; Rect::ZERO without slot or attachment.
    Rect getSlotBoundingBox(const std::string& slotName) const;

private:
    std::unique_ptr<spine::Skeleton> skeleton_;
    std::unique_ptr<spine::AnimationState> state_;
    RefPtr<spine::Atlas> atlas_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    bool premultiplied_ = true;
};

}  // namespace eng
