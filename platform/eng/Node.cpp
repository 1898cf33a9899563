/*
 * Keeps the tree of scene nodes, runs their enter and exit steps, walks them for drawing and works
 * out their transforms. A child joins its parent's list with a z and an arrival number, and the
 * list is sorted only when a walk next needs the order. Entering a running tree resumes a node's
 * timers, actions and listeners, exit pauses them and cleanup removes them; these live in managers
 * reached through the Director. Every change to a child list raises its generation, which is how a
 * walk in progress notices. Setters only mark a transform stale, and the next read rebuilds it.
 * The list owns the children, while the pointer back to the parent is plain and is cleared when
 * either side goes.
 */
#include "eng/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "eng/Action.h"
#include "eng/ActionManager.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/GLProgram.h"
#include "eng/Log.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"
#include "eng/Touch.h"

namespace eng {
namespace {
// One counter serves all parents, so comparing two siblings' numbers tells which was added or
// reordered last. sortAllChildren uses it to break ties in z.
unsigned long g_arrival = 0;
// Numbers each walk over a child list (see walkChildren).
unsigned long g_walk = 0;
// Atomic because it is changed and read outside the live list's lock.
std::atomic<long> g_liveNodes{0};

// Nodes may be made on a loading thread, so the live list has a lock of its own.
std::mutex& liveMutex() {
    static auto* mutex = new std::mutex();  // never destroyed: nodes may die during exit
    return *mutex;
}
// Both ends of a doubly linked list threaded through the nodes themselves. It holds no references;
// the destructor unlinks a node. Read and write it only under liveMutex().
Node* g_liveHead = nullptr;
Node* g_liveTail = nullptr;

// A leaf whose draw is the plain record never reads its transform, so its visit makes none. The plain
// draw's address is taken in the first constructor, where the object is still a Node. Where the compiler
// cannot name an object's own draw, every leaf's transform is made.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
inline const void* drawOf(Node* node) { return reinterpret_cast<const void*>(node->*(&Node::draw)); }
#pragma GCC diagnostic pop
const void* g_plainDraw = nullptr;
inline void notePlainDraw(Node* node) {
    // The static initializer runs once, even if two threads make their first nodes together.
    static const bool noted = (g_plainDraw = drawOf(node), true);
    (void)noted;
}
inline bool drawsPlainRecord(Node* node) { return drawOf(node) == g_plainDraw; }
#else
inline void notePlainDraw(Node*) {}
inline bool drawsPlainRecord(Node*) { return false; }
#endif

// Gives the dynamic class without its namespace: eng::Node becomes Node. When demangling fails,
// the raw type name is used instead. The demangled buffer comes from malloc, hence std::free as
// its deleter.
std::string className(const Node* node) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : typeid(*node).name();
    size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}
}  // namespace

