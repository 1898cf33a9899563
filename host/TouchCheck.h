#pragma once
// A touch as a finger gives it: only on the screen, and only where nothing covers what it aims at.
#include <iosfwd>
#include <string>

#include "eng/Node.h"
#include "eng/Ref.h"

namespace host {

// Where a finger goes down: a screen point, and the node it aims at (null for a bare X Y).
struct Place {
    eng::Vec2 point;
    eng::RefPtr<eng::Node> node;
};

// Within the frame, in the default camera's space where touches arrive.
bool onScreen(const eng::Vec2& point);

// Puts the finger down at the place and prints which listeners took the touch. Returns the path of the
// node that swallowed it when no listener of the aimed node, of a node inside it or of a node it lies in
// got it; empty otherwise (also when nothing took it, which a player may well do).
std::string putFingerDown(const Place& place, std::ostream& out);

// The names from the scene down, leaving out unnamed nodes ("main_root/btn_courtyard"); the class
// name for an unnamed node itself.
std::string namesPath(const eng::Node* node);

}  // namespace host
