#pragma once
// The screen globals every screen lays out against, written once by the launch step, and the rooms.
#include "eng/Types.h"

namespace broloFramework {

extern eng::Size DESIGN_SIZE;
// The visible area in design units.
extern eng::Size SCREEN_SIZE;
// How far the design area sits from the screen's edge, per axis.
extern eng::Size DESIGN_OFFSET;
// Device pixels per design unit: the smaller frame-to-design ratio.
extern float DESIGN_SCALE;
// The larger ratio: the scale at which a background covers the screen.
extern float BAC_SCALE;
// A side of the device frame is exactly 2436 pixels.
extern bool IPHONE_X;
// 0 normal, 1 high-definition assets with the design size doubled.
extern int RESOLUTION_TYPE;

enum SceneType {
    SceneType_LivingRoom = 1,
    SceneType_BedRoom = 2,
    SceneType_DiningRoom = 3,
    SceneType_BathRoom = 4,
};

// Doubled when RESOLUTION_TYPE is 1.
eng::Size BFSize(const eng::Size& size);
eng::Vec2 BFVec2(const eng::Vec2& point);
inline eng::Vec2 BFVec2(float x, float y) { return BFVec2(eng::Vec2(x, y)); }

// Writes the globals for a device frame in pixels and the design size, with RESOLUTION_TYPE as it
// stands; returns the design resolution to give the GL view (SCREEN_SIZE before any halving).
eng::Size computeScreenGlobals(const eng::Size& frame, const eng::Size& designSize);

}  // namespace broloFramework
