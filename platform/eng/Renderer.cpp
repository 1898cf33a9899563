#include "eng/Renderer.h"

#include "eng/Node.h"

namespace eng {

void Renderer::addDraw(const Node* node) {
    Command command;
    command.node = node;
    command.name = node->getName();
    frame_.push_back(std::move(command));
}

}  // namespace eng
