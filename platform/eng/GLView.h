#pragma once
// The GL view: frame size in device pixels and the design resolution mapped onto it.
#include <string>

#include "eng/Ref.h"
#include "eng/Types.h"

namespace eng {

enum class ResolutionPolicy {
    EXACT_FIT = 0,
    // Both axes scaled by the larger ratio; the overflow is cropped.
    NO_BORDER = 1,
    SHOW_ALL = 2,
    FIXED_HEIGHT = 3,
    FIXED_WIDTH = 4,
    UNKNOWN = 5,
};

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
    bool operator==(const GLContextAttrs& o) const {
        return redBits == o.redBits && greenBits == o.greenBits && blueBits == o.blueBits &&
               alphaBits == o.alphaBits && depthBits == o.depthBits && stencilBits == o.stencilBits;
    }
};

class GLView : public Ref {
public:
    // The frame takes the size the platform set for new views (plat::start, tests).
    static GLView* create(const std::string& viewName);
    static void setDefaultFrameSize(const Size& size);
    static Size getDefaultFrameSize();
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return name_; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frame_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The part of the design area the frame shows, in design units.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The frame rectangle the design area maps to, in pixels.
    const Rect& getViewPortRect() const { return viewport_; }
    // A frame point in pixels (y down, as the platform reports it) in design units.
    Vec2 convertFramePoint(float x, float y) const;

    // Scissor state, kept for clipping nodes.
    void setScissorInPoints(float x, float y, float w, float h);
    const Rect& getScissorRect() const { return scissor_; }
    bool isScissorEnabled() const { return scissorEnabled_; }
    void setScissorEnabled(bool enabled) { scissorEnabled_ = enabled; }

    bool isOpenGLReady() const { return true; }
    void end() {}

private:
    void updateDesignResolution();

    std::string name_;
    Size frame_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
    float scaleX_ = 1, scaleY_ = 1;
    Rect viewport_;
    Rect scissor_;
    bool scissorEnabled_ = false;
};

}  // namespace eng
