#pragma once
// Runs every node's actions once per frame. Callbacks inside a step may remove the target, stop
// actions or run new ones: entries are only marked during a pass and swept after it.
#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

#include "eng/Ref.h"

namespace eng {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    // Starts the action on the target at once; its first step comes with the next pass.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    // Drops a dying target's actions without stopping them.
    void forgetTarget(Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Action* action;  // retained; null once removed
        bool fresh;      // added during the current pass
    };
    struct Element {
        const Node* key = nullptr;
        Node* target = nullptr;  // null once the target is gone
        bool paused = false;
        bool dirty = false;  // has removed or fresh entries
        std::vector<Entry> actions;
    };

    Element* find(const Node* target) const;
    void removeAt(Element* element, size_t index, bool callStop);
    void markDirty(Element* element);
    void sweep();

    // A list keeps the pass order stable while targets come and go.
    std::list<Element> elements_;
    std::unordered_map<const Node*, std::list<Element>::iterator> byTarget_;
    std::vector<Element*> dirty_;
    bool inPass_ = false;
    int depth_ = 0;
    struct Busy;
};

}  // namespace eng
