/*
 * Walks a tutorial table row by row over a dimmed screen. index_ is the step in progress or
 * awaited, current_ its row, and lastShown_ the last index put on show, which keeps updateSchedule
 * from building a step twice. A step ends through onTouchEnded, stepComlete or runAutoStep; each
 * raises index_, moves current_ to the new row and waits that row's delay before updateSchedule
 * shows it. Past the last row, exitGuidance hands control to the end callback, whose owner takes
 * the overlay down. That handler may drop the last reference, so the methods that can reach it
 * hold the overlay while they run.
 */
#include "Journal/GuidanceLayer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/CSVParse.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/Scale9Sprite.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/UserDefault.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/Text.h"
#include "eng/ui/Widget.h"

namespace {

const char* const kHoleImage = "guidance/shade.png";
const char* const kRimImage = "guidance/shade_shadow.png";
const char* const kArrowImage = "guidance/hint_move.png";
const char* const kHandLayout = "guidance/click.csb";
const char* const kHandAnimation = "animation0";
const char* const kBubbleLayout = "guide_table.csb";
const char* const kBubbleText = "Text_1";
const char* const kBubbleBackground = "hint_bg_1";
const char* const kBubbleAnimation = "in";
const char* const kRetryTargetKey = "key_schedule_find_guidance_target";

const eng::Color4B kMaskColor(0, 0, 0, 130);
constexpr float kAlphaThreshold = 0.7f;
constexpr int kClipperZ = 5;
constexpr int kRimZ = 10;
constexpr int kArrowZ = 20;
constexpr int kBubbleZ = 30;
// Lower than the mask at kClipperZ, so the hand is drawn beneath it and is dimmed wherever it
// reaches beyond the hole.
constexpr int kHandZ = 0;
const eng::Rect kArrowCapInsets(0, 28, 51, 30);
// Both width steps and the fade step count per call of animateArrow, which ignores the elapsed
// time, so the arrow's speed follows the frame rate.
constexpr float kArrowGrowStep = 10;
constexpr float kArrowShrinkStep = 20;
constexpr int kArrowFadeStep = 10;
constexpr int kArrowFadeFloor = 20;
constexpr float kRadiansToDegrees = 57.29577951308232f;
// The bubble keeps this far from the side and from the top or bottom edge.
constexpr float kBubbleSideMargin = 20;
constexpr float kBubbleEdgeMargin = 80;

// Most steps have no drop point or arrow to take away.
void removeTagged(eng::Node* parent, int tag) {
    if (parent->getChildByTag(tag)) parent->removeChildByTag(tag);
}

using Steps = std::vector<std::unique_ptr<GuidanceCfg>>;

// Steps read ahead, keyed by table path and shared by all overlays. The rows are unique pointers,
// so an entry can only be moved out and serves one overlay.
std::map<std::string, Steps>& preparedSteps() {
    static std::map<std::string, Steps> prepared;
    return prepared;
}

// Steps start at row 1: a table of 4 rows gives 3 steps. A table that cannot be read gives an
// empty list, which initWithConfigFile turns into a failed create.
Steps readSteps(const std::string& file) {
    Steps steps;
    eng::RefPtr<broloFramework::CSVParse> table = broloFramework::CSVParse::create(file.c_str(), false);
    const int rows = table ? table->getRows() : 0;
    for (int row = 1; row < rows; ++row) {
        auto cfg = std::make_unique<GuidanceCfg>();
        cfg->initFromCSV(table.get(), row);
        steps.push_back(std::move(cfg));
    }
    return steps;
}

std::string joinPath(const std::vector<std::string>& names) {
    std::string path;
    for (const std::string& name : names) path += (path.empty() ? "" : "/") + name;
    return path;
}

}  // namespace

GuidanceLayer* GuidanceLayer::create(const std::string& file) {
    return eng::createWith<GuidanceLayer>([&](GuidanceLayer& layer) { return layer.initWithConfigFile(file); });
}

void GuidanceLayer::prepareSteps(const std::string& file) {
    // A table already waiting is not read again. An empty result is kept too, and the next create
    // then fails on it without another read.
    if (!preparedSteps().count(file)) preparedSteps()[file] = readSteps(file);
}

void GuidanceLayer::forgetPreparedSteps() { preparedSteps().clear(); }

GuidanceLayer::GuidanceLayer() = default;

GuidanceLayer::~GuidanceLayer() = default;

