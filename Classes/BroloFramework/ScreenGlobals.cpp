/*
 * Works out the scale, visible size and offset that fit a fixed design area into a device frame.
 * RESOLUTION_TYPE must hold its final value before computeScreenGlobals runs, since BFSize reads
 * it for the doubling and the last step reads it for the halving.
 */
#include "BroloFramework/ScreenGlobals.h"

#include <cmath>

#include "eng/Log.h"

namespace broloFramework {

eng::Size DESIGN_SIZE = eng::Size(0, 0);
eng::Size SCREEN_SIZE = eng::Size(0, 0);
eng::Size DESIGN_OFFSET = eng::Size(0, 0);
float DESIGN_SCALE = 0;
float BAC_SCALE = 0;
bool IPHONE_X = false;
int RESOLUTION_TYPE = 0;

namespace {
constexpr float kIphoneXSide = 2436.0f;
}  // namespace

eng::Size computeScreenGlobals(const eng::Size& deviceFrame, const eng::Size& designSize) {
    eng::Size frame = deviceFrame;
    // The negated comparisons also catch a NaN side, which a test for zero or less would let
    // through.
    if (!(frame.width > 0 && frame.height > 0) || !(designSize.width > 0 && designSize.height > 0)) {
        // Without a frame the design size itself is the screen, so layouts stay finite.
        eng::log("ScreenGlobals: frame %.0f x %.0f or design %.0f x %.0f is empty, using the design size",
                 frame.width, frame.height, designSize.width, designSize.height);
        frame = BFSize(designSize);
    }
    if (frame.width == kIphoneXSide || frame.height == kIphoneXSide) IPHONE_X = true;
    DESIGN_SIZE = designSize;
    const eng::Size design = BFSize(DESIGN_SIZE);
    // A 1136 x 640 frame with a 960 x 640 design gives ratios 1.183 and 1, so DESIGN_SCALE is 1,
    // SCREEN_SIZE 1136 x 640 and DESIGN_OFFSET 88 x 0.
    const float rx = frame.width / design.width;
    const float ry = frame.height / design.height;
    DESIGN_SCALE = rx > ry ? ry : rx;
    BAC_SCALE = rx > ry ? rx : ry;
    SCREEN_SIZE = eng::Size(frame.width / DESIGN_SCALE, frame.height / DESIGN_SCALE);
    const eng::Size designResolution = SCREEN_SIZE;
    DESIGN_OFFSET = eng::Size(std::fabs(SCREEN_SIZE.width - design.width) * 0.5f,
                              std::fabs(SCREEN_SIZE.height - design.height) * 0.5f);
    if (RESOLUTION_TYPE == 1) SCREEN_SIZE = SCREEN_SIZE / 2.0f;
    return designResolution;
}

eng::Size BFSize(const eng::Size& size) { return RESOLUTION_TYPE == 1 ? size * 2.0f : size; }

eng::Vec2 BFVec2(const eng::Vec2& point) { return RESOLUTION_TYPE == 1 ? point * 2.0f : point; }

}  // namespace broloFramework
