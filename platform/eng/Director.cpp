/*
 * Keeps a stack of scenes and drives each frame through the managers it owns. The scene calls only
 * edit the stack and record the wanted scene in next_; tick() passes it to switchScene() after
 * input and updates and before drawing, so outside reset() the running scene changes at that one
 * point. Input may arrive from other threads and waits in input_ under inputMutex_. The other
 * members have no lock and belong to the thread that ticks.
 */
#include "eng/Director.h"

#include <atomic>
#include <cmath>

#include "eng/ActionManager.h"
#include "eng/Clock.h"
#include "eng/EventDispatcher.h"
#include "eng/GLView.h"
#include "eng/Log.h"
#include "eng/RenderTexture.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"
#include "eng/Scheduler.h"
#include "eng/TextureCache.h"
#include "eng/spine/SkeletonAnimation.h"

namespace eng {
namespace {
// Kept apart from the static in getInstance() so that peekInstance() can look without creating a
// director.
std::atomic<Director*> g_director{nullptr};
}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach the managers.
    static Director* director = [] {
        auto* d = new Director();
        g_director = d;
        return d;
    }();
    return director;
}

Director* Director::peekInstance() { return g_director.load(); }

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(new ActionManager()),
      dispatcher_(new EventDispatcher()),
      textures_(new TextureCache()),
      renderer_(new Renderer()) {
    // Whichever thread first calls getInstance() becomes the engine thread.
    scheduler_->setEngineThread(std::this_thread::get_id());
}

void Director::setOpenGLView(GLView* view) { view_ = view; }

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : GLView::getDefaultFrameSize();
}

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2::ZERO; }

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("runWithScene: %s", "the scene is null");
        return;
    }
    if (running_ || !stack_.empty()) {
        log("runWithScene: %s", "a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("replaceScene: %s", "the scene is null");
        return;
    }
    if (stack_.empty()) {
        pushScene(scene);
        return;
    }
    // The scene on screen is still held by running_, so taking it off the stack does not free it
    // before its exit calls. Two replacements in one frame leave only the second; the first is
    // dropped without being entered.
    stack_.erase(stack_.size() - 1);
    stack_.pushBack(scene);
    next_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("pushScene: %s", "the scene is null");
        return;
    }
    stack_.pushBack(scene);
    next_ = scene;
}

void Director::popScene() {
    if (stack_.size() <= 1) {
        log("popScene: %s", "the last scene stays");
        return;
    }
    stack_.erase(stack_.size() - 1);
    next_ = stack_.back();
}

void Director::popToRootScene() {
    if (stack_.size() <= 1) return;
    while (stack_.size() > 1) stack_.erase(stack_.size() - 1);
    next_ = stack_.back();
}

void Director::resume() {
    paused_ = false;
}

void Director::switchScene() {
    RefPtr<Scene> next = next_;
    // Cleared before the callbacks, so a scene change asked for in onExit or onEnter stays pending
    // for the next tick.
    next_.reset();
    // Pushing B over a running A and popping it in the same frame makes A the next scene again; A
    // then neither exits nor enters.
    if (!next || next == running_.get()) return;
    RefPtr<Scene> old = running_;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        // A scene left on the stack (under a pushed one) keeps its timers for its return.
        if (!stack_.contains(old.get())) old->cleanup();
    }
    running_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::queueInput(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(inputMutex_);
    input_.push_back(std::move(fn));
}

void Director::tick(float dt) {
    deltaTime_ = dt;
    std::vector<std::function<void()>> input;
    {
        std::lock_guard<std::mutex> lock(inputMutex_);
        // The swap keeps the lock short. The functions run unlocked, so one that calls
        // queueInput() does not deadlock, and what it queues runs in the next tick.
        input.swap(input_);
    }
    for (auto& fn : input) fn();
    RenderTexture::deliverComposited();
    if (!paused_) {
        actionManager_->update(dt);
        scheduler_->update(dt);
    }
    scheduler_->runEngineThreadQueue();
    if (next_) switchScene();
    render();
    ++frames_;
    // Comes last, so objects autoreleased during the frame live through its drawing.
    drainPool();
}

void Director::runFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) tick(dt);
}

void Director::runFor(double seconds, float dt) {
    if (dt <= 0) return;
    // Rounded because a float dt is inexact: one second over 1.0f / 60 gives just under 60, which
    // truncation would turn into 59 frames.
    const long long frames = std::llround(seconds / dt);
    for (long long i = 0; i < frames; ++i) {
        // The clock moves first, so callbacks in the tick read the time of their own frame.
        if (plat::Clock::isManual()) plat::Clock::advance(dt);
        tick(dt);
    }
}

void Director::render() {
    renderer_->beginFrame();
    if (running_) running_->visit(renderer_, AffineTransform::IDENTITY);
    renderer_->render();
}

void Director::reset() {
    RenderTexture::dropComposites();
    next_.reset();
    if (RefPtr<Scene> old = running_) {
        // Cleared before the exit calls, so getRunningScene() is already null inside them.
        running_.reset();
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    for (Scene* scene : stack_.snapshot()) scene->cleanup();
    stack_.clear();
    // Must precede removeAllEventListeners(), which unregisters the listeners and forgets the
    // touches, leaving nobody to receive a cancel.
    dispatcher_->cancelAllTouches();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    dispatcher_->removeAllEventListeners();
    // A camera's projector must not outlive the scenes it was made for.
    dispatcher_->setTouchProjector(nullptr);
    {
        std::lock_guard<std::mutex> lock(inputMutex_);
        input_.clear();
    }
    SkeletonAnimation::forgetReadSkeletons();
    textures_->removeAllTextures();
    renderer_->reset();
    // The managers themselves are emptied, not replaced, so pointers to them stay valid after a
    // reset.
    view_.reset();
    animationInterval_ = 1.0 / 60;
    paused_ = false;
    frames_ = 0;
    deltaTime_ = 0;
    drainPool();
}

}  // namespace eng
