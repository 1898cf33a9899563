#pragma once
// The scene-graph node: transform, children ordered by z, lifecycle, actions and timers.
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "eng/Component.h"
#include "eng/Ref.h"
#include "eng/Scheduler.h"
#include "eng/Types.h"

namespace eng {

class Action;
class ActionManager;
class EventDispatcher;
class GLProgram;
class GLProgramState;
class Renderer;
class Scene;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // Identity.
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setUserData(int value) { userData_ = value; }
    int getUserData() const { return userData_; }

    // Position in the parent's space; the z of position3D is kept for cameras.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setPosition3D(const Vec3& position);
    Vec3 getPosition3D() const { return {position_.x, position_.y, positionZ_}; }
    void setPositionZ(float z) { positionZ_ = z; }
    float getPositionZ() const { return positionZ_; }

    virtual void setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; reshaped(); }
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    virtual void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; reshaped(); }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size) { size_ = size; reshaped(); }
    const Size& getContentSize() const { return size_; }

    virtual void setScale(float scale) { scaleX_ = scaleY_ = scale; reshaped(); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    virtual void setScaleX(float sx) { scaleX_ = sx; reshaped(); }
    virtual void setScaleY(float sy) { scaleY_ = sy; reshaped(); }
    // The x scale; callers that use non-uniform scale read the axes.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise on screen.
    virtual void setRotation(float degrees) { rotation_ = degrees; reshaped(); }
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the parent's displayed opacity / 255 when the parent cascades.
    uint8_t getDisplayedOpacity() const;
    virtual void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    virtual void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    virtual void setCameraMask(unsigned short mask, bool applyChildren = true);
    unsigned short getCameraMask() const { return cameraMask_; }

    // Children sort by z; equal z keeps arrival order.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }

    // Tree.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return parent_; }
    const RefVector<Node>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByName(const std::string& name) const { return dynamic_cast<T>(getChildByName(name)); }
    // Depth-first, pre-order, this node included; the first match wins.
    Node* findByName(const std::string& name);
    template <class T>
    T findByName(const std::string& name) { return dynamic_cast<T>(findByName(name)); }
    Scene* getScene() const;
    bool isRunning() const { return running_; }

    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    // Stable sort by z; visit and the event dispatcher call it.
    virtual void sortAllChildren();

    // Components (null when none has the name).
    Component* getComponent(const std::string& name) const;
    bool addComponent(Component* component);
    bool removeComponent(const std::string& name);

    // Lifecycle; every override chains to its base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();
    virtual void update(float dt) {}
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer* renderer, const AffineTransform& transform);
    // Draws this subtree into the render texture between its begin and end (composited), or records it.
    void visit();
    // Calls fn on this subtree in draw order (children below 0, the node, the rest), visible or not.
    void walkInDrawOrder(const std::function<void(Node*)>& fn);

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Timers; the node is the target, so exit pauses them and cleanup removes them.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(const SchedulerFunc& fn, const std::string& key);
    void schedule(const SchedulerFunc& fn, float interval, const std::string& key);
    void schedule(const SchedulerFunc& fn, float interval, unsigned int repeat, float delay, const std::string& key);
    void scheduleOnce(const SchedulerFunc& fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0, unsigned int repeat = REPEAT_FOREVER,
                  float delay = 0) {
        getScheduler()->schedule(selector, static_cast<T*>(this), interval, repeat, delay, !running_);
    }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        getScheduler()->schedule(selector, static_cast<T*>(this), 0, 0, delay, !running_);
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) { getScheduler()->unschedule(selector, static_cast<T*>(this)); }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const {
        return getScheduler()->isScheduled(selector, static_cast<const T*>(this));
    }

    // A custom program; its state (uniforms) is made on first use and is null without a program.
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const;
    GLProgramState* getGLProgramState();
    void setGLProgramState(GLProgramState* state);

    // Pauses and resumes this node's timers, actions and touch listeners.
    virtual void pause();
    virtual void resume();

    // Geometry.
    // T(position) * R * S * T(-anchor * size); the last factor is dropped when the anchor is ignored.
    // Cached: recomputed (sine, cosine) only after a setter changed the node.
    const AffineTransform& getNodeToParentTransform() const {
        return transformDirty_ ? updateTransform() : transform_;
    }
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The node's rectangle mapped into the parent, axis-aligned.
    Rect getBoundingBox() const;

    static Scheduler* getScheduler();
    static ActionManager* getActionManager();
    static EventDispatcher* getEventDispatcher();

    // Live nodes, for tests.
    static long liveNodeCount();
    // Every live node, oldest first.
    static std::vector<const Node*> liveNodes();

private:
    // Logs and refuses a null child, one that already has a parent, and this node or any of its
    // ancestors, which would make the tree a cycle.
    bool canAdopt(const Node* child) const;
    void insertChild(Node* child, int z);
    void detachChild(Node* child, size_t index, bool cleanup);
    void stopEverything(bool callStop);
    const AffineTransform& updateTransform() const;
    // Anything but the position changed: the whole transform is made again.
    void reshaped() { transformDirty_ = shapeChanged_ = true; }
    // Visits children in draw order around this node's own draw, without copying the list; see Node.cpp.
    template <typename Visit, typename Self>
    void walkChildren(Visit&& visitChild, Self&& self);

    // What every frame's visit reads and writes comes first, so a node costs the draw pass one or two
    // cache lines (with Ref's pointer and count) rather than four.
    int localZ_ = 0;
    mutable AffineTransform transform_;
    // The last walk over its parent's children that visited this node.
    unsigned long walkStamp_ = 0;
    // Bumped by every change to the child list, so a walk over it can tell it changed under its feet.
    uint32_t childrenGeneration_ = 0;
    // Where the renderer recorded its last plain draw (the frame's low bits and the index), so the record
    // can keep the name if the node dies.
    friend class Renderer;
    mutable uint32_t drawFrame_ = 0;
    mutable uint32_t drawIndex_ = 0;
    bool visible_ = true;
    mutable bool transformDirty_ = true;
    bool reorderDirty_ = false;
    RefVector<Node> children_;
    // Then what a changed transform is made from (bytes 88 to 154), which the action pass asks for with
    // the first two lines.
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    // The cosine and sine of the rotation they were taken for: a moving node keeps its turn.
    mutable float turnFor_ = 0, turnCos_ = 1, turnSin_ = 0;
    // The parts of the translation that do not depend on the position (see updateTransform).
    mutable Vec2 scaleLift_, anchorLift_;
    bool ignoreAnchor_ = false;
    mutable bool shapeChanged_ = true;

    std::string name_;
    int tag_ = INVALID_TAG;
    int userData_ = 0;
    float positionZ_ = 0;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    bool cascadeColor_ = false;
    unsigned short cameraMask_ = 1;
    unsigned long arrival_ = 0;
    bool running_ = false;
    Node* parent_ = nullptr;
    RefPtr<GLProgramState> programState_;
    std::map<std::string, RefPtr<Component>> components_;
    // The process-wide list of live nodes.
    Node* livePrev_ = nullptr;
    Node* liveNext_ = nullptr;
};

// The node's path of names from its root, "main/mood/light"; a node without a name shows its class.
std::string describe(const Node* node);

}  // namespace eng
