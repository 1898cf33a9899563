/*
 * Runs the cure popup as a state machine over the sickness's list of steps, with step_ as the
 * position. updateUI builds the controls of the current step, a tap hint or a draggable tool; the
 * tool's callbacks or the touch listener detect that the step is done, call advance and refresh
 * the ring and the controls. Screen positions come from the slots of the cat's skeleton, so the
 * role has to be set before the popup is shown. Once the weighted progress passes the threshold,
 * complete clears the sickness, and the closing state stops further building and counting.
 */
#include "Care/CureLayer.h"

#include <algorithm>
#include <cmath>

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/MoxetaLibrary/spine/SpineUtils.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Component/helper/DragSprite.h"
#include "Component/helper/NodeTouchListener.h"
#include "GameData/SicknessInfo.h"
#include "Role/Role.h"
#include "Role/RoleAttributeManager.h"
#include "Role/SicknessManager.h"
#include "eng/Actions.h"
#include "eng/Camera.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/ProgressTimer.h"
#include "eng/TextureCache.h"
#include "eng/Touch.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/Timeline.h"

namespace {

const char* const kLayout = "cure.csb";
const char* const kTapHintLayout = "cure_status3_3u.csb";
const char* const kArrowLayout = "hint_cure.csb";
const char* const kFeatherLayout = "cure_status1_u.csb";
const char* const kEyeDropLayout = "cure_staturs5_2u.csd.csb";
const char* const kToolFolder = "ui_public/cure/";
const char* const kProgressImage = "ui_public/cure/plant.png";

const char* const kClick = "click";
const char* const kDrag = "drag";
const char* const kShowSlot = "showSlot";
const char* const kAnimationTool = "animationtool";
const char* const kSmearTool = "smeartool";

constexpr int kTapWeight = 5;            // a tap step counts as much as five tool steps
constexpr float kToolDistance = 50;
constexpr float kFeatherSeconds = 3;
constexpr float kProgressSeconds = 0.2f;
constexpr float kCuredAbove = 0.99f;
constexpr int kSmearSpots = 3;
const eng::Vec2 kRedEyeArrowOffset(40, 0);
const eng::Vec2 kFeatherOffset(130, -120);
const eng::Vec2 kEyeDropOffset(40, 220);

void play(const char* file) { ZBAudioUtil::getInstance()->playEffect(file, false); }

// A layout for an effect on the popup: laid out, its timeline attached, "standby" looping.
eng::Node* loadEffect(const char* file, eng::ui::Timeline** timelineOut = nullptr, const char* loop = "standby") {
    eng::Node* node = eng::ui::loadLayout(file);
    if (!node) return nullptr;
    eng::ui::doLayout(node);
    eng::ui::Timeline* timeline = eng::ui::loadTimeline(file);
    if (timeline) {
        node->runAction(timeline);
        if (loop) timeline->play(loop, true);
    }
    if (timelineOut) *timelineOut = timeline;
    return node;
}

// "tool_1.png" held shows "tool_u.png"; a name too short to have that ending has no pressed image.
std::string pressedImage(const std::string& image) {
    // Five characters are the digit and ".png": the ten of "tool_1.png" are cut to "tool_" before
    // "u.png" is added.
    constexpr size_t kEnding = 5;
    if (image.size() < kEnding) return "";
    return image.substr(0, image.size() - kEnding) + "u.png";
}

void showImage(DragSprite* tool, const std::string& image) {
    // With no name, or an image that does not load, the tool keeps the texture it has.
    if (image.empty()) return;
    if (eng::Texture2D* texture = eng::Director::getInstance()->getTextureCache()->addImage(image)) tool->setTexture(texture);
}

}  // namespace

void CureLayer::show(Role* role) {
    if (!SicknessManager::getInstance()->isInIllStatus()) return;
    CureLayer* layer = create();
    if (!layer) {
        eng::log("CureLayer::show: no %s", kLayout);
        return;
    }
    // Set before showing, because the steps place their hints and response points by this role's
    // slots.
    layer->setTargetRole(role);
    if (!layer->showOnRunningScene()) eng::log("CureLayer::show: no running scene");
}

CureLayer* CureLayer::create() { return eng::createWithInit<CureLayer>(); }

CureLayer::~CureLayer() { nodetouch::release(listener_); }

bool CureLayer::init() {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    icon_ = findViewByName<eng::Node*>(root_, "icon");
    if (!icon_) eng::log("%s: no icon: the tools have nowhere to go", kLayout);
    sickness_ = SicknessManager::getInstance()->getCurrentSicknessInfo();
    initListener();
    initProgress();
    return true;
}

