#pragma once
// The room behind the cat: one bone armature per room with the player's decorations on its bones,
// the bone hit tests of the house and the decoration scene, and the furniture that reacts to a tap.
#include <string>

#include "BroloFramework/ScreenGlobals.h"
#include "eng/Layer.h"

namespace eng {
class Armature;
class Event;
class Touch;
}  // namespace eng

class DecorateLayer : public eng::Layer {
public:
    static constexpr float kLivingRoomX = 768;

    static DecorateLayer* create() { return eng::createWithInit<DecorateLayer>(); }
    ~DecorateLayer() override;
    bool init() override { return eng::Layer::init(); }
    void onEnter() override { eng::Layer::onEnter(); }
    void onExit() override { eng::Layer::onExit(); }

    void setDecorateType(broloFramework::SceneType room);
    void updateDecoStatus();
    void changeDecorateComponent(const std::string& type, int id);
    void setBoneVisiable(const std::string& name, bool visible);
    bool hitTest(const std::string& name, eng::Touch* touch);
    void dealClickEvent(eng::Touch* touch, eng::Event* event);

    static bool isRefrigeratorSwitched() { return refrigeratorSwitched; }
    static bool isTelevisionSwitched() { return televisionSwitched; }
    // Both flags back to false (a fresh process in tests).
    static void resetSwitches() { refrigeratorSwitched = televisionSwitched = false; }

    static std::string armatureFile(const std::string& room);

private:
    bool hitTestPoint(const std::string& name, const eng::Vec2& screenPoint);

    eng::Armature* roomArmature = nullptr;
    std::string roomName;

    // Shared by every room background of the process: which image the next tap shows.
    static bool refrigeratorSwitched;
    static bool televisionSwitched;
};
