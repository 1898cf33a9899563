#pragma once
// The longest single frame of a run (--longest-frame) and the longest once the house is shown, with the
// script line that ran each.
#include <functional>
#include <iosfwd>
#include <string>

namespace host {

void reportLongestFrame(bool on);
void noteScriptLine(const std::string& line);
// One director tick, timed when the report is on, with the game work run since the last tick.
void timedTick(float dt);
// Game work the runner runs between ticks (a touch, the back key, typing, the return to the foreground):
// a phone runs it inside its next frame, so its time counts toward that frame.
void timedGameWork(const std::function<void()>& work);
void printLongestFrame(std::ostream& out);

}  // namespace host
