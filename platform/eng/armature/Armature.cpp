/*
 * Builds a tree of named bones from shared design data and times named movements on it.
 * Armature::init creates the bones, fills in their displays and links them to their parents; each
 * bone attaches the display chosen by its index as a child. play() sets up a movement and queues
 * its start event. Armature::update then passes time to the animation, which advances first and
 * delivers the queued events afterwards, so the callback never runs inside play().
 */
#include "eng/armature/Armature.h"

#include <climits>
#include <cmath>

#include "eng/Log.h"

namespace eng {
namespace {
// More loop events than this in one update only flood the callback; the count still moves on.
constexpr int kMaxLoopEventsPerUpdate = 64;
}  // namespace

Skin* Skin::create() { return createWithInit<Skin>(); }

Skin* Skin::create(const std::string& image) {
    return createWith<Skin>([&](Skin& skin) { return skin.initWithFile(image); });
}

Bone* Bone::create(const std::string& name) { return createWithInit<Bone>(name); }

bool Bone::init(const std::string& name) {
    if (!Node::init()) return false;
    setName(name);
    return true;
}

// index_ is -1 or a valid position: changeDisplayWithIndex ignores larger ones, and the list never
// shrinks because addDisplay inserts again after it erases.
Node* Bone::getDisplayRenderNode() const { return index_ < 0 ? nullptr : displays_.at(static_cast<size_t>(index_)); }

void Bone::changeDisplayWithIndex(int index, bool force) {
    if (index >= static_cast<int>(displays_.size())) return;
    if (index == index_ && !force) return;
    // Detached without cleanup, since the display stays in displays_ and may be shown again.
    if (Node* old = getDisplayRenderNode()) old->removeFromParentAndCleanup(false);
    index_ = index < 0 ? -1 : index;
    if (Node* shown = getDisplayRenderNode()) {
        if (shown->getParent() != this) addChild(shown);
    }
}

void Bone::addDisplay(Node* display, int index) {
    if (!display) return;
    bool shown = index >= 0 && index == index_;
    if (shown) {
        if (Node* old = getDisplayRenderNode()) old->removeFromParentAndCleanup(false);
    }
    // With two displays, index 1 replaces the second, while 5 or -1 appends at position 2. A shown
    // display is always replaced in place, so index_ still points at the new one.
    if (index >= 0 && static_cast<size_t>(index) < displays_.size()) {
        displays_.erase(static_cast<size_t>(index));
        displays_.insert(static_cast<size_t>(index), display);
    } else {
        displays_.pushBack(display);
    }
    if (auto* sprite = dynamic_cast<Sprite*>(display)) sprite->setBlendFunc(blend_);
    if (shown) addChild(display);
}

void Bone::setBlendFunc(const BlendFunc& blend) {
    blend_ = blend;
    for (Node* display : displays_)
        if (auto* sprite = dynamic_cast<Sprite*>(display)) sprite->setBlendFunc(blend);
}

Vec2 Bone::getPositionInArmature() const {
    Vec2 world = convertToWorldSpace(Vec2::ZERO);
    return armature_ ? armature_->convertToNodeSpace(world) : getPosition();
}

// An unknown name leaves the running movement untouched. Otherwise time, cycle count and pause are
// reset, but queued events stay: two plays before one update report two starts.
void ArmatureAnimation::play(const std::string& name, int durationTo, int loop) {
    const armature::ArmatureData* data = armature_->getArmatureData();
    const armature::MovementData* movement = data ? data->findMovement(name) : nullptr;
    if (!movement) {
        log("Armature: movement not found: %s", name.c_str());
        return;
    }
    current_ = name;
    duration_ = movement->duration;
    transition_ = durationTo < 0 ? movement->transition : static_cast<float>(durationTo);
    loop_ = loop < 0 ? movement->loop : loop > 0;
    elapsed_ = 0;
    cycles_ = 0;
    playing_ = true;
    paused_ = false;
    // Reported at the next update, so a callback set right after play still hears the start.
    pending_.push_back({MovementEventType::START, name});
}

// Queues no event, yet isComplete() turns true. Only play() starts a movement again; resume() does
// not.
void ArmatureAnimation::stop() { playing_ = false; }

std::vector<std::string> ArmatureAnimation::getMovementNames() const {
    std::vector<std::string> names;
    if (const armature::ArmatureData* data = armature_->getArmatureData())
        for (const auto& m : data->movements) names.push_back(m.name);
    return names;
}

void ArmatureAnimation::update(float dt) {
    if (playing_ && !paused_) {
        elapsed_ += dt;
        if (!loop_) {
            if (elapsed_ >= duration_) {
                playing_ = false;
                pending_.push_back({MovementEventType::COMPLETE, current_});
            }
        } else {
            // A zero-length loop completes once a tick; a long step reports a bounded number of cycles.
            const double cycles = duration_ > 0 ? std::floor(static_cast<double>(elapsed_) / duration_) : cycles_ + 1.0;
            int reported = 0;
            // With a duration of 0.5 and 1.6 elapsed, cycles is 3; if one was already counted, two
            // events are queued.
            for (; cycles_ < cycles && reported < kMaxLoopEventsPerUpdate; ++cycles_, ++reported)
                pending_.push_back({MovementEventType::LOOP_COMPLETE, current_});
            // Drops the unreported rest: 100 new cycles in one step give 64 events, and the count
            // still reaches 100. The INT_MAX bound keeps the cast in range.
            if (cycles_ < cycles) cycles_ = cycles >= INT_MAX ? INT_MAX : static_cast<int>(cycles);
        }
    }
    std::vector<std::pair<MovementEventType, std::string>> events;
    // A callback that calls play() appends to the emptied pending_, not to the vector being
    // walked, so that start is delivered at the next update.
    events.swap(pending_);
    for (const auto& [type, name] : events) {
        // The callback may replace or clear itself, or play another movement.
        MovementEventCallback callback = callback_;
        if (callback) callback(armature_, type, name);
    }
}

Armature* Armature::create(const std::string& name) { return createWithInit<Armature>(name); }

Armature::Armature() : animation_(std::make_unique<ArmatureAnimation>(this)) {}

Armature::~Armature() = default;

bool Armature::init(const std::string& name) {
    data_ = ArmatureDataManager::getInstance()->shareArmatureData(name);
    if (!data_) {
        log("Armature: no armature data named %s", name.c_str());
        return false;
    }
    if (!Node::init()) return false;
    setName(name);
    setContentSize(Size(data_->width, data_->height));
    for (const auto& boneData : data_->bones) {
        Bone* bone = Bone::create(boneData.name);
        // Points into the data that data_ keeps alive, so it is valid only while that data is
        // held.
        bone->data_ = &boneData;
        bone->armature_ = this;
        bone->setPosition(boneData.x, boneData.y);
        bone->setScaleX(boneData.scaleX);
        bone->setScaleY(boneData.scaleY);
        bone->setRotation(boneData.rotation);
        for (const auto& display : boneData.displays) {
            Sprite* sprite = display.type == armature::DisplayData::Type::Skin ? Skin::create(display.image)
                                                                              : Sprite::create(display.image);
            // A missing picture still takes its place, so display indices match the data.
            if (!sprite) sprite = display.type == armature::DisplayData::Type::Skin ? Skin::create() : Sprite::create();
            // Without the clamp, the cast would wrap 300 to 44 instead of giving 255.
            sprite->setOpacity(static_cast<uint8_t>(std::clamp(boneData.opacity, 0, 255)));
            bone->addDisplay(sprite, static_cast<int>(bone->displays_.size()));
        }
        // Must follow the display loop: an index outside the list is ignored, which leaves the
        // bone showing nothing.
        bone->changeDisplayWithIndex(boneData.displayIndex, true);
        Node* parent = this;
        // A parent must come before its children in the data, as at() throws for a name not yet
        // registered.
        if (!boneData.parent.empty()) parent = bones_.at(boneData.parent);
        parent->addChild(bone, boneData.z);
        bones_[boneData.name] = bone;
    }
    return true;
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::update(float dt) {
    // A callback may release the last other reference to this armature, which owns the animation
    // still running.
    RefPtr<Armature> keep(this);
    animation_->update(dt);
}

// Own bones win over nested ones. Nested armatures are searched depth-first in bone-name order,
// and only those currently shown.
Bone* Armature::getBone(const std::string& name) const {
    auto it = bones_.find(name);
    if (it != bones_.end()) return it->second;
    for (const auto& [boneName, bone] : bones_) {
        if (auto* inner = dynamic_cast<Armature*>(bone->getDisplayRenderNode()))
            if (Bone* found = inner->getBone(name)) return found;
    }
    return nullptr;
}

}  // namespace eng