// Lays the radial ring over the middle of its background. If the image or the background is
// missing, progressNode_ stays null and the cure still works: updateProgress goes on counting and
// merely skips the drawing.
void CureLayer::initProgress() {
    auto* background = findViewByName<eng::Node*>(root_, "plant_bg_2");
    eng::Sprite* sprite = eng::Sprite::create(kProgressImage);
    progressNode_ = sprite ? eng::ProgressTimer::create(sprite) : nullptr;
    if (!progressNode_ || !background) {
        eng::log("%s: no progress over plant_bg_2", kLayout);
        progressNode_ = nullptr;
        return;
    }
    progressNode_->setType(eng::ProgressTimer::Type::RADIAL);
    progressNode_->setPercentage(0);
    progressNode_->setPosition(background->getContentSize().width / 2, background->getContentSize().height / 2);
    background->addChild(progressNode_);
}

void CureLayer::initListener() {
    eng::Layer* holder = eng::Layer::create();
    addChild(holder, kTopZ);
    // Not swallowed: a tap it counts still reaches what lies below it.
    listener_ = nodetouch::listen(this, holder, false);
}

void CureLayer::onEnter() {
    PopupLayer::onEnter();
    if (timeline_) {
        eng::ui::Timeline* timeline = timeline_;
        // The first step is built when "in" has ended. The callback is cleared first, so that the
        // end of "in_2" does not run it again and build a second tool.
        timeline_->setLastFrameCallFunc([this, timeline] {
            timeline->clearLastFrameCallFunc();
            updateUI();
            timeline->play("in_2", false);
        });
        timeline_->play("in", false);
    }
    play("sounds/ui/bt_common.mp3");
}

void CureLayer::onExit() { PopupLayer::onExit(); }

// No sickness counts as zero steps. As step_ starts at 1, the checks against this count also keep
// the code behind them from using a null sickness_.
int CureLayer::stepCount() const { return sickness_ ? static_cast<int>(sickness_->get_stepType().size()) : 0; }

// Steps count from 1 while the list counts from 0, so step 1 reads entry 0. Out of range gives an
// empty type, which matches none of the step kinds.
std::string CureLayer::stepType(int step) const {
    if (step < 1 || step > stepCount()) return "";
    return sickness_->get_stepType()[step - 1];
}

// Empty for a tap step, past the last step, or when the resource list is shorter than the step
// list; showImage then leaves the tool as it is.
std::string CureLayer::getCurrentStepTextureFile() const {
    if (step_ > stepCount() || stepType(step_) == kClick) return "";
    const auto& resources = sickness_->get_resource();
    if (step_ > static_cast<int>(resources.size())) return "";
    return kToolFolder + resources[step_ - 1];
}

// Gives the slot's box in the popup's coordinates by taking off the camera's position: with the
// camera at x 300, a slot at x 500 is at 200 on the popup. On false the box is left unwritten, so
// callers must test the result.
bool CureLayer::slotBox(const std::string& slot, eng::Rect* box) const {
    eng::SkeletonAnimation* skeleton = role_ ? role_->getRoleSpine() : nullptr;
    if (!skeleton || !skeleton->findSlot(slot)) return false;
    *box = skeleton->getSlotBoundingBox(slot);
    // The cat is drawn through the house's scrolling camera; the popup is not.
    if (eng::Camera* camera = GameUtils::getCameraOfNode(skeleton)) box->origin = box->origin - camera->getPosition();
    return true;
}

bool CureLayer::slotPoint(const std::string& slot, eng::Vec2* point) const {
    eng::Rect box;
    if (!slotBox(slot, &box)) return false;
    *point = eng::Vec2(box.getMidX(), box.getMidY());
    return true;
}

void CureLayer::setSlotAlpha(const std::string& slot, float alpha) const {
    if (role_ && role_->getRoleSpine()) SpineUtils::setSlotsAlpha(role_->getRoleSpine(), slot, alpha);
}

void CureLayer::removeChildNamed(const std::string& name) {
    if (eng::Node* node = getChildByName(name)) node->removeFromParent();
}

