// Armature helpers of the utility object: bone images, touchable bones and movement chains.
#include <deque>
#include <memory>

#include "Component/helper/BRHelper.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/armature/Armature.h"

using namespace eng;

namespace {
Bone* boneOf(Armature* armature, const std::string& name) { return armature ? armature->getBone(name) : nullptr; }

// The names still to play and the one playing; one per chain, kept in the armature's callback.
struct Chain {
    std::deque<std::string> names;
    std::string playing;
};

// Needs a non-empty queue, since front() on an empty deque is undefined: sequenceAniamtions always
// queues its first name, and the callback tests for empty before coming back here. With names {a,
// b}, a plays first, and its COMPLETE event calls this again for b.
void playNext(Armature* armature, const std::shared_ptr<Chain>& chain) {
    chain->playing = chain->names.front();
    chain->names.pop_front();
    // Set before play(), so that events from the very start of the movement already reach this
    // chain.
    armature->getAnimation()->setMovementEventCallFunc(
        [chain](Armature* target, MovementEventType type, const std::string& movement) {
            // Replacing the callback drops this closure; the chain is held here meanwhile.
            std::shared_ptr<Chain> keep = chain;
            log("%s = %s, t = %d, size = %d", movement.c_str(), keep->playing.c_str(), static_cast<int>(type),
                static_cast<int>(keep->names.size()));
            // The chain moves on only when the movement that finished is the one it started and a
            // name is still waiting. Once the queue is empty, the next event of whatever type goes
            // to the second branch and takes the callback off, because nothing follows the last
            // name.
            if (type == MovementEventType::COMPLETE && movement == keep->playing && !keep->names.empty()) {
                playNext(target, keep);
            } else if (keep->names.empty()) {
                target->getAnimation()->setMovementEventCallFunc(nullptr);
                keep->playing.clear();
            }
        });
    armature->getAnimation()->play(chain->playing);
}
}  // namespace

// Works in two ways: a bone that shows a Skin takes over just the sprite's frame, and the sprite
// itself is not attached; any other bone gets the sprite as its display 0.
void BRHelper::changeBoneSkin(Armature* armature, const std::string& boneName, Sprite* sprite) {
    ENG_ASSERT(armature, "The Armature is nullptr");
    Bone* bone = boneOf(armature, boneName);
    if (!bone) return;
    // Selected first, so that the render node read next belongs to display 0 even if the bone was
    // hidden or on another display. A null sprite therefore still switches the bone to display 0.
    bone->changeDisplayWithIndex(0, true);
    if (auto* skin = dynamic_cast<Skin*>(bone->getDisplayRenderNode())) {
        if (sprite) skin->setSpriteFrame(sprite->getSpriteFrame());
        return;
    }
    // Without a sprite there is nothing to show in place of the display.
    if (!sprite) return;
    bone->addDisplay(sprite, 0);
    // Selected again, so that the display just put at index 0 is the one shown.
    bone->changeDisplayWithIndex(0, true);
}

// An image that cannot be loaded leaves the bone as it was, whereas a null sprite passed to the
// other overload still selects display 0.
void BRHelper::changeBoneSkin(Armature* armature, const std::string& boneName, const std::string& image) {
    Sprite* sprite = Sprite::create(image);
    if (!sprite) {
        log("changeBoneSkin: cannot load %s", image.c_str());
        return;
    }
    changeBoneSkin(armature, boneName, sprite);
}

void BRHelper::hideBone(Armature* armature, const std::string& boneName) {
    if (!armature) {
        log("%s", "Armature can not be nullptr!");
        return;
    }
    Bone* bone = boneOf(armature, boneName);
    if (!bone) return;
    // The opacity goes first, while the display is still selected and its render node can be
    // reached; after that index -1 leaves the bone without one.
    if (Node* shown = bone->getDisplayRenderNode()) shown->setOpacity(0);
    bone->changeDisplayWithIndex(-1, false);
}

void BRHelper::showBone(Armature* armature, const std::string& boneName) {
    if (!armature) {
        log("%s", "Armature can not be nullptr!");
        return;
    }
    Bone* bone = boneOf(armature, boneName);
    if (!bone) return;
    // The reverse order of hideBone: a display must be selected before there is a node to make
    // opaque. The index from before hiding is not kept, so a bone hidden on display 2 comes back
    // on display 0.
    if (bone->getDisplayIndex() == -1) bone->changeDisplayWithIndex(0, false);
    if (Node* shown = bone->getDisplayRenderNode()) shown->setOpacity(255);
}

// Lays an empty node of the display's size over the bone and lets that node take the touches.
// Size, place and scale are read once, here, so the area does not follow the bone when a movement
// shifts it later.
void BRHelper::addBoneEvent(Node* parent, Armature* armature, const std::string& boneName,
                            const NodeTouchCallback& callback) {
    Bone* bone = boneOf(armature, boneName);
    ENG_ASSERT(bone, "The Bone is nullptr");
    Node* shown = bone ? bone->getDisplayRenderNode() : nullptr;
    if (!parent || !shown) return;
    Node* area = Node::create();
    area->setName(boneName);
    area->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    const Size size = shown->getContentSize();
    area->setContentSize(size);
    area->setPosition(shown->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    if (const auto* data = bone->getBoneData()) area->setScale(data->scaleX, data->scaleY);
    parent->addChild(area);
    setNodeEvent(area, false, callback, true);
}

void BRHelper::sequenceAniamtions(Armature* armature, const std::string& first, const std::vector<std::string>& rest) {
    if (!armature || !armature->getAnimation()) return;
    auto chain = std::make_shared<Chain>();
    chain->names.push_back(first);
    for (const std::string& name : rest) {
        // Names after the end mark are ignored: first "a" with rest {"b", kSequenceEnd, "c"} plays
        // a, then b.
        if (name == kSequenceEnd) break;
        chain->names.push_back(name);
    }
    playNext(armature, chain);
}

void BRHelper::setBonesBlendFuncAlpha(Armature* armature) {
    if (!armature) return;
    // This pair of factors adds the source colour as it is, which suits images whose colour is
    // already multiplied by alpha. It reaches the bones the armature has at the time of the call.
    for (const auto& entry : armature->getBoneDic()) entry.second->setBlendFunc(BlendFunc{gl::ONE, gl::ONE_MINUS_SRC_ALPHA});
}

void BRHelper::changeSkinWithScale(Armature* armature, const std::string& boneName, Node* node, float scale) {
    Bone* bone = boneOf(armature, boneName);
    const auto* data = bone ? bone->getBoneData() : nullptr;
    if (!data || !node) {
        log("changeSkinWithScale: no bone or bone data for %s", boneName.c_str());
        return;
    }
    bone->addDisplay(node, 0);
    bone->changeDisplayWithIndex(0, true);
    // Shifts the node by the part of the bone's offset that the scale leaves over: with x = 40, a
    // scale of 0.5 gives 20 and a scale of 1 gives 0. The scale enters only this offset; the
    // node's own scale is not set here.
    node->setPosition(data->x * (1 - scale), data->y * (1 - scale));
}
