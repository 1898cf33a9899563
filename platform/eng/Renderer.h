#pragma once
// Nothing is drawn: the renderer records what a frame would draw, in draw order, for tests.
#include <functional>
#include <string>
#include <vector>

#include "eng/BlendFunc.h"
#include "eng/Node.h"
#include "eng/Ref.h"
#include "eng/Types.h"

namespace eng {

class Node;
class Texture2D;

class Renderer : public Ref {
public:
    struct Command {
        const Node* node = nullptr;  // only for identity checks right after the frame
        std::string name;
        // What a draw into a render texture did: "composited", "hook" or "recorded" (not drawn in software),
        // the node's kind, the target ("screen" or the render texture's name) and the world quad (bottom-left,
        // top-left, top-right, bottom-right).
        std::string kind;
        std::string target = "screen";
        std::string result;
        Vec2 quad[4];
        const Texture2D* texture = nullptr;
        BlendFunc blend;
        std::string programKey;
        std::string uniforms;
    };

    ~Renderer() override;

    void beginFrame() {
        frameId_ = ++framesStarted_;
        active_ = this;
        entries_.clear();
        full_.clear();
        built_.clear();
        builtValid_ = false;
        notes_.clear();
    }
    // A node's plain draw: only the node is kept; its record's text is made when the frame is read, or when
    // the node goes away before that. Inline: every node of every frame comes here.
    void addDraw(const Node* node) {
        node->drawFrame_ = static_cast<uint32_t>(frameId_);
        node->drawIndex_ = static_cast<uint32_t>(entries_.size());
        // Made in place: a whole Entry built on the stack and copied stalls on the store-to-load forward.
        entries_.emplace_back(node, -1);
        builtValid_ = false;
    }
    // Called by a node being destroyed: a record of it in the running frame keeps its name.
    static void nodeGone(const Node* node, uint32_t frame, uint32_t index);
    void addCommand(Command command);
    // A command that runs its own code at its place in the frame. Nothing is deferred here, so it
    // runs at once, between the draws visited before and after it.
    void addCustomCommand(const Node* node, const std::string& name, const std::function<void()>& run);
    // Free-form state changes (scissor, render targets) for the log.
    void note(const std::string& text) { notes_.push_back(text); }
    void render() { ++frames_; }

    // The frame's records in draw order. Read it right after the frame: plain draws take their names from
    // their nodes, which must still be alive.
    const std::vector<Command>& lastFrame() const;
    size_t lastFrameSize() const { return entries_.size(); }
    const std::vector<std::string>& lastNotes() const { return notes_; }
    unsigned long framesRendered() const { return frames_; }
    void reset() {
        beginFrame();
        frames_ = 0;
    }

private:
    static inline unsigned long framesStarted_ = 0;
    static inline Renderer* active_ = nullptr;
    unsigned long frameId_ = 0;
    struct Entry {
        Entry(const Node* n, int f) : node(n), full(f) {}
        const Node* node;
        int full;  // index into full_, or -1 for a plain draw
    };
    std::vector<Entry> entries_;
    std::vector<Command> full_;
    mutable std::vector<Command> built_;
    mutable bool builtValid_ = false;
    std::vector<std::string> notes_;
    unsigned long frames_ = 0;
};

}  // namespace eng