eng::Sprite* GuidanceLayer::makeSprite(const std::string& path) {
    // A missing picture still gives the node the steps move about; it only has no area.
    eng::Sprite* sprite = eng::Sprite::create(path);
    return sprite ? sprite : eng::Sprite::create();
}

bool GuidanceLayer::initWithConfigFile(const std::string& file) {
    if (!Layer::init()) return false;
    file_ = file;
    auto prepared = preparedSteps().find(file);
    if (prepared != preparedSteps().end()) {
        rows_ = std::move(prepared->second);
        // The emptied entry must go: left in the map, it would give a later create of the same
        // table no steps instead of a fresh read.
        preparedSteps().erase(prepared);
    } else {
        rows_ = readSteps(file);
    }
    if (rows_.empty()) {
        eng::log("GuidanceLayer: %s has no tutorial step", file.c_str());
        return false;
    }

    hole_ = makeSprite(kHoleImage);
    park(hole_);
    rim_ = makeSprite(kRimImage);
    addChild(rim_, kRimZ);
    park(rim_);

    // The stencil is a container, so a drag step can add its second hole and take it out by tag.
    stencil_ = eng::Node::create();
    stencil_->addChild(hole_);
    const eng::Size screen = broloFramework::SCREEN_SIZE;
    // Inverted clipping draws the dimming colour everywhere except where the stencil is opaque
    // enough, so moving or scaling hole_ is all it takes to move the gap. With the hole parked off
    // screen the mask has no gap.
    clipper_ = eng::ClippingNode::create(stencil_);
    clipper_->addChild(eng::LayerColor::create(kMaskColor, screen.width, screen.height));
    clipper_->setAlphaThreshold(kAlphaThreshold);
    clipper_->setInverted(true);
    addChild(clipper_, kClipperZ);

    listener_ = eng::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);

    // rows_ is not changed after this point, so current_ can keep a plain pointer into it. The
    // first step waits out its own delay like the later ones.
    current_ = rows_.front().get();
    scheduleOnce(&GuidanceLayer::updateSchedule, current_->getDelayTime());
    return true;
}

// Twice the screen size away on both axes: on a 1000 by 600 screen the node goes to (2000, 1200),
// out of sight but still in the tree for the next step.
void GuidanceLayer::park(eng::Node* node) const {
    const eng::Size screen = broloFramework::SCREEN_SIZE;
    node->setPosition(2 * screen.width, 2 * screen.height);
}

void GuidanceLayer::parkHoles() {
    park(hole_);
    park(rim_);
}

// kTagEndMark is used under two parents. This takes the second hole out of the stencil; the second
// hand, a child of the overlay itself, is removed by stepComlete.
void GuidanceLayer::dropEndMarks() {
    removeTagged(this, kTagEndRim);
    removeTagged(stencil_, kTagEndMark);
    end_ = nullptr;
}

// Each name is searched for below the node found for the one before, so "Panel", "btn" finds a btn
// inside Panel and not one elsewhere. An empty list gives the running scene itself.
eng::Node* GuidanceLayer::findPath(const std::vector<std::string>& names) {
    eng::Node* node = eng::Director::getInstance()->getRunningScene();
    for (const std::string& name : names) {
        if (!node) break;
        node = node->findByName(name);
    }
    return node;
}

