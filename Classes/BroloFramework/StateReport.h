#pragma once
// What a screen shows of its state to an observer outside the game (the desktop runner's `state`,
// `expect` and `until`): named fields, each a short text. A screen with such state implements
// StateReport; the observer walks the running scene and asks every screen it meets.
#include <string>

namespace eng {
class Node;
}

class StateSink {
public:
    // Names are the observer's field names, kept stable: scripts compare them as they stand.
    virtual void field(const std::string& name, const std::string& value) = 0;

protected:
    ~StateSink() = default;
};

class StateReport {
public:
    // Writes only the fields this screen has now; a field nobody writes reads as "-".
    virtual void reportState(StateSink& sink) const = 0;

protected:
    ~StateReport() = default;
};

namespace state {

// "%g": a position or a camera offset as scripts compare it.
std::string number(float value);
std::string flag(bool value);
// The node's class as the `scene` field names it, for a node that has no name of its own.
std::string className(const eng::Node* node);

}  // namespace state
