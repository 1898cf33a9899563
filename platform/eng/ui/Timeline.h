#pragma once
// A layout document's timeline, run as an action on the document's root. Frames advance by
// dt x fps, carrying the fraction; every frame a step passes is visited, so a long step never
// skips a frame event or an end of the animation.
#include <functional>
#include <memory>
#include <string>

#include "eng/Action.h"
#include "eng/ui/LayoutDocument.h"

namespace eng::ui {

class Timeline : public Action {
public:
    using LastFrameCallback = std::function<void()>;
    using FrameEventCallback = std::function<void(int frame, const std::string& name)>;

    static Timeline* create(std::shared_ptr<const TimelineData> data);
    bool init(std::shared_ptr<const TimelineData> data);

    // Plays a named animation from its first frame; an unknown name logs and changes nothing.
    void play(const std::string& name, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    // Shows frame f and stops there; no event or end callback fires.
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume();
    bool isPlaying() const { return playing_; }
    int getCurrentFrame() const { return current_; }
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    int getDuration() const { return data_->lastFrame(); }
    float getFps() const { return data_->fps; }
    void setTimeSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }
    float getTimeSpeed() const { return speed_; }
    bool isAnimationInfoExists(const std::string& name) const { return data_->findAnimation(name) != nullptr; }

    // Called each time the end frame is reached: once for a one-shot, every cycle when looping.
    // It may clear itself, play another animation or remove the root.
    void setLastFrameCallFunc(const LastFrameCallback& callback) { lastFrame_ = callback; }
    void clearLastFrameCallFunc() { lastFrame_ = nullptr; }
    void setFrameEventCallFunc(const FrameEventCallback& callback) { frameEvent_ = callback; }
    void clearFrameEventCallFunc() { frameEvent_ = nullptr; }

    Timeline* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

private:
    // Each returns false when a callback changed what plays (play, goto, removal).
    bool enterFrame(unsigned long run);
    bool fireEvents(int frame, unsigned long run);
    void applyKeys(int frame);

    std::shared_ptr<const TimelineData> data_;
    int start_ = 0, end_ = 0, current_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool firstStep_ = false;
    double fraction_ = 0;
    float speed_ = 1;
    // Bumped by anything that restarts or ends the run, so a running step can tell.
    unsigned long run_ = 0;
    LastFrameCallback lastFrame_;
    FrameEventCallback frameEvent_;
};

}  // namespace eng::ui