eng::Vec2 GuidanceLayer::worldCentre(eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

eng::Rect GuidanceLayer::worldRect(eng::Node* node) {
    return eng::Rect(node->convertToWorldSpace(eng::Vec2::ZERO), node->getContentSize());
}

bool GuidanceLayer::touchInsideTarget(const eng::Touch* touch) const {
    return target_ && worldRect(target_.get()).containsPoint(touch->getLocation());
}

void GuidanceLayer::updateSchedule(float) {
    // lastShown_ starts at -1, so step 0 passes this check. A second call for the same index would
    // otherwise add another hand.
    if (static_cast<int>(index_) == lastShown_ || index_ >= rows_.size()) return;
    touchCompleted_ = false;
    lastShown_ = static_cast<int>(index_);
    current_ = rows_[index_].get();
    showConversation();
    if (current_->getEvent() == GuidanceCfg::kEventAuto) {
        runAutoStep();
        return;
    }
    if (pointAtTarget()) return;
    // The screen holding the target may come later (a scene still loading, a popup still opening).
    eng::log("GuidanceLayer: %s step %u: no node at %s yet", file_.c_str(), index_ + 1,
             joinPath(current_->getTargetNodeNames()).c_str());
    // Tries again until the target turns up. The key lets scheduleNextDisplay and exitGuidance
    // stop the search when the step ends first.
    schedule([this](float dt) { retryTarget(dt); }, kRetryTargetKey);
}

void GuidanceLayer::retryTarget(float) {
    if (pointAtTarget()) unschedule(kRetryTargetKey);
}

// index_ moves on before the wait, so the delay used is the next row's: step 0 of 3 sets index_ to
// 1, waits row 1's delay and then shows row 1. After the last row current_ stays put, and its own
// delay runs before exitGuidance.
void GuidanceLayer::runAutoStep() {
    ++index_;
    if (index_ < rows_.size()) current_ = rows_[index_].get();
    auto* next = eng::CallFunc::create([this] {
        eng::RefPtr<GuidanceLayer> keep(this);
        if (index_ < rows_.size()) updateSchedule(0);
        else exitGuidance();
    });
    runAction(eng::Sequence::create(eng::DelayTime::create(current_->getDelayTime()), next));
}

bool GuidanceLayer::pointAtTarget() {
    eng::Node* target = findPath(current_->getTargetNodeNames());
    if (!target) return false;
    target_ = target;
    const eng::Vec2 p = worldCentre(target);
    showHintClick(p, kTagTargetHand);

    // Without this flag the hole stays wherever an earlier step left it; only the hand goes to the
    // new target.
    const bool stencil = current_->getNeedMoveStencil() != 0;
    if (stencil) {
        const eng::Size t = target->getContentSize();
        const eng::Size h = hole_->getContentSize();
        // The larger ratio, doubled, makes the hole cover the target with room around it. A 150 by
        // 60 target under a 100 by 100 hole gives 1.5 and 0.6, so the scale is 3 and the hole 300
        // wide. A zero side counts as ratio 0 and avoids the division.
        float s = 2 * std::max(h.width > 0 ? t.width / h.width : 0, h.height > 0 ? t.height / h.height : 0);
        if (s <= 0) s = 1;  // a hole picture without area: leave it as it is
        hole_->setScale(s);
        hole_->setPosition(p);
        rim_->setScale(s);
        rim_->setPosition(p);
    }
    if (current_->getEvent() != GuidanceCfg::kEventMove || !stencil) return true;

    eng::Node* end = findPath(current_->getEndNodeNames());
    // Still reported as found: the first hand is already up, and a false here would make
    // retryTarget add another one on each try. The step can still end through stepComlete.
    if (!end) {
        eng::log("GuidanceLayer: %s step %u: no drop point at %s", file_.c_str(), index_ + 1,
                 joinPath(current_->getEndNodeNames()).c_str());
        return true;
    }
    end_ = end;
    const eng::Vec2 e = worldCentre(end);
    showHintClick(e, kTagEndMark);
    eng::Sprite* endHole = makeSprite(kHoleImage);
    endHole->setTag(kTagEndMark);
    endHole->setPosition(e);
    stencil_->addChild(endHole);
    eng::Sprite* endRim = makeSprite(kRimImage);
    endRim->setPosition(e);
    addChild(endRim, kRimZ, kTagEndRim);
    showHintDragMove(p, e);
    return true;
}

void GuidanceLayer::showHintClick(const eng::Vec2& position, int tag) {
    eng::Node* hand = eng::ui::loadLayout(kHandLayout);
    // Only the hand is lost without its layout; the hole and the touch test do not depend on it.
    if (!hand) return;
    eng::ui::Timeline* timeline = eng::ui::loadTimeline(kHandLayout);
    eng::ui::doLayout(hand);
    if (timeline) hand->runAction(timeline);
    addChild(hand, kHandZ, tag);
    hand->setPosition(position);
    if (timeline) timeline->play(kHandAnimation, true);
}

void GuidanceLayer::showHintDragMove(const eng::Vec2& start, const eng::Vec2& end) {
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    arrowLength_ = std::sqrt(dx * dx + dy * dy);
    arrow_ = eng::Scale9Sprite::create(kArrowCapInsets, kArrowImage);
    if (!arrow_) {
        arrow_ = eng::Scale9Sprite::create();
        arrow_->setCapInsets(kArrowCapInsets);
    }
    arrow_->setAnchorPoint(eng::Vec2(0, 0.5f));
    arrow_->setPosition(start);
    // The ratio's arc tangent suits the picture's orientation; a drag of no length has no direction.
    const float rotation = 180 - std::atan(dy / dx) * kRadiansToDegrees;
    // A vertical drag divides by zero to an infinite ratio, whose arc tangent is 90 degrees up or
    // -90 down, giving 90 or 270. Only 0 / 0 ends as not-a-number and is replaced here.
    arrow_->setRotation(std::isnan(rotation) ? 0 : rotation);
    addChild(arrow_, kArrowZ, kTagArrow);
    // The picture's own width is where shrinking stops, as arrowLength_ is where growing stops.
    arrowRestWidth_ = arrow_->getContentSize().width;
    arrowStart_ = start;
    arrowEnd_ = end;
    arrowGrowing_ = true;
    schedule([this](float dt) { animateArrow(dt); }, kArrowAnimationKey);
}

// Stretches out from the start point, then draws in towards the end point, over and over. With a
// rest width of 51 and a length of 100 the width runs 61, 71, 81, 91, 101; the next call only
// turns the phase. Shrinking then gives 81, 61, 41 and turns again, so both limits can be overshot
// by less than one step.
void GuidanceLayer::animateArrow(float) {
    if (!arrow_) return;
    eng::Size size = arrow_->getContentSize();
    if (arrowGrowing_) {
        arrow_->setAnchorPoint(eng::Vec2(0, 0.5f));
        arrow_->setPosition(arrowStart_);
        if (size.width < arrowLength_) size.width += kArrowGrowStep;
        else arrowGrowing_ = false;
        arrow_->setOpacity(255);
    } else {
        arrow_->setAnchorPoint(eng::Vec2(1, 0.5f));
        arrow_->setPosition(arrowEnd_);
        if (size.width > arrowRestWidth_) size.width -= kArrowShrinkStep;
        else arrowGrowing_ = true;
        // Fades from 255 by 10 a call and comes to rest at 15, since 25 is still above the floor
        // of 20. It cannot drop below zero.
        if (arrow_->getOpacity() > kArrowFadeFloor) arrow_->setOpacity(arrow_->getOpacity() - kArrowFadeStep);
    }
    arrow_->setContentSize(size);
}

void GuidanceLayer::showConversation() {
    const std::string text = current_->getDescrition();
    // A text of one byte or none counts as no text. The bubble is hidden, not removed, so a later
    // step can use it again without loading the layout.
    if (text.size() <= 1) {
        if (bubble_) bubble_->setVisible(false);
        return;
    }
    if (!bubble_) {
        eng::Node* bubble = eng::ui::loadLayout(kBubbleLayout);
        if (!bubble) return;
        bubble_ = bubble;
        addChild(bubble, kBubbleZ);
        bubbleTimeline_ = eng::ui::loadTimeline(kBubbleLayout);
        eng::ui::doLayout(bubble);
        if (bubbleTimeline_) {
            bubble->runAction(bubbleTimeline_.get());
            bubbleTimeline_->play(kBubbleAnimation, false);
        }
        bubbleText_ = bubble->findByName<eng::ui::Text*>(kBubbleText);
        if (!bubbleText_) eng::log("GuidanceLayer: %s has no text %s", kBubbleLayout, kBubbleText);
    } else if (current_->getIsShowDescAnimation() && bubbleTimeline_) {
        bubbleTimeline_->play(kBubbleAnimation, false);
    }
    bubble_->setVisible(true);
    if (bubbleText_) bubbleText_->setString(text);

    eng::Node* background = bubble_->findByName(kBubbleBackground);
    const eng::Size box = background ? background->getContentSize() : eng::Size::ZERO;
    const eng::Size screen = broloFramework::SCREEN_SIZE;
    const std::vector<std::string> layout = current_->getLayout();
    // The first layout entry sets both coordinates, the second only replaces the height. For a 400
    // by 100 box on a 1000 by 600 screen, "C" gives (300, 80) and "C", "T" gives (300, 420). A
    // first entry other than "C" or "R" leaves (20, 0).
    eng::Vec2 position(kBubbleSideMargin, 0);
    const std::string across = layout.size() > 0 ? layout[0] : "";
    const std::string upright = layout.size() > 1 ? layout[1] : "";
    if (across == "C") position = eng::Vec2(screen.width / 2 - box.width / 2, kBubbleEdgeMargin);
    else if (across == "R") position = eng::Vec2(screen.width - box.width, kBubbleEdgeMargin);
    if (upright == "C") position.y = screen.height / 2 - box.height / 2;
    else if (upright == "T") position.y = screen.height - box.height - kBubbleEdgeMargin;
    bubble_->setPosition(position);
}

// Claims every touch so that onTouchEnded follows, and decides for each one whether the nodes
// below get it too. Only a touch on the shown target passes; between steps target_ is null, so the
// whole screen is blocked.
bool GuidanceLayer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    const bool passes = !touchCompleted_ && touchInsideTarget(touch);
    listener_->setSwallowTouches(!passes);
    return true;
}