// Builds the path from the leaf up, putting each parent in front: an unnamed plain node under
// "main" starts as "Node" and ends as "main/Node". Null is accepted, so log calls can pass a
// pointer they have not checked.
std::string describe(const Node* node) {
    if (!node) return "(null)";
    std::string path;
    for (const Node* at = node; at; at = at->getParent()) {
        std::string part = at->getName().empty() ? className(at) : at->getName();
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

Node* Node::create() { return createWithInit<Node>(); }

Node::Node() {
    notePlainDraw(this);
    ++g_liveNodes;
    std::lock_guard<std::mutex> lock(liveMutex());
    // Appending at the tail keeps the list in order of construction, which liveNodes relies on. In
    // an empty list the node becomes the head as well.
    livePrev_ = g_liveTail;
    (g_liveTail ? g_liveTail->liveNext_ : g_liveHead) = this;
    g_liveTail = this;
}

Node::~Node() {
    // drawFrame_ starts at zero, so a node with no recorded draw skips this. It comes first, while
    // the name and parent the record may want are still intact.
    if (drawFrame_) Renderer::nodeGone(this, drawFrame_, drawIndex_);
    // A node released without cleanup must not leave callbacks pointing at it.
    stopEverything(false);
    // Other owners may keep a child alive after its parent. Its parent_ is a plain pointer and
    // would dangle, and the same holds for a component's owner below.
    for (Node* child : children_) child->parent_ = nullptr;
    for (auto& entry : components_) entry.second->setOwner(nullptr);
    --g_liveNodes;
    std::lock_guard<std::mutex> lock(liveMutex());
    (livePrev_ ? livePrev_->liveNext_ : g_liveHead) = liveNext_;
    (liveNext_ ? liveNext_->livePrev_ : g_liveTail) = livePrev_;
}

bool Node::init() { return true; }

long Node::liveNodeCount() { return g_liveNodes.load(); }

// The lock covers only the copying and the pointers are not retained, so a caller may use them
// only while something else keeps the nodes alive.
std::vector<const Node*> Node::liveNodes() {
    std::lock_guard<std::mutex> lock(liveMutex());
    std::vector<const Node*> nodes;
    for (const Node* node = g_liveHead; node; node = node->liveNext_) nodes.push_back(node);
    return nodes;
}

Scheduler* Node::getScheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() { return Director::getInstance()->getActionManager(); }
EventDispatcher* Node::getEventDispatcher() { return Director::getInstance()->getEventDispatcher(); }

void Node::setPosition(const Vec2& position) {
    position_ = position;
    // shapeChanged_ stays as it was: a pure move lets updateTransform reuse the matrix and replace
    // only the translation.
    transformDirty_ = true;
}

void Node::setPosition3D(const Vec3& position) {
    // Goes through the virtual setPosition, so an override sees this change too. The z takes no
    // part in the transform.
    setPosition(Vec2(position.x, position.y));
    positionZ_ = position.z;
}

// Climbs until a parent does not cascade, which also cuts off everything above that parent. The
// product is taken in int and rounded down: 128 under a displayed 128 gives 16384 / 255 = 64.
uint8_t Node::getDisplayedOpacity() const {
    if (!parent_ || !parent_->isCascadeOpacityEnabled()) return opacity_;
    return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

// Same climb as for opacity, but under its own flag and per channel: 200 under a displayed 100
// gives 20000 / 255 = 78.
Color3B Node::getDisplayedColor() const {
    if (!parent_ || !parent_->isCascadeColorEnabled()) return color_;
    Color3B p = parent_->getDisplayedColor();
    return {static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
            static_cast<uint8_t>(color_.b * p.b / 255)};
}

// Reaches only the children present now; one added later keeps its own mask.
void Node::setCameraMask(unsigned short mask, bool applyChildren) {
    cameraMask_ = mask;
    if (!applyChildren) return;
    for (Node* child : children_) child->setCameraMask(mask, true);
}

void Node::setLocalZOrder(int z) {
    // A node with a parent must go through reorderChild, or the parent's list would not be marked
    // for sorting. Without a parent the value just waits for addChild(child) to use it.
    if (parent_) {
        parent_->reorderChild(this, z);
        return;
    }
    localZ_ = z;
}

// Tree.

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0, child ? child->tag_ : INVALID_TAG); }

// The null test here only avoids reading the tag; canAdopt then logs and refuses the null child.
void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Checked before anything is written, so a refused child keeps its old tag, z and parent.
    if (!canAdopt(child)) return;
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!canAdopt(child)) return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

// A child must be removed from its old parent before it can be added elsewhere. The climb starts
// at this node, so it catches both adding a node to itself and adding the root of its own tree.
// Such a cycle would make the loops that follow parent_, as in describe and getScene, run forever.
bool Node::canAdopt(const Node* child) const {
    if (!child) {
        log("addChild: the child is null (parent %s)", describe(this).c_str());
        return false;
    }
    if (child->parent_) {
        log("addChild: %s already has a parent", describe(child).c_str());
        return false;
    }
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->parent_) {
        if (ancestor != child) continue;
        log("addChild: %s cannot become a child of itself or of its own descendant %s", describe(child).c_str(),
            describe(this).c_str());
        return false;
    }
    return true;
}

// The links are complete before the enter callbacks run, so a child's onEnter can already use its
// parent and scene. Under a parent that is not running the child waits for that parent's onEnter.
void Node::insertChild(Node* child, int z) {
    child->localZ_ = z;
    child->arrival_ = ++g_arrival;
    child->parent_ = this;
    children_.pushBack(child);
    // The push may move the array that a walk is reading in place; the new generation tells that
    // walk to stop using it.
    ++childrenGeneration_;
    reorderDirty_ = true;
    if (!running_) return;
    child->onEnter();
    child->onEnterTransitionDidFinish();
}

