/*
 * Maps a design area onto a device frame. Setting the frame size, or a design size that passes its
 * check, ends in one recalculation of scales and viewport, and the visible area and point
 * conversion are derived from those. A new view copies the shared default frame size, so changing
 * that default later does not touch existing views.
 */
#include "eng/GLView.h"

#include <algorithm>
#include <cmath>

#include "eng/Log.h"

namespace eng {
namespace {
Size g_defaultFrame(1080, 1920);
GLContextAttrs g_attrs;
}  // namespace

GLView* GLView::create(const std::string& viewName) {
    auto* view = new GLView();
    view->name_ = viewName;
    view->setFrameSize(g_defaultFrame.width, g_defaultFrame.height);
    view->autorelease();
    return view;
}

void GLView::setDefaultFrameSize(const Size& size) { g_defaultFrame = size; }
Size GLView::getDefaultFrameSize() { return g_defaultFrame; }
void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_attrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return g_attrs; }

void GLView::setFrameSize(float width, float height) {
    frame_ = Size(width, height);
    // The first frame size doubles as the design size, which gives a 1:1 mapping until a design
    // size or another frame size is set.
    if (design_ == Size::ZERO) design_ = frame_;
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        log("setDesignResolutionSize: bad size %.2f x %.2f", width, height);
        return;
    }
    design_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // Keeps the divisions below away from zero; the previous scales and viewport stay in force.
    if (design_.width <= 0 || design_.height <= 0 || frame_.width <= 0 || frame_.height <= 0) return;
    // A 640 x 960 design on a 1080 x 1920 frame gives ratios 1.6875 and 2. NO_BORDER takes 2, so
    // the viewport is 1280 wide and starts at x = -100; SHOW_ALL takes 1.6875, so it is 1620 high
    // and starts at y = 150.
    scaleX_ = frame_.width / design_.width;
    scaleY_ = frame_.height / design_.height;
    switch (policy_) {
        case ResolutionPolicy::NO_BORDER:
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::SHOW_ALL:
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            scaleX_ = scaleY_;
            // The requested width is replaced by the one that fills the frame (1080 / 2 = 540). A
            // later frame change still works, since this policy scales by the height alone.
            design_.width = std::ceil(frame_.width / scaleX_);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            scaleY_ = scaleX_;
            design_.height = std::ceil(frame_.height / scaleY_);
            break;
        case ResolutionPolicy::EXACT_FIT:
        case ResolutionPolicy::UNKNOWN:
            break;
    }
    const float vw = design_.width * scaleX_, vh = design_.height * scaleY_;
    viewport_ = Rect((frame_.width - vw) / 2, (frame_.height - vh) / 2, vw, vh);
}

Size GLView::getVisibleSize() const {
    if (policy_ != ResolutionPolicy::NO_BORDER) return design_;
    return Size(frame_.width / scaleX_, frame_.height / scaleY_);
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ != ResolutionPolicy::NO_BORDER) return Vec2::ZERO;
    Size visible = getVisibleSize();
    // In the NO_BORDER example 540 of 640 units are visible, so the origin is (50, 0).
    return Vec2((design_.width - visible.width) / 2, (design_.height - visible.height) / 2);
}

Vec2 GLView::convertFramePoint(float x, float y) const {
    // Flips y, because design units grow upwards: in the same example frame point (0, 0) becomes
    // (50, 960), the top left of the visible area.
    return Vec2((x - viewport_.origin.x) / scaleX_, (frame_.height - y - viewport_.origin.y) / scaleY_);
}

void GLView::setScissorInPoints(float x, float y, float w, float h) { scissor_ = Rect(x, y, w, h); }

}  // namespace eng