void GuidanceLayer::onTouchEnded(eng::Touch* touch, eng::Event*) {
    eng::RefPtr<GuidanceLayer> keep(this);
    if (index_ >= rows_.size() || !target_ || current_->getEvent() == GuidanceCfg::kEventMove) return;
    if (!touchInsideTarget(touch)) return;
    // A widget that did not take the press (a disabled button) has not been used.
    auto* widget = dynamic_cast<eng::ui::Widget*>(target_.get());
    if (widget && !widget->isHighlighted()) return;

    // Read before current_ moves on to the next row below.
    const bool wasClick = current_->getEvent() == GuidanceCfg::kEventClick;
    ++index_;
    // The tutorial counts as done once a touch takes it past the half: with 5 rows 5 / 2 is 2, so
    // the touch that raises index_ to 3 stores the flag. A player who quits after that does not
    // get the table again.
    if (index_ > rows_.size() / 2) storeDone();
    touchCompleted_ = true;
    if (index_ >= rows_.size()) {
        // Without an end handler nobody would take the overlay down, so it stays and keeps the screen.
        if (endCallback_) exitGuidance();
        return;
    }
    current_ = rows_[index_].get();
    if (wasClick) {
        removeTagged(this, kTagTargetHand);
        // The next step will place the hole anew, so the old gap is closed for the length of the
        // delay. Otherwise it stays open where it is.
        if (current_->getNeedMoveStencil()) {
            parkHoles();
            dropEndMarks();
        }
    }
    scheduleNextDisplay();
}

