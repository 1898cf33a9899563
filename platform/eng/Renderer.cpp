#include "eng/Renderer.h"

#include "eng/Node.h"

namespace eng {

void Renderer::addDraw(const Node* node) { frame_.push_back({node, node->getName()}); }

}  // namespace eng
