#pragma once
// The named-child lookup shared by the screens and the helpers: the first node of that name,
// depth-first with the parent itself first, converted to T (a pointer type) or null. A non-empty
// touch callback becomes the touch callback of a found widget, replacing the one it had.
#include <string>
#include <type_traits>

#include "eng/Node.h"
#include "eng/ui/Widget.h"

namespace broloFramework {

template <class T>
T findViewByName(eng::Node* parent, const std::string& name,
                 const eng::ui::Widget::ccWidgetTouchCallback& callback = nullptr) {
    static_assert(std::is_pointer<T>::value, "findViewByName returns a pointer type");
    // Nodes are unnamed by default; an empty name would match the first of them.
    if (!parent || name.empty()) return nullptr;
    auto found = dynamic_cast<T>(parent->findByName(name));
    if (!found || !callback) return found;
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(static_cast<eng::Node*>(found)))
        widget->addTouchEventListener(callback);
    return found;
}

}  // namespace broloFramework
