#pragma once
// Decorating one room: the room's background with a tab per decoration type; browsing previews each
// item on the room, an owned item is switched on, a new one bought, and switching off puts the room's
// default back. The wide living room can be dragged sideways with a glide.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "BroloFramework/LayerBase/View/StudioLayer.h"
#include "BroloFramework/ScreenGlobals.h"

class DecorateInfo;
class DecorateLayer;
class VirtualCurrencyLayer;
namespace eng {
class Armature;
class Event;
class EventListenerTouchOneByOne;
class Scene;
class Touch;
namespace ui {
class Timeline;
}
}  // namespace eng

class DecorateScene : public StudioLayer {
public:
    static constexpr const char* kLayoutFile = "scene_ui.csb";
    static constexpr float kMinContentX = -768;
    static constexpr int kDecorateTask = 90205;

    static eng::Scene* createScene(broloFramework::SceneType room);
    static DecorateScene* create(broloFramework::SceneType room);
    bool init(broloFramework::SceneType room);
    ~DecorateScene() override;

    void onEnter() override;
    void update(float dt) override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    void onCheckBoxClick(eng::Ref* sender, CheckBoxType type) override;
    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
    virtual void touchMoved(eng::Touch* touch, eng::Event* event);
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);

    void changePlace(broloFramework::SceneType room);
    void updateUILayer();
    void initListener();
    void initBedRoomExtraArmature();
    void changeDecorate(bool previous);
    void changeDecorate(DecorateInfo* info);
    DecorateInfo* getCurrentDisplayDecorateInfo();
    void updateIntroduceNode(DecorateInfo* info);
    void startInertiaScroll();
    void processInertiaScrolling(float dt);

    // Whether the browse panel has come in and not yet gone out.
    bool getIsPanelShown() const { return panelShown; }

private:
    void buy();
    void switchOn(DecorateInfo* info);
    void switchOff();
    void updateSwitchImage(DecorateInfo* info);
    void unselectTabs();
    float clampX(float x) const;

    VirtualCurrencyLayer* currencyLayer = nullptr;
    eng::EventListenerTouchOneByOne* touchListener = nullptr;
    DecorateLayer* roomBackground = nullptr;
    eng::Armature* bedroomFront = nullptr;
    eng::Node* tabBar = nullptr;
    eng::ui::Timeline* tabBarTimeline = nullptr;
    bool scrolling = false;
    eng::Vec2 savedPosition;
    broloFramework::SceneType room = broloFramework::SceneType_LivingRoom;
    std::map<std::string, std::vector<DecorateInfo*>> decorations;
    std::map<std::string, int> browsePositions;
    bool panelShown = false;
    std::string currentType;
    std::deque<eng::Vec2> dragSteps;
    std::deque<float> dragIntervals;
    int64_t lastStepTime = 0;
    bool inertia = false;
    eng::Vec2 glideVelocity;
    float glideDuration = 0;
    float glideElapsed = 0;
};
