/*
 * Advances a frame counter from elapsed time, poses the target's named nodes from keyframes and
 * fires frame and end callbacks. The goto methods set the position and pose at once; step then
 * moves on frame by frame. Callbacks may restart or stop the timeline in mid-step, so step
 * remembers run_ and gives up as soon as it has changed.
 */
#include "eng/ui/Timeline.h"

#include <cmath>

#include "eng/Log.h"
#include "eng/Node.h"

namespace eng::ui {
namespace {
constexpr long kMaxFramesPerStep = 4096;
// Frame counts from dt x fps land a hair below whole numbers (1/60 x 60).
constexpr double kFrameEpsilon = 1e-6;
}  // namespace

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) { return createWithInit<Timeline>(std::move(data)); }

bool Timeline::init(std::shared_ptr<const TimelineData> data) {
    if (!data) return false;
    data_ = std::move(data);
    end_ = data_->lastFrame();
    return true;
}

// The copy shares the immutable data and takes the speed, but not the range, position or
// callbacks.
Timeline* Timeline::clone() const {
    Timeline* copy = create(data_);
    if (copy) copy->setTimeSpeed(speed_);
    return copy;
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // A goto made before there was a target could pose nothing, so the current frame is applied
    // now.
    applyKeys(current_);
}

void Timeline::stop() {
    // Makes a step that is still inside a callback return without touching further frames.
    ++run_;
    Action::stop();
}

void Timeline::play(const std::string& name, bool loop) {
    const TimelineData::Animation* animation = data_->findAnimation(name);
    if (!animation) {
        log("Timeline: no animation named %s", name.c_str());
        return;
    }
    gotoFrameAndPlay(animation->start, animation->end, loop);
}

void Timeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
    if (startIndex < 0 || endIndex < startIndex) {
        log("Timeline: bad frame range %d..%d", startIndex, endIndex);
        return;
    }
    ++run_;
    start_ = current_ = startIndex;
    end_ = endIndex;
    loop_ = loop;
    playing_ = true;
    // The start frame is posed here, but its events wait for the next step, so no callback runs
    // inside this call.
    firstStep_ = true;
    fraction_ = 0;
    applyKeys(current_);
}

void Timeline::gotoFrameAndPause(int frame) {
    // start_, end_ and loop_ stay as they were, so resume() carries on in the earlier range.
    ++run_;
    current_ = frame < 0 ? 0 : frame;
    playing_ = false;
    firstStep_ = false;
    fraction_ = 0;
    applyKeys(current_);
}

void Timeline::resume() {
    // Resuming a one-shot that rests on its end keeps it resting.
    if (!loop_ && current_ >= end_) return;
    playing_ = true;
}

void Timeline::step(float dt) {
    if (!playing_) return;
    // A callback may release the layer that holds this timeline, or the root itself.
    RefPtr<Timeline> keepSelf(this);
    RefPtr<Node> keepTarget(target_);
    const unsigned long run = run_;

    if (firstStep_) {
        firstStep_ = false;
        if (!fireEvents(current_, run)) return;
        // A range of one frame reaches its end without advancing, so the end is reported here.
        if (current_ == end_ && !enterFrame(run)) return;
    }
    fraction_ += static_cast<double>(dt) * data_->fps * speed_;
    // Written as a negated >= so that NaN also takes this branch and is reset, instead of spoiling
    // every later sum.
    if (!(fraction_ + kFrameEpsilon >= 1.0)) {
        if (!std::isfinite(fraction_)) fraction_ = 0;
        return;
    }
    long frames = kMaxFramesPerStep;
    if (fraction_ + kFrameEpsilon < static_cast<double>(kMaxFramesPerStep)) {
        frames = static_cast<long>(std::floor(fraction_ + kFrameEpsilon));
        // At 60 fps a dt of 0.025 gives 1.5: one frame now and 0.5 carried over. The max absorbs
        // the tiny negative rest left when the epsilon rounded up.
        fraction_ = std::max(0.0, fraction_ - static_cast<double>(frames));
    } else {
        // A huge step (speed, fps or a long pause) visits a bounded number of frames and drops the rest.
        fraction_ = 0;
    }
    // pause() does not change run_, so playing_ is tested before each frame; this also stops a
    // one-shot at its end.
    while (frames-- > 0 && playing_) {
        // The wrap takes a frame of its own: a loop over 10..12 shows 10, 11, 12, 10, with the end
        // callback at 12.
        current_ = current_ >= end_ ? start_ : current_ + 1;
        applyKeys(current_);
        if (!fireEvents(current_, run)) return;
        if (current_ == end_ && !enterFrame(run)) return;
    }
}

// The end frame was reached: a one-shot rests there, then the callback runs.
bool Timeline::enterFrame(unsigned long run) {
    if (!loop_) {
        // Cleared before the callback, so that a play or goto made inside it is not undone
        // afterwards.
        playing_ = false;
        fraction_ = 0;
    }
    if (auto callback = lastFrame_) callback();
    return run == run_;
}

bool Timeline::fireEvents(int frame, unsigned long run) {
    if (!frameEvent_) return true;
    for (const auto& e : data_->events) {
        if (e.frame != frame) continue;
        // Read afresh for each event, so a callback that clears itself silences the rest of this
        // frame's events.
        if (auto callback = frameEvent_) callback(e.frame, e.name);
        if (run != run_) return false;
    }
    return true;
}

void Timeline::applyKeys(int frame) {
    if (!target_ || data_->keys.empty()) return;
    const auto& keys = data_->keys;
    // Marks keys already handled as part of an earlier track, so each node and property pair is
    // applied once.
    std::vector<bool> done(keys.size(), false);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (done[i]) continue;
        // One track: the keys of one node and property, taken in frame order.
        const TimelineData::KeyFrame* before = nullptr;
        const TimelineData::KeyFrame* after = nullptr;
        for (size_t j = i; j < keys.size(); ++j) {
            const auto& k = keys[j];
            if (k.node != keys[i].node || k.property != keys[i].property) continue;
            done[j] = true;
            // Of several keys on the same frame the later one in the list wins, because >=
            // replaces the earlier.
            if (k.frame <= frame && (!before || k.frame >= before->frame)) before = &k;
            if (k.frame >= frame && (!after || k.frame < after->frame)) after = &k;
        }
        Node* node = target_->findByName(keys[i].node);
        if (!node) continue;
        // Outside the track's range the nearest key holds: the first before it starts, the last
        // after it ends.
        if (!before) before = after;
        if (!after) after = before;
        Vec2 value = before->value;
        if (after->frame != before->frame) {
            // Between keys at frames 10 and 20, frame 15 gives t = 0.5, halfway between the two
            // values.
            const float t = static_cast<float>(frame - before->frame) / static_cast<float>(after->frame - before->frame);
            value = before->value + (after->value - before->value) * t;
        }
        switch (keys[i].property) {
            // Visibility does not blend; it keeps the earlier key's value until the next key is
            // reached.
            case TimelineData::Property::VISIBLE: node->setVisible(before->value.x != 0); break;
            case TimelineData::Property::POSITION: node->setPosition(value); break;
            case TimelineData::Property::SCALE: node->setScale(value.x, value.y); break;
            case TimelineData::Property::OPACITY: node->setOpacity(static_cast<uint8_t>(std::lround(value.x))); break;
        }
    }
}

}  // namespace eng::ui