void GuidanceLayer::stepComlete(int n) {
    eng::RefPtr<GuidanceLayer> keep(this);
    // At index_ 2 only a report of 3 counts, so a late or repeated report cannot skip a step.
    if (index_ >= rows_.size() || n != static_cast<int>(index_) + 1) return;
    ++index_;
    if (index_ >= rows_.size()) {
        exitGuidance();
        return;
    }
    current_ = rows_[index_].get();
    removeTagged(this, kTagEndMark);
    if (current_->getNeedMoveStencil()) {
        dropEndMarks();
        parkHoles();
    }
    // A drag step ends only in this method, so the arrow is taken down here and the touch path has
    // none to remove. The raw pointer is cleared along with the node.
    unschedule(kArrowAnimationKey);
    removeTagged(this, kTagArrow);
    arrow_ = nullptr;
    removeTagged(this, kTagTargetHand);
    scheduleNextDisplay();
}

void GuidanceLayer::scheduleNextDisplay() {
    // current_ is already the next row, so a search still running would point at the new target
    // before its delay is over.
    unschedule(kRetryTargetKey);
    target_ = nullptr;
    scheduleOnce(&GuidanceLayer::updateSchedule, current_->getDelayTime());
}

void GuidanceLayer::resumeGuidance() {
    if (index_ >= rows_.size()) return;
    scheduleOnce(&GuidanceLayer::updateSchedule, current_->getDelayTime());
}

void GuidanceLayer::storeDone() const {
    const std::string key = kDoneKeyPrefix + file_;
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setBoolForKey(key.c_str(), true);
    store->flush();
}

void GuidanceLayer::exitGuidance() {
    eng::RefPtr<GuidanceLayer> keep(this);
    if (bubble_) {
        bubbleTimeline_ = nullptr;
        bubble_->stopAllActions();
    }
    // Nothing may show another step once the end is announced, even if the handler leaves the
    // overlay on stage.
    unschedule(&GuidanceLayer::updateSchedule);
    unschedule(kRetryTargetKey);
    bubble_ = nullptr;
    bubbleText_ = nullptr;
    // A copy: the handler may replace the callback or take this overlay down.
    const std::function<void()> callback = endCallback_;
    if (callback) callback();
}
