#pragma once
// The director: owns the main loop's managers and the scene stack.
// A scene switch takes effect at the next tick's switch point.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "eng/Ref.h"
#include "eng/Types.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

class Director {
public:
    static Director* getInstance();
    // Null before the first getInstance (nodes dying at exit must not build one).
    static Director* peekInstance();

    GLView* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(GLView* view);
    void setAnimationInterval(double interval) { animationInterval_ = interval; }
    double getAnimationInterval() const { return animationInterval_; }

    // The design resolution.
    Size getWinSize() const;
    Size getWinSizeInPixels() const { return getWinSize(); }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getContentScaleFactor() const { return 1.0f; }

    Scene* getRunningScene() const { return running_.get(); }
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Logs and does nothing on the last scene.
    void popScene();
    void popToRootScene();
    size_t getSceneStackSize() const { return stack_.size(); }
    bool isSwitchPending() const { return next_.get() != nullptr; }

    // Pausing stops actions, updates and timers; input, the engine-thread queue and drawing go on.
    void pause() { paused_ = true; }
    void resume();
    bool isPaused() const { return paused_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return dispatcher_; }
    TextureCache* getTextureCache() const { return textures_; }
    Renderer* getRenderer() const { return renderer_; }

    // One frame: input, actions, updates, timers, engine-thread queue, scene switch, draw, pool drain.
    void tick(float dt = 1.0f / 60);
    void runFrames(int frames, float dt = 1.0f / 60);
    // Moves the wall clock along with frame time when the clock is manual.
    void runFor(double seconds, float dt = 1.0f / 60);
    // Input waiting for the next tick (thread-safe).
    void queueInput(std::function<void()> fn);
    // Records the visit of the running scene.
    void render();

    unsigned long getTotalFrames() const { return frames_; }
    float getDeltaTime() const { return deltaTime_; }

    // Ends the running scenes and clears every manager (tests, shutdown).
    void reset();

private:
    Director();
    void switchScene();

    RefPtr<GLView> view_;
    double animationInterval_ = 1.0 / 60;
    RefVector<Scene> stack_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    bool paused_ = false;
    unsigned long frames_ = 0;
    float deltaTime_ = 0;
    std::unique_ptr<Scheduler> scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* dispatcher_;
    TextureCache* textures_;
    Renderer* renderer_;
    std::mutex inputMutex_;
    std::vector<std::function<void()>> input_;
};

}  // namespace eng