// Builds the controls for step_ and is called again after each advance. Past the last step, or
// once the popup is closing, it does nothing, so callers may call it without checking whether the
// cure has just finished.
void CureLayer::updateUI() {
    if (step_ > stepCount() || isClosing()) return;
    auto* table = findViewByName<eng::Node*>(root_, "table");
    if (table) table->setVisible(true);
    const std::string type = stepType(step_);
    DragSprite* tool = nullptr;
    if (type == kClick) {
        if (table) table->setVisible(false);
        // A hint still on screen is taken away before the pointer is overwritten, since nothing
        // else would find it again.
        if (tapHint_) tapHint_->removeFromParent();
        tapHint_ = loadEffect(kTapHintLayout);
        eng::Vec2 face;
        if (tapHint_) {
            if (slotPoint("face", &face)) tapHint_->setPosition(face);
            addChild(tapHint_, kTopZ);
        }
    } else if (icon_) {
        tool = DragSprite::create(getCurrentStepTextureFile());
        if (tool) {
            // Anchored at the middle of its lower edge, the tool stands on the bottom of the
            // holder.
            tool->setAnchorPoint(eng::Vec2(0.5f, 0));
            tool->setPosition(icon_->getContentSize().width / 2, 0);
            tool->setTouchBeginCallback([this](DragSprite* t) { onItemTouchBegin(t); });
            tool->setMoveCallback([this](DragSprite* t, eng::Vec2) { onItemMove(t); });
            tool->setResponseCallback([this](DragSprite* t) { onItemResponsed(t); });
            tool->setTouchEndCallback([this](DragSprite* t) { onItemTouchEnd(t); });
            tool->setResponstDistance(kToolDistance);
            // The name carries the step type; onItemMove and onItemResponsed choose their
            // behaviour by it.
            tool->setName(type);
            // Forgets that an earlier tool was rubbed, so this one is not put at that tool's last
            // position.
            hasRubbed_ = false;
            icon_->addChild(tool);
            const auto& bones = sickness_->get_responseBone();
            eng::Vec2 target;
            // The bone list may be shorter than the step list, or the cat may lack the slot; then
            // no response point is set here.
            if (step_ <= static_cast<int>(bones.size()) && slotPoint(bones[step_ - 1], &target))
                tool->setResponsePoint(target);
        } else {
            eng::log("CureLayer: no tool image %s", getCurrentStepTextureFile().c_str());
        }
    }
    if (sickness_->get_name() == "eyeinflammation") {
        // One arrow at a time, and only a tool has a trigger anchor to move.
        removeChildNamed("tip_Red_eyes");
        eng::Vec2 eye;
        if (slotPoint("Red_eyes", &eye))
            if (eng::Node* arrow = showTipArrow(eye + kRedEyeArrowOffset)) arrow->setName("tip_Red_eyes");
        if (tool) tool->setTriggerAnchorPosition(eng::Vec2(0.5f, 1));
    }
    if (type == kSmearTool) {
        // One arrow for each spot the cat has, named after the spot so that onItemMove can remove
        // just that arrow once the spot is rubbed.
        for (int n = 1; n <= kSmearSpots; ++n) {
            eng::Vec2 spot;
            if (!slotPoint("disease_" + std::to_string(n), &spot)) continue;
            if (eng::Node* arrow = showTipArrow(spot)) arrow->setName("tip_disease_" + std::to_string(n));
        }
        if (tool) tool->setTriggerAnchorPosition(eng::Vec2(0, 0));
    }
}

// Null when the layout cannot be loaded. The arrow comes back unnamed; the caller names it so that
// removeChildNamed can find it later.
eng::Node* CureLayer::showTipArrow(const eng::Vec2& position) {
    eng::Node* arrow = loadEffect(kArrowLayout);
    if (!arrow) return nullptr;
    addChild(arrow, kTopZ);
    arrow->setPosition(position);
    return arrow;
}

void CureLayer::onItemTouchBegin(DragSprite* tool) { showImage(tool, pressedImage(getCurrentStepTextureFile())); }

void CureLayer::onItemTouchEnd(DragSprite* tool) { showImage(tool, getCurrentStepTextureFile()); }

// Must be called once per finished step. taps_ goes back to 0 because updateProgress adds it to
// the weight of the finished steps: after the fifth tap the step itself counts 5, and taps left
// standing would make it 10.
void CureLayer::advance() {
    ++step_;
    taps_ = 0;
}

