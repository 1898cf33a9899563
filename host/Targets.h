#pragma once
// Finding what a script names: a node by name or by a "/"-path of names ("mood/light"), or a skeleton
// slot ("body_1"), and the screen point a finger would touch, seen through the camera that draws it.
#include <string>
#include <vector>

#include "eng/Node.h"

namespace host {

struct Target {
    std::string path;
    eng::Vec2 screenPoint;
    eng::Node* node;  // the node, or the skeleton of a slot
};

// Nodes of the running scene matching the path, topmost first; shownOnly drops hidden ones.
std::vector<eng::Node*> findNodes(const std::string& path, bool shownOnly);
// What a touch can aim at, topmost first: shown nodes, else shown skeleton slots of that name.
std::vector<Target> findTargets(const std::string& path);

// The screen rectangle a node covers, seen through the camera that draws it.
eng::Rect screenRectOf(const eng::Node* node);

std::string className(const eng::Node* node);
// The names from the scene down, the class name where a node has none.
std::string pathOf(const eng::Node* node);

}  // namespace host
