#include "eng/ui/LayoutParameter.h"

#include "eng/Node.h"

namespace eng::ui {

const char* const LayoutParameter::kComponentName = "__LayoutParameter";

LayoutParameter* LayoutParameter::bind(Node* node) {
    if (!node) return nullptr;
    if (auto* existing = find(node)) return existing;
    auto* rules = createWithInit<LayoutParameter>();
    node->addComponent(rules);
    return rules;
}

LayoutParameter* LayoutParameter::find(const Node* node) {
    return node ? dynamic_cast<LayoutParameter*>(node->getComponent(kComponentName)) : nullptr;
}

namespace {

void applyRules(Node* node, const Size& parent) {
    const LayoutParameter* rules = LayoutParameter::find(node);
    if (!rules || !rules->hasRules()) return;
    const Margin& m = rules->getMargin();

    Size size = node->getContentSize();
    if (rules->usesSizePercent()) {
        size.width = parent.width * rules->getSizePercent().x;
        size.height = parent.height * rules->getSizePercent().y;
    }
    if (rules->isStretchWidth()) size.width = parent.width - m.left - m.right;
    if (rules->isStretchHeight()) size.height = parent.height - m.top - m.bottom;
    if (size.width < 0) size.width = 0;
    if (size.height < 0) size.height = 0;
    if (size != node->getContentSize()) node->setContentSize(size);

    // Positions refer to the anchor, so edge rules add the anchor's share of the size.
    const Vec2 anchor = node->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : node->getAnchorPoint();
    Vec2 pos = node->getPosition();
    if (rules->usesPositionPercent()) {
        pos.x = parent.width * rules->getPositionPercent().x;
        pos.y = parent.height * rules->getPositionPercent().y;
    }
    auto h = rules->getHorizontalEdge();
    if (rules->isStretchWidth() && h == LayoutParameter::HorizontalEdge::NONE) h = LayoutParameter::HorizontalEdge::LEFT;
    switch (h) {
        case LayoutParameter::HorizontalEdge::LEFT: pos.x = m.left + anchor.x * size.width; break;
        case LayoutParameter::HorizontalEdge::RIGHT: pos.x = parent.width - m.right - (1 - anchor.x) * size.width; break;
        case LayoutParameter::HorizontalEdge::CENTER: pos.x = parent.width / 2 + (anchor.x - 0.5f) * size.width; break;
        case LayoutParameter::HorizontalEdge::NONE: break;
    }
    auto v = rules->getVerticalEdge();
    if (rules->isStretchHeight() && v == LayoutParameter::VerticalEdge::NONE) v = LayoutParameter::VerticalEdge::BOTTOM;
    switch (v) {
        case LayoutParameter::VerticalEdge::BOTTOM: pos.y = m.bottom + anchor.y * size.height; break;
        case LayoutParameter::VerticalEdge::TOP: pos.y = parent.height - m.top - (1 - anchor.y) * size.height; break;
        case LayoutParameter::VerticalEdge::CENTER: pos.y = parent.height / 2 + (anchor.y - 0.5f) * size.height; break;
        case LayoutParameter::VerticalEdge::NONE: break;
    }
    if (pos != node->getPosition()) node->setPosition(pos);
}

void layoutChildren(Node* parent) {
    const Size size = parent->getContentSize();
    for (Node* child : parent->getChildren().snapshot()) {
        applyRules(child, size);
        layoutChildren(child);
    }
}

}  // namespace

void doLayout(Node* root) {
    if (root) layoutChildren(root);
}

}  // namespace eng::ui
