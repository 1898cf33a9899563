/*
 * Turns plain calls into the touch and key events of the engine by handing them straight to the
 * Director's dispatcher. Gestures are built from the single-event functions, so a tap or drag
 * arrives as the same began, moved and ended sequence.
 */
#include "eng/TouchInput.h"

#include <algorithm>

#include "eng/Director.h"
#include "eng/EventDispatcher.h"

namespace eng {
namespace input {
namespace {
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
}  // namespace

void touchBegin(int id, float x, float y) { dispatcher()->dispatchTouchBegan(id, Vec2(x, y)); }
void touchMove(int id, float x, float y) { dispatcher()->dispatchTouchMoved(id, Vec2(x, y)); }
void touchEnd(int id, float x, float y) { dispatcher()->dispatchTouchEnded(id, Vec2(x, y)); }
void touchCancel(int id, float x, float y) { dispatcher()->dispatchTouchCancelled(id, Vec2(x, y)); }

void tap(const Vec2& point, int id) {
    touchBegin(id, point.x, point.y);
    touchEnd(id, point.x, point.y);
}

void drag(const Vec2& from, const Vec2& to, int steps, bool tickBetween, int id) {
    // Zero or negative counts become one, which also keeps the division below from dividing by
    // zero.
    steps = std::max(1, steps);
    touchBegin(id, from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        // The tick runs before its move, so none separates the last move from the end.
        if (tickBetween) Director::getInstance()->tick();
        // With 4 steps, f is 0.25, 0.5, 0.75 and 1.
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        const Vec2 p = from + (to - from) * f;
        touchMove(id, p.x, p.y);
    }
    touchEnd(id, to.x, to.y);
}

void keyPress(EventKeyboard::KeyCode code) { dispatcher()->dispatchKeyboard(code, true); }
void keyRelease(EventKeyboard::KeyCode code) { dispatcher()->dispatchKeyboard(code, false); }

void backKey() {
    keyPress(EventKeyboard::KeyCode::KEY_BACK);
    keyRelease(EventKeyboard::KeyCode::KEY_BACK);
}

}  // namespace input
}  // namespace eng
