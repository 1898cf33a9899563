#pragma once
// Bone-armature nodes: an armature of named bones, each showing one of its displays (a sprite, or a skin
// that can be type-tested), and an animation that plays named movements and reports their events on the
// next update. Bone positions are the design data, relative to the armature's origin or the parent bone.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "eng/BlendFunc.h"
#include "eng/Node.h"
#include "eng/Sprite.h"
#include "eng/armature/ArmatureData.h"

namespace eng {

using armature::ArmatureDataManager;

class Armature;

// An image display made by the armature from its data.
class Skin : public Sprite {
public:
    static Skin* create();
    // Null when the image cannot be found.
    static Skin* create(const std::string& image);
};

class Bone : public Node {
public:
    static Bone* create(const std::string& name);
    bool init(const std::string& name);

    const armature::BoneData* getBoneData() const { return data_; }
    void setBoneData(const armature::BoneData* data) { data_ = data; }
    Armature* getArmature() const { return armature_; }
    Bone* getParentBone() const { return dynamic_cast<Bone*>(getParent()); }

    // -1 shows nothing; an index outside the list is ignored. force re-shows the same index.
    void changeDisplayWithIndex(int index, bool force);
    int getDisplayIndex() const { return index_; }
    // The node shown now; null when none.
    Node* getDisplayRenderNode() const;
    // Replaces display `index`, or appends it when index is the list's size or beyond.
    void addDisplay(Node* display, int index);
    const RefVector<Node>& getDisplays() const { return displays_; }

    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return blend_; }

    // The bone's origin in the armature's space.
    Vec2 getPositionInArmature() const;

private:
    friend class Armature;
    const armature::BoneData* data_ = nullptr;
    Armature* armature_ = nullptr;
    RefVector<Node> displays_;
    int index_ = -1;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

enum class MovementEventType { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };
using MovementEventCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;

class ArmatureAnimation {
public:
    explicit ArmatureAnimation(Armature* armature) : armature_(armature) {}
    // durationTo and loop of -1 take the movement's own transition and loop. An unknown name logs.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    void stop();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPlaying() const { return playing_ && !paused_; }
    bool isComplete() const { return !playing_; }
    const std::string& getCurrentMovementID() const { return current_; }
    bool isLooping() const { return loop_; }
    float getTransition() const { return transition_; }
    float getElapsed() const { return elapsed_; }
    std::vector<std::string> getMovementNames() const;

    void setMovementEventCallFunc(MovementEventCallback callback) { callback_ = std::move(callback); }
    // Delivers the events queued since the last update, then advances the movement.
    void update(float dt);

private:
    Armature* armature_;
    std::string current_;
    float duration_ = 0;
    float transition_ = 0;
    float elapsed_ = 0;
    int cycles_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    std::vector<std::pair<MovementEventType, std::string>> pending_;
    MovementEventCallback callback_;
};

class Armature : public Node {
public:
    // Null (and a log line) when no added file holds the name.
    static Armature* create(const std::string& name);
    Armature();
    ~Armature() override;
    bool init(const std::string& name);

    void onEnter() override;
    void update(float dt) override;

    const armature::ArmatureData* getArmatureData() const { return data_.get(); }
    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    // Bones by name (ordered); getBone also looks into armatures shown by the bones.
    const std::map<std::string, Bone*>& getBoneDic() const { return bones_; }
    Bone* getBone(const std::string& name) const;

private:
    std::shared_ptr<const armature::ArmatureData> data_;
    std::map<std::string, Bone*> bones_;  // the bones are children, owned by the tree
    std::unique_ptr<ArmatureAnimation> animation_;
};

}  // namespace eng
