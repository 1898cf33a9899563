#pragma once
// Relative layout rules of one node, kept as a component so that plain nodes and sprites of a
// layout document can carry them too. doLayout() applies them against the parent's size.
#include <string>

#include "eng/Component.h"
#include "eng/Types.h"

namespace eng {
class Node;
}

namespace eng::ui {

struct Margin {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr Margin() = default;
    constexpr Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    bool operator==(const Margin& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

class LayoutParameter : public Component {
public:
    enum class HorizontalEdge { NONE, LEFT, RIGHT, CENTER };
    enum class VerticalEdge { NONE, TOP, BOTTOM, CENTER };
    static const char* const kComponentName;

    // The node's rules, created on first use.
    static LayoutParameter* bind(Node* node);
    // Null when the node has none.
    static LayoutParameter* find(const Node* node);

    bool init() { return Component::init(kComponentName); }

    void setMargin(const Margin& margin) { margin_ = margin; }
    const Margin& getMargin() const { return margin_; }

    // Position as a fraction of the parent's size.
    void setPositionPercent(const Vec2& percent) { positionPercent_ = percent; usePositionPercent_ = true; }
    bool usesPositionPercent() const { return usePositionPercent_; }
    const Vec2& getPositionPercent() const { return positionPercent_; }
    // Size as a fraction of the parent's size.
    void setSizePercent(const Vec2& percent) { sizePercent_ = percent; useSizePercent_ = true; }
    bool usesSizePercent() const { return useSizePercent_; }
    const Vec2& getSizePercent() const { return sizePercent_; }

    // Edge alignment keeps the node the margin away from that edge of the parent.
    void setHorizontalEdge(HorizontalEdge edge) { horizontal_ = edge; }
    HorizontalEdge getHorizontalEdge() const { return horizontal_; }
    void setVerticalEdge(VerticalEdge edge) { vertical_ = edge; }
    VerticalEdge getVerticalEdge() const { return vertical_; }

    // Stretching fills the parent less the two margins of that axis.
    void setStretchWidth(bool stretch) { stretchWidth_ = stretch; }
    bool isStretchWidth() const { return stretchWidth_; }
    void setStretchHeight(bool stretch) { stretchHeight_ = stretch; }
    bool isStretchHeight() const { return stretchHeight_; }

    bool hasRules() const {
        return usePositionPercent_ || useSizePercent_ || stretchWidth_ || stretchHeight_ ||
               horizontal_ != HorizontalEdge::NONE || vertical_ != VerticalEdge::NONE;
    }

private:
    Margin margin_;
    bool usePositionPercent_ = false;
    Vec2 positionPercent_;
    bool useSizePercent_ = false;
    Vec2 sizePercent_;
    HorizontalEdge horizontal_ = HorizontalEdge::NONE;
    VerticalEdge vertical_ = VerticalEdge::NONE;
    bool stretchWidth_ = false;
    bool stretchHeight_ = false;
};

// Applies the rules of every node below root, parents before children, against root's size.
void doLayout(Node* root);

}  // namespace eng::ui
