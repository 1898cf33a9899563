#pragma once
// What a test asks of a running screen from outside: the first node of a class below a node, and a
// field the screen reports, read as the runner reads it.
#include <map>
#include <string>
#include <vector>

#include "BroloFramework/StateReport.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/Node.h"

namespace testsupport {

// The first node of that class at or below root, depth first; null when none.
template <class T>
T* findOnStage(eng::Node* root) {
    if (!root) return nullptr;
    if (auto* found = dynamic_cast<T*>(root)) return found;
    for (eng::Node* child : root->getChildren())
        if (T* found = findOnStage<T>(child)) return found;
    return nullptr;
}

// Every node of that class at or below root, depth first.
template <class T>
std::vector<T*> allOnStage(eng::Node* root) {
    std::vector<T*> found;
    if (!root) return found;
    if (auto* node = dynamic_cast<T*>(root)) found.push_back(node);
    for (eng::Node* child : root->getChildren())
        for (T* below : allOnStage<T>(child)) found.push_back(below);
    return found;
}

// Whether a touch on the node would reach a touch listener of its own now (one registered, enabled
// and running), as a finger finds it.
inline bool takesTouches(const eng::Node* node) {
    return eng::Director::getInstance()->getEventDispatcher()->hasTouchListener(node);
}

// The screen's field as it reports it now; "-" when it reports none of that name.
inline std::string reportedState(const StateReport& screen, const std::string& name) {
    struct Fields : StateSink {
        std::map<std::string, std::string> values;
        void field(const std::string& key, const std::string& value) override { values[key] = value; }
    } fields;
    screen.reportState(fields);
    const auto it = fields.values.find(name);
    return it == fields.values.end() ? "-" : it->second;
}

// A whole-number field; -1 when the screen reports none of that name.
inline int reportedInt(const StateReport& screen, const std::string& name) {
    const std::string value = reportedState(screen, name);
    return value == "-" ? -1 : std::stoi(value);
}

}  // namespace testsupport
