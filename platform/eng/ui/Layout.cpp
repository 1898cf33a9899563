#include "eng/ui/Layout.h"

namespace eng::ui {

bool Layout::init() {
    if (!Widget::init()) return false;
    // Panels sit by their lower-left corner, as the layout editor places them.
    setAnchorPoint(Vec2::ZERO);
    ignoreContentAdaptWithSize(false);
    return true;
}

Rect Layout::getClippingRect() const {
    const Size& size = getContentSize();
    return getNodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

}  // namespace eng::ui
