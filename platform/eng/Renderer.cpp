#include "eng/Renderer.h"

#include "eng/Node.h"

namespace eng {

void Renderer::addDraw(const Node* node) {
    Command command;
    command.node = node;
    command.name = node->getName();
    frame_.push_back(std::move(command));
}

void Renderer::addCustomCommand(const Node* node, const std::string& name, const std::function<void()>& run) {
    Command command;
    command.node = node;
    command.name = name;
    command.kind = "custom";
    frame_.push_back(std::move(command));
    if (run) run();
}

}  // namespace eng
