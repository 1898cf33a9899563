#pragma once
// Runs every node's actions once per frame. Callbacks inside a step may remove the target, stop
// actions or run new ones: entries are only marked during a pass and swept after it.
#include <cstddef>
#include <cstdint>
#include <memory>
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

    // Checks the target table against the records, each record's entries and, between operations, that
    // everything removed has been swept; logs each fault.
    bool validate() const;

private:
    struct Entry {
        Action* action;  // retained; null once removed
        bool fresh;      // added during the current pass
    };
    // One target's record, kept in one cache line for the common case of one or two actions.
    struct Element {
        static constexpr uint32_t kInline = 2;
        Node* target = nullptr;  // null once the target is gone
        const Node* key = nullptr;  // null once the record is swept
        uint32_t count = 0;
        bool paused = false;
        bool dirty = false;  // has removed or fresh entries
        Entry local[kInline] = {};
        std::unique_ptr<std::vector<Entry>> more;

        Entry& at(uint32_t i) { return i < kInline ? local[i] : (*more)[i - kInline]; }
        const Entry& at(uint32_t i) const { return i < kInline ? local[i] : (*more)[i - kInline]; }
        void push(const Entry& entry);
        void dropRemoved();
    };

    // Slots stay put while any operation runs; only sweep() moves them.
    // The record slot of a target; false when it has no record.
    bool slotOf(const Node* target, size_t* slot) const;
    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    void removeAt(size_t slot, uint32_t index, bool callStop);
    void markDirty(size_t slot);
    void sweep();
    void compact();

    // Pass order is arrival order; swept records leave holes that compact() closes in bulk.
    std::vector<Element> elements_;
    std::unordered_map<const Node*, size_t> byTarget_;
    std::vector<size_t> dirty_;
    std::vector<size_t> sweeping_;  // the round being swept; kept for its capacity
    size_t holes_ = 0;
    bool inPass_ = false;
    int depth_ = 0;
    struct Busy;
};

}  // namespace eng
