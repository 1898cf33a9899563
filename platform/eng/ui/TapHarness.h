#pragma once
// Touches aimed at named nodes, for tests and the desktop runner. They go through the real
// dispatcher, so every hit rule (visibility, enabled state, clipping, swallowing) applies.
#include <string>

#include "eng/Node.h"

namespace eng::test {

// The centre of the node's box in world space.
Vec2 worldCentre(const Node* node);
// Where that centre shows on screen, through the camera that draws the node.
Vec2 screenCentre(const Node* node);
// The first node of that name in the running scene (depth-first), or null.
Node* findInRunningScene(const std::string& name);
// Began and ended at the node's centre. False (and logged) when no node has the name.
bool tapNode(const std::string& name, int touchId = 0);
bool tapNode(const Node* node, int touchId = 0);
// Began at the node's centre, moved by `by` in `steps` moves (a tick before each), ended there.
bool dragNode(const std::string& name, const Vec2& by, int steps = 10, int touchId = 0);

}  // namespace eng::test
