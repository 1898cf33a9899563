#pragma once
// The project's layout document: a text file kept under the name the game asks for ("pop_hint.csb").
//
//   #layout 1
//   Layer root size=640,960
//     Button btn_close pos=600,900 size=80,80
//   timeline fps=60
//     anim in 0 20
//     event 10 shake
//     key 0 btn_close scale=0.1
//
// Nodes are "<Type> <name> key=value..." indented two spaces per level; docs/layout-format.md
// describes every type and key. Parsing only builds this model; LayoutLoader turns it into nodes.
#include <memory>
#include <string>
#include <vector>

#include "eng/Types.h"

namespace eng::ui {

struct LayoutProperty {
    std::string key;
    std::string value;  // unescaped when quoted
    bool quoted = false;
    int line = 0;
    // The value read once as comma-separated numbers, for a document built into many trees.
    bool isNumbers = false;
    std::vector<float> numbers;
};

struct LayoutNodeDecl {
    std::string type;
    std::string name;
    int line = 0;
    std::vector<LayoutProperty> properties;
    std::vector<LayoutNodeDecl> children;
};

struct TimelineData {
    struct Animation {
        std::string name;
        int start = 0, end = 0;
    };
    struct FrameEvent {
        int frame = 0;
        std::string name;
    };
    enum class Property { VISIBLE, POSITION, SCALE, OPACITY };
    struct KeyFrame {
        int frame = 0;
        std::string node;
        Property property = Property::VISIBLE;
        Vec2 value;  // visible and opacity use x
    };

    // Beyond this a frame costs more than it shows; a higher fps in a file is skipped.
    static constexpr float kMaxFps = 1000;
    float fps = 60;
    std::vector<Animation> animations;
    std::vector<FrameEvent> events;  // in file order
    std::vector<KeyFrame> keys;      // in file order
    // The highest frame any line names.
    int lastFrame() const;
    const Animation* findAnimation(const std::string& name) const;
};

struct LayoutDocument {
    std::string file;
    std::unique_ptr<LayoutNodeDecl> root;
    std::shared_ptr<const TimelineData> timeline;  // null without a timeline block
};

// False on a structural fault (header, indentation, quoting, a second root); every fault and every
// skipped line is logged as "file:line: ...".
bool parseLayoutDocument(const std::string& text, const std::string& file, LayoutDocument& out);

// Value helpers shared with the loader: comma-separated numbers, and true/false.
bool parseNumbers(const std::string& text, std::vector<float>& out);
bool parseBool(const std::string& text, bool& out);

}  // namespace eng::ui