// Called when a tool has reached its response point; finishes the step at once or starts an effect
// that finishes it later. The two references keep the popup and the tool alive to the end of the
// call, as removing the tool or completing the cure may drop the last other reference.
void CureLayer::onItemResponsed(DragSprite* tool) {
    eng::RefPtr<CureLayer> hold(this);
    eng::RefPtr<DragSprite> keepTool(tool);
    const std::string name = tool->getName();
    const auto& bones = sickness_->get_responseBone();
    if (name == kShowSlot) {
        // The slot name is read before advance, while step_ still points at this step.
        if (step_ <= static_cast<int>(bones.size())) {
            setSlotAlpha(bones[step_ - 1], 1.0f);
            // The cat's next change of looks (the cure's happy reaction among them) must not take it off.
            if (role_) role_->showCureDressing(bones[step_ - 1]);
        }
        tool->removeFromParent();
        advance();
        updateProgress();
        if (role_) role_->setBibVisible(true);
        // The step after a shown slot is built like any other.
        updateUI();
    } else if (name == kDrag) {
        advance();
        tool->removeFromParent();
        updateProgress();
        updateUI();
        if (role_ && role_->getRoleSpine()) {
            // The listener sits on the cat's skeleton, which may outlive the popup, so it captures
            // the role and not this layer. It is set before "cat_idle2" starts, and returns the
            // cat to its idle animation when that single run ends.
            Role* role = role_.get();
            role->getRoleSpine()->setCompleteListener([role](int, int) { role->playIdleAnimation(); });
            role->playAnimation(0, "cat_idle2", false);
        }
    } else if (name == kSmearTool) {
        // The ointment's response point lies among the spots: snapping onto it there would hold the
        // rubbing corner beside the first spot, so the ointment stays where the finger has it.
        if (hasRubbed_) tool->setPosition(rubbedAt_);
    } else if (name == kAnimationTool && sickness_->get_name() == "unhappy") {
        // The tool goes at once, but the step advances when the feather has been shown for
        // kFeatherSeconds. Until then the progress stays where it was.
        tool->removeFromParent();
        eng::Node* feather = loadEffect(kFeatherLayout);
        auto next = [this] {
            advance();
            updateProgress();
            updateUI();
        };
        // Without the effect the step still advances, so a missing layout cannot block the cure.
        if (!feather) {
            next();
            return;
        }
        eng::Vec2 face;
        if (slotPoint("face", &face)) feather->setPosition(face + kFeatherOffset);
        addChild(feather, kTopZ);
        feather->runAction(eng::Sequence::create(eng::DelayTime::create(kFeatherSeconds), eng::CallFunc::create([feather, next] {
                                                     feather->removeFromParent();
                                                     next();
                                                 })));
    } else if (name == kAnimationTool) {
        removeChildNamed("tip_Red_eyes");
        tool->removeFromParent();
        eng::ui::Timeline* timeline = nullptr;
        // No loop is passed, so the timeline rests until its end callback is in place;
        // "animation0" is then played once and its end finishes the step.
        eng::Node* drops = loadEffect(kEyeDropLayout, &timeline, nullptr);
        auto next = [this] {
            advance();
            updateUI();
            updateProgress();
            setSlotAlpha("Red_eyes", 1.0f);
        };
        // With no layout or timeline there would be no last frame to wait for, so the step
        // finishes immediately.
        if (!drops || !timeline) {
            if (drops) drops->removeFromParent();
            next();
            return;
        }
        eng::Vec2 eye;
        if (slotPoint("Red_eyes", &eye)) drops->setPosition(eye + kEyeDropOffset);
        addChild(drops, kTopZ);
        timeline->setLastFrameCallFunc([drops, timeline, next] {
            timeline->clearLastFrameCallFunc();
            drops->removeFromParent();
            next();
        });
        timeline->play("animation0", false);
    }
}

// Follows the ointment while it is dragged and finishes the step when three different spots have
// been covered. Other tools are ignored here, as they work through their response point.
void CureLayer::onItemMove(DragSprite* tool) {
    if (tool->getName() != kSmearTool) return;
    rubbedAt_ = tool->getPosition();
    hasRubbed_ = true;
    // The tool's own origin is the corner that rubs, not its middle or the finger's position.
    const eng::Vec2 rubbing = tool->convertToWorldSpace(eng::Vec2::ZERO);
    for (int n = 1; n <= kSmearSpots; ++n) {
        const std::string spot = std::to_string(n);
        eng::Rect box;
        if (!slotBox("disease_" + spot, &box) || !box.containsPoint(rubbing)) continue;
        // The spot is swapped for the ointment drawn over it, and its arrow goes.
        setSlotAlpha("disease_" + spot, 0);
        setSlotAlpha("unguent_" + spot, 1);
        removeChildNamed("tip_disease_" + spot);
        const std::string name = "unguent_" + spot;
        // A spot rubbed twice is stored once, so the size of smeared_ is the number of different
        // spots.
        if (std::find(smeared_.begin(), smeared_.end(), name) == smeared_.end()) smeared_.push_back(name);
        // One move covers at most one spot, even where boxes overlap.
        break;
    }
    if (static_cast<int>(smeared_.size()) < kSmearSpots) return;
    // Taking the tool off and completing the cure happen inside the tool's own callback, so both
    // objects are held until it returns.
    eng::RefPtr<CureLayer> hold(this);
    eng::RefPtr<DragSprite> keepTool(tool);
    tool->removeFromParent();
    advance();
    updateUI();
    updateProgress();
}

