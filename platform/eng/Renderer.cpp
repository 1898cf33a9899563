/*
 * Keeps a frame's records as light entries, each holding either the index of a full command or
 * just a node whose name is read later. lastFrame() expands the entries into commands in draw
 * order and caches them until another record is added or a frame begins. A dying node has its
 * plain entry turned into a full command, so the later read never touches it.
 */
#include "eng/Renderer.h"

#include "eng/Node.h"

namespace eng {

Renderer::~Renderer() {
    if (active_ == this) active_ = nullptr;
}

// The frame is matched on its low bits only; the record's node confirms the match.
void Renderer::nodeGone(const Node* node, uint32_t frame, uint32_t index) {
    Renderer* r = active_;
    if (!r || static_cast<uint32_t>(r->frameId_) != frame || index >= r->entries_.size()) return;
    Entry& entry = r->entries_[index];
    if (entry.node != node || entry.full >= 0) return;
    Command command;
    command.node = node;
    command.name = node->getName();
    // Taken before the push, so it is the index the new command gets.
    entry.full = static_cast<int>(r->full_.size());
    r->full_.push_back(std::move(command));
}

void Renderer::addCommand(Command command) {
    entries_.push_back({command.node, static_cast<int>(full_.size())});
    full_.push_back(std::move(command));
    builtValid_ = false;
}

const std::vector<Renderer::Command>& Renderer::lastFrame() const {
    if (builtValid_) return built_;
    built_.clear();
    built_.reserve(entries_.size());
    for (const Entry& e : entries_) {
        if (e.full >= 0) {
            built_.push_back(full_[static_cast<size_t>(e.full)]);
            continue;
        }
        Command command;
        command.node = e.node;
        command.name = e.node->getName();
        built_.push_back(std::move(command));
    }
    builtValid_ = true;
    return built_;
}

void Renderer::addCustomCommand(const Node* node, const std::string& name, const std::function<void()>& run) {
    Command command;
    command.node = node;
    command.name = name;
    command.kind = "custom";
    // Recorded before run is called, so commands that run adds come after this one.
    addCommand(std::move(command));
    if (run) run();
}

}  // namespace eng
