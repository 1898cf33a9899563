#pragma once
// Nothing is drawn: the renderer records what a frame would draw, in draw order, for tests.
#include <string>
#include <vector>

#include "eng/Ref.h"

namespace eng {

class Node;

class Renderer : public Ref {
public:
    struct Command {
        const Node* node;  // only for identity checks right after the frame
        std::string name;
    };

    void beginFrame() {
        frame_.clear();
        notes_.clear();
    }
    void addDraw(const Node* node);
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