// Accepts a touch in tap steps alone. After the last step there is nothing left to count, and the
// listener switches itself off.
bool CureLayer::touchBegan(eng::Touch* touch, eng::Event* event) {
    if (step_ > stepCount()) {
        listener_->setEnabled(false);
        return false;
    }
    return stepType(step_) == kClick;
}

void CureLayer::touchEnded(eng::Touch* touch, eng::Event* event) {
    // The step is checked again on release, as it may have changed since the press. The cat is
    // tested at the release point, so a finger that slid off it does not count.
    if (isClosing() || stepType(step_) != kClick || !role_ || !role_->hitTest(touch->getLocation())) return;
    eng::RefPtr<CureLayer> hold(this);
    if (tapHint_) {
        tapHint_->removeFromParent();
        tapHint_ = nullptr;
    }
    role_->playHappyAnimation();
    // Taps below the limit move the ring by themselves. With two finished tool steps and a tap
    // step, the third tap gives (2 + 3) / 7, about 71 percent.
    ++taps_;
    play("sounds/ui/appear_gift.mp3");
    if (taps_ < kTapsPerStep) {
        updateProgress();
        return;
    }
    // The step's taps are counted into the step's own weight as it advances.
    advance();
    updateProgress();
    updateUI();
    listener_->setEnabled(stepType(step_) == kClick);
}

// Recomputes the progress from the step list: finished steps by weight, plus the taps of the
// current step, over the total weight. It must follow advance, since a step counts when its number
// is below step_. It can end the popup through complete, so callers that go on using this layer
// hold a reference.
void CureLayer::updateProgress() {
    if (isClosing()) return;
    int total = 0, done = 0;
    for (int s = 1; s <= stepCount(); ++s) {
        const int weight = stepType(s) == kClick ? kTapWeight : 1;
        total += weight;
        if (s < step_) done += weight;
    }
    if (total == 0) return;
    progress_ = static_cast<float>(done + taps_) / static_cast<float>(total);
    if (progressNode_) progressNode_->runAction(eng::ProgressTo::create(kProgressSeconds, progress_ * 100));
    // Compared with a threshold because the value is a float. With a total weight below a hundred,
    // nothing short of the full weight passes it: 6 of 7 is about 0.857.
    if (progress_ > kCuredAbove) complete();
}

void CureLayer::complete() {
    // False when closing has already begun, which keeps the reward from being given twice.
    if (!beginClosing()) return;
    // A layout without "complete" removes the popup at once; the cure's effects still follow.
    eng::RefPtr<CureLayer> hold(this);
    // Cleared before the closing animation, so pressing the close button during "complete" does
    // not lose the cure.
    SicknessManager::getInstance()->resetSicknessStatus();
    playOutThenRemove("complete");
    if (role_) role_->playHappyAnimation();
    RoleAttributeManager::getInstance()->setMood(kCuredMood);
    play("sounds/ui/bt_achievement.mp3");
}

void CureLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (type != TouchType::ENDED || !button || button->getName() != "btn_close") return;
    // The close button removes the popup at any time, "complete" playing or not, and with no sound.
    eng::RefPtr<CureLayer> hold(this);
    // The result is ignored on purpose: the button also works while "complete" is playing. Closed
    // before the end, the popup leaves the sickness uncleared, and a new popup starts again at
    // step 1.
    beginClosing();
    removeFromParent();
}

void CureLayer::reportState(StateSink& sink) const {
    sink.field("cure_step", std::to_string(step_));
    // Rounded to the nearest hundredth: 5 of 7 is reported as 71.
    sink.field("cure_progress", std::to_string(std::lround(progress_ * 100)));
}
