#pragma once
// The longest single frame of a run (--longest-frame) and the longest once the house is shown, with the
// script line that ran each.
#include <iosfwd>
#include <string>

namespace host {

void reportLongestFrame(bool on);
void noteScriptLine(const std::string& line);
// One director tick, timed when the report is on.
void timedTick(float dt);
void printLongestFrame(std::ostream& out);

}  // namespace host
