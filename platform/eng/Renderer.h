#pragma once
// Nothing is drawn: the renderer records what a frame would draw, in draw order, for tests.
#include <functional>
#include <string>
#include <vector>

#include "eng/BlendFunc.h"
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

    void beginFrame() {
        frame_.clear();
        notes_.clear();
    }
    void addDraw(const Node* node);
    void addCommand(Command command) { frame_.push_back(std::move(command)); }
    // A command that runs its own code at its place in the frame. Nothing is deferred here, so it
    // runs at once, between the draws visited before and after it.
    void addCustomCommand(const Node* node, const std::string& name, const std::function<void()>& run);
    // Free-form state changes (scissor, render targets) for the log.
    void note(const std::string& text) { notes_.push_back(text); }
    void render() { ++frames_; }

    const std::vector<Command>& lastFrame() const { return frame_; }
    const std::vector<std::string>& lastNotes() const { return notes_; }
    unsigned long framesRendered() const { return frames_; }
    void reset() {
        beginFrame();
        frames_ = 0;
    }

private:
    std::vector<Command> frame_;
    std::vector<std::string> notes_;
    unsigned long frames_ = 0;
};

}  // namespace eng