Node* Node::getChildByTag(int tag) const {
    // INVALID_TAG is what untagged nodes carry, so searching for it would return an arbitrary
    // untagged child.
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::findByName(const std::string& name) {
    if (name_ == name) return this;
    for (Node* child : children_)
        if (Node* found = child->findByName(name)) return found;
    return nullptr;
}

// The scene is whatever stands at the root. In a detached subtree the root is usually no Scene,
// and the cast then gives null.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // If the parent held the last reference, this node is destroyed before the call returns, so
    // nothing may touch it afterwards.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    long index = children_.getIndex(child);
    // A node that is not a child here is ignored without a log line, which
    // removeAllChildrenWithCleanup depends on.
    if (index < 0) return;
    detachChild(child, static_cast<size_t>(index), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        log("removeChildByTag: %s has no child with tag %d", describe(this).c_str(), tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* child = getChildByName(name);
    if (!child) {
        log("removeChildByName: %s has no child named %s", describe(this).c_str(), name.c_str());
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Exit callbacks may change the list, so the loop runs over a snapshot. A child that a
    // callback already removed is no longer found by removeChild and is passed over.
    for (Node* child : children_.snapshot()) removeChild(child, cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // The child may lose its last owner below; keep it until the exit steps have run.
    RefPtr<Node> keep(child);
    // The exit steps run while the child is still linked, so its callbacks can reach the parent
    // and the scene.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the timers and actions stay registered, paused by onExit, and go on when the
    // child is added to a running parent again.
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // The callbacks above may have added, removed or sorted siblings, so the position is looked up
    // again. A negative result means the child has already left the list.
    long now = children_.getIndex(child);
    if (now >= 0) children_.erase(static_cast<size_t>(now));
    ++childrenGeneration_;
    (void)index;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZ_ = localZOrder;
    // A fresh number puts the child last among equals even when its z stays the same: with A, B
    // and C all at 0, reordering A to 0 gives B, C, A.
    child->arrival_ = ++g_arrival;
    reorderDirty_ = true;
    ++childrenGeneration_;
}

void Node::sortAllChildren() {
    // Wherever this flag is set the generation is raised too. A sort called in the middle of a
    // walk therefore moves nothing unless that walk will also see a new generation.
    if (!reorderDirty_) return;
    auto& raw = children_.rawMutable();
    std::stable_sort(raw.begin(), raw.end(), [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    reorderDirty_ = false;
}

// Components.

Component* Node::getComponent(const std::string& name) const {
    auto it = components_.find(name);
    return it == components_.end() ? nullptr : it->second.get();
}

bool Node::addComponent(Component* component) {
    // A name already taken is refused and the present component stays.
    if (!component || components_.count(component->getName())) return false;
    component->setOwner(this);
    components_[component->getName()] = component;
    return true;
}

bool Node::removeComponent(const std::string& name) {
    auto it = components_.find(name);
    if (it == components_.end()) return false;
    // Done before the erase, which may drop the last reference to the component.
    it->second->setOwner(nullptr);
    components_.erase(it);
    return true;
}

// Lifecycle.

void Node::onEnter() {
    // Set before the children enter: a child added by a callback is entered by insertChild and is
    // not in the snapshot taken earlier, so it enters once.
    running_ = true;
    for (Node* child : children_.snapshot()) child->onEnter();
    // Timers and actions added while the node was not running were registered as paused; this
    // starts them.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    for (Node* child : children_.snapshot()) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (Node* child : children_.snapshot()) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added by one of their callbacks is not entered
    // into a node that is leaving.
    running_ = false;
    for (Node* child : children_.snapshot()) child->onExit();
}

void Node::cleanup() {
    stopEverything(true);
    for (Node* child : children_.snapshot()) child->cleanup();
}

// Called by cleanup with true and by the destructor with false. In the destructor the derived part
// of the object is already gone, and a virtual call on the node reaches Node's own version.
void Node::stopEverything(bool callStop) {
    Director* director = Director::peekInstance();
    // With no director there are no managers to tell, as for a node that dies after it.
    if (!director) return;
    if (callStop)
        director->getActionManager()->removeAllActionsFromTarget(this);
    else
        director->getActionManager()->forgetTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

namespace {
// A walk waits on memory more than it works: the lines holding a node's per-frame fields (its first
// 88 bytes, see Node.h) are asked for this many siblings ahead of the visit.
constexpr size_t kPrefetchSiblings = 8;
inline void prefetchHot(const Node* node) {
    const char* at = reinterpret_cast<const char*>(node);
    // The offsets lie less than 64 bytes apart and end on the last of the 88 bytes, so with
    // 64-byte lines none is missed, however the node is aligned.
    __builtin_prefetch(at);
    __builtin_prefetch(at + 44);
    __builtin_prefetch(at + 87);
}
}  // namespace

// The children are walked in place: copying the list would cost a retain and a release per child each
// frame. The child being visited is held; when a visit changes the list (a callback adding, removing or
// reordering nodes) the walk goes on over a snapshot of the list as it is now, skipping the children this
// walk already visited, so none is visited twice or freed mid-visit.
template <typename Visit, typename Self>
void Node::walkChildren(Visit&& visitChild, Self&& self) {
    sortAllChildren();
    const unsigned long walk = ++g_walk;
    const uint32_t generation = childrenGeneration_;
    // Only read while the generation is unchanged, when the list is as it was here.
    Node* const* raw = children_.raw().data();
    const size_t count = children_.size();
    const size_t first = std::min(count, kPrefetchSiblings);
    // The first eight are asked for up front, then each step asks for the one eight ahead. With 20
    // children, step 0 asks for number 8 and step 11 for number 19, the last.
    for (size_t i = 0; i < first; ++i) prefetchHot(raw[i]);
    bool selfDone = false;
    bool changed = false;
    for (size_t i = 0; i < count; ++i) {
        if (i + kPrefetchSiblings < count) prefetchHot(raw[i + kPrefetchSiblings]);
        Node* child = raw[i];
        // The node itself comes just before the first child with z of 0 or more: children at -2,
        // -1, 0 and 3 give -2, -1, the node, 0, 3.
        if (!selfDone && child->localZ_ >= 0) {
            selfDone = true;
            self();
            // The node's own draw may have removed this child, so the pointer must not be used
            // again. It has no stamp yet, so the second pass visits it if it is still in the list.
            if ((changed = generation != childrenGeneration_)) break;
        }
        // Stamped before the visit, so a child whose own visit changes the list is not visited
        // again below.
        child->walkStamp_ = walk;
        RefPtr<Node> hold(child);
        visitChild(child);
        if ((changed = generation != childrenGeneration_)) break;
    }
    if (changed) {
        sortAllChildren();
        // Say A, B and C are children and B's visit removes A and adds D: the list is now B, C, D,
        // B carries the stamp, and C and D are visited. The snapshot is not renewed, so a child
        // added during this pass waits for the next walk.
        const RefVector<Node> rest = children_.snapshot();
        for (Node* child : rest) {
            if (!selfDone && child->localZ_ >= 0) {
                selfDone = true;
                self();
            }
            if (child->walkStamp_ == walk) continue;
            child->walkStamp_ = walk;
            visitChild(child);
        }
    }
    // Reached when there are no children or all lie below 0; the node then comes last.
    if (!selfDone) self();
}

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // Returning before the walk hides the whole subtree, not just this node.
    if (!visible_) return;
    // Most nodes are leaves: nothing to sort or walk around their draw, and the walk's registers and stack
    // are only set up for a node that has children.
    if (children_.empty() && drawsPlainRecord(this)) {
        // The plain draw itself, written out: a call to it from here is not inlined in a shared library.
        if (renderer) renderer->addDraw(this);
        return;
    }
    const AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    if (children_.empty()) {
        draw(renderer, transform);
        return;
    }
    [&]() __attribute__((noinline)) {
        walkChildren([&](Node* child) { child->visit(renderer, transform); }, [&] { draw(renderer, transform); });
    }();
}

void Node::draw(Renderer* renderer, const AffineTransform& transform) {
    if (renderer) renderer->addDraw(this);
}

void Node::walkInDrawOrder(const std::function<void(Node*)>& fn) {
    walkChildren([&](Node* child) { child->walkInDrawOrder(fn); }, [&] { fn(this); });
}

// Actions.

Action* Node::runAction(Action* action) {
    if (!action) {
        log("runAction: the action is null (node %s)", describe(this).c_str());
        return nullptr;
    }
    // An action given to a node that is not running starts paused, and onEnter's resume sets it
    // going. The timer calls below pass !running_ for the same reason.
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
// The manager gets the action alone, so this is not limited to actions of this node, unlike the
// calls by tag.
void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return getActionManager()->getNumberOfRunningActionsInTarget(this); }

// Timers.

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a plain this. That is sound because the destructor unschedules everything
    // registered for the node.
    getScheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const SchedulerFunc& fn, const std::string& key) { schedule(fn, 0.0f, key); }

void Node::schedule(const SchedulerFunc& fn, float interval, const std::string& key) {
    getScheduler()->schedule(fn, this, interval, REPEAT_FOREVER, 0.0f, !running_, key);
}

void Node::schedule(const SchedulerFunc& fn, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    getScheduler()->schedule(fn, this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const SchedulerFunc& fn, float delay, const std::string& key) {
    getScheduler()->schedule(fn, this, 0.0f, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

// Affects this node alone; children go on running. onExit reaches them because each child's own
// onExit pauses it. Entering always resumes, so a pause made by hand does not outlast an exit and
// a new enter.
void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// Geometry.

// T(position) * R * S * T(-anchor), made factor by factor by AffineTransform::concat. Its translation is
// ((0 + x) + scaleLift) + anchorLift, each lift made from the turn, scale and anchor alone; a node that only
// moved adds the kept lifts to its new position in that same order, which gives the product's own bits.
const AffineTransform& Node::updateTransform() const {
    // The short way for a node that only moved. A 100 by 40 node with anchor (0.5, 0.5), no turn
    // and scale 1 keeps an anchorLift_ of (-50, -20); moved to (30, 5), its translation becomes
    // (-20, -15). The flag starts true, so the lifts are made before they are first used here.
    if (!shapeChanged_) {
        // What concat adds for the translation's own factor: 1 * 0 + 0 * 0.
        const float none = 1.0f * 0.0f + 0.0f * 0.0f;
        transform_.tx = scaleLift_.x + (none + position_.x);
        transform_.ty = scaleLift_.y + (none + position_.y);
        if (!ignoreAnchor_) {
            transform_.tx = anchorLift_.x + transform_.tx;
            transform_.ty = anchorLift_.y + transform_.ty;
        }
        transformDirty_ = false;
        return transform_;
    }
    // The sign is compared too: a turn of -0 gives a sine of -0.
    if (rotation_ != turnFor_ || std::signbit(rotation_) != std::signbit(turnFor_)) {
        // Sine and cosine are taken only for a new angle; a change of scale, size or anchor reuses
        // them. The starting values, 0 with cosine 1 and sine 0, already fit an unturned node.
        const AffineTransform turn = AffineTransform::rotationClockwise(rotation_);
        turnFor_ = rotation_;
        turnCos_ = turn.a;
        turnSin_ = turn.c;
    }
    const AffineTransform turned = AffineTransform::translation(position_.x, position_.y)
                                       .concat({turnCos_, -turnSin_, turnSin_, turnCos_, 0, 0});
    AffineTransform t = turned.concat(AffineTransform::scale(scaleX_, scaleY_));
    // Products with zero are kept rather than written as 0, since a negative factor can make them
    // -0 and the short way must give the same bits.
    scaleLift_ = {turned.a * 0.0f + turned.c * 0.0f, turned.b * 0.0f + turned.d * 0.0f};
    // With the anchor ignored, anchorLift_ keeps an old value. The short way tests the same flag,
    // and changing that flag forces a full rebuild.
    if (!ignoreAnchor_) {
        Vec2 a = getAnchorPointInPoints();
        anchorLift_ = {t.a * -a.x + t.c * -a.y, t.b * -a.x + t.d * -a.y};
        t = t.concat(AffineTransform::translation(-a.x, -a.y));
    }
    transform_ = t;
    transformDirty_ = false;
    shapeChanged_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent's transform goes on the left, so it applies after those below it: a child
    // translated by (10, 0) in a parent with scale 2 and translation (100, 0) ends at x = 100 + 2
    // * 10 = 120.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

// The point is measured from the anchor, so (0, 0) on a 100 by 40 node with anchor (0.5, 0.5)
// means (50, 20) from its corner. With the anchor ignored it is measured from the corner.
// convertToNodeSpaceAR undoes this.
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    Vec2 p = ignoreAnchor_ ? nodePoint : nodePoint + getAnchorPointInPoints();
    return convertToWorldSpace(p);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    return ignoreAnchor_ ? p : p - getAnchorPointInPoints();
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
    // Only the node's own size counts, not its children. The result encloses the turned rectangle:
    // 100 by 40 turned by 90 degrees gives about 40 by 100.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, size_.width, size_.height));
}

void Node::setGLProgram(GLProgram* program) {
    if (!program) {
        programState_.reset();
        return;
    }
    // An existing state is kept and switched to the new program, so nodes given the same state
    // through setGLProgramState change along with this one.
    if (programState_) programState_->setGLProgram(program);
    else programState_ = GLProgramState::create(program);
}

GLProgram* Node::getGLProgram() const { return programState_ ? programState_->getGLProgram() : nullptr; }

GLProgramState* Node::getGLProgramState() { return programState_.get(); }

void Node::setGLProgramState(GLProgramState* state) { programState_ = state; }

}  // namespace eng
