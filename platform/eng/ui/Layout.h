#pragma once
// The panel: a sized container, optionally clipping its children (drawing and touches alike).
// Children keep absolute positions; relative rules come from doLayout().
#include <string>

#include "eng/ui/Widget.h"

namespace eng::ui {

class Layout : public Widget {
public:
    enum class Type { ABSOLUTE };
    enum class ClippingType { STENCIL, SCISSOR };

    static Layout* create() { return createWithInit<Layout>(); }
    bool init() override;

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }
    void setClippingType(ClippingType type) { clippingType_ = type; }
    ClippingType getClippingType() const { return clippingType_; }
    // The panel's box in world space.
    Rect getClippingRect() const;

    void setLayoutType(Type type) { type_ = type; }
    Type getLayoutType() const { return type_; }

    // Recorded only; nothing is drawn.
    void setBackGroundImage(const std::string& path) { backgroundImage_ = path; }
    const std::string& getBackGroundImageFile() const { return backgroundImage_; }
    void setBackGroundColor(const Color3B& color) { backgroundColor_ = color; }
    const Color3B& getBackGroundColor() const { return backgroundColor_; }

private:
    bool clipping_ = false;
    ClippingType clippingType_ = ClippingType::SCISSOR;
    Type type_ = Type::ABSOLUTE;
    std::string backgroundImage_;
    Color3B backgroundColor_;
};

}  // namespace eng::ui
