#pragma once
// Injected input for tests and the desktop runner, in design units (the default camera's space).
#include "eng/Event.h"
#include "eng/Types.h"

namespace eng {
namespace input {

void touchBegin(int id, float x, float y);
void touchMove(int id, float x, float y);
void touchEnd(int id, float x, float y);
void touchCancel(int id, float x, float y);
// Began and ended at one point, within one frame.
void tap(const Vec2& point, int id = 0);
// Began at `from`, `steps` moves along the line to `to` (a tick after each when asked), ended at `to`.
void drag(const Vec2& from, const Vec2& to, int steps = 10, bool tickBetween = true, int id = 0);
void keyPress(EventKeyboard::KeyCode code);
void keyRelease(EventKeyboard::KeyCode code);
// Press and release of the Android back key.
void backKey();

}  // namespace input
}  // namespace eng
