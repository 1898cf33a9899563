#pragma once
// Named components attached to a node. The layout loader attaches inert audio components
// ("<widget>_Audio"); nothing here plays sound.
#include <string>

#include "eng/Ref.h"

namespace eng {

class Node;

class Component : public Ref {
public:
    static Component* create(const std::string& name);
    bool init(const std::string& name) { name_ = name; return true; }
    const std::string& getName() const { return name_; }
    Node* getOwner() const { return owner_; }
    void setOwner(Node* owner) { owner_ = owner; }

private:
    std::string name_;
    Node* owner_ = nullptr;
};

// Keeps the sound file a layout names for a widget; playing it is left to the game.
class ComAudio : public Component {
public:
    static ComAudio* create(const std::string& name, const std::string& file = "");
    bool init(const std::string& name, const std::string& file) {
        file_ = file;
        return Component::init(name);
    }
    const std::string& getFile() const { return file_; }

private:
    std::string file_;
};

inline Component* Component::create(const std::string& name) { return createWithInit<Component>(name); }
inline ComAudio* ComAudio::create(const std::string& name, const std::string& file) {
    return createWithInit<ComAudio>(name, file);
}

}  // namespace eng
