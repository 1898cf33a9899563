#pragma once
// The yard outside the house: a world wider than the screen with the yard armature, the plants, four
// friend cats and the player's cat, which walks where the player taps while the yard camera rides on it.
// Over it lie the house's need bars, the side menu, the coin display and the harvest bubble.
#include <string>
#include <vector>

#include "BroloFramework/LayerBase/View/StudioLayer.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Common/NeedBars.h"
#include "BroloFramework/StateReport.h"
#include "Role/RoleAttributeManager.h"

class CatGameUILayer;
class CatNode;
class PlantNode;
class VirtualCurrencyLayer;
namespace eng {
class Armature;
class Camera;
class Event;
class EventListenerTouchOneByOne;
class Scene;
class SkeletonAnimation;
class Touch;
namespace ui {
class Timeline;
}
}  // namespace eng

class CourtyardScene : public StudioLayer, public RoleAttributeChangeDelegate, public StateReport {
public:
    static constexpr const char* kLayoutFile = "main.csb";
    static constexpr const char* kDialogueTable = "configs/gardenDialog.csv";
    static constexpr unsigned short kWorldMask = 8;
    static constexpr float kMinX = 484;
    static constexpr float kMaxX = 2304;
    static constexpr float kMaxY = 2100;
    static constexpr float kTalkDistance = 50;
    static constexpr float kRetargetAfter = 15;
    static constexpr float kBubbleSeconds = 10;
    static constexpr int kGuidanceExp = 100;
    static constexpr int kFriendCount = 4;

    static eng::Scene* createScene(broloFramework::SceneType room);
    static CourtyardScene* create(broloFramework::SceneType room);
    virtual bool init(broloFramework::SceneType room);
    ~CourtyardScene() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onBackKeyDown() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;

    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
    virtual void touchMoved(eng::Touch* touch, eng::Event* event);
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);
    void onRoleAttributeChanged(AttributeType type) override;

    void initGameBackground();
    void createArrowNode();
    void createGoOutBtn();
    void initListener();
    void initRoleSpine();
    void createFlowerAndTree();
    void createFriends();
    void doWalkAnimation(const eng::Vec2& screenPoint);
    void updateAnimalStatus(float dt);
    void showRoleRequirement();
    void updateMainUI();
    void updateProgress(eng::Node* node, int value);
    void onGameGuidanceEnd();

    // The lines friend cats say, read once per process.
    static std::vector<std::string>& dialogueLines();

    // The yard cat where it stands, in yard coordinates, what it plays and whether its walk's marker shows.
    void reportState(StateSink& sink) const override;

    // For the runner and the tests.
    eng::Node* getRoleNode() const { return roleNode; }
    eng::SkeletonAnimation* getRoleSpine() const { return roleSpine; }
    eng::Camera* getCamera() const { return camera; }
    eng::Node* getArrowNode() const { return arrowNode; }
    broloFramework::SceneType getReturnSceneType() const { return returnSceneType; }
    // Turns the depth sort and the conversation check of each frame off (the benchmark's baseline).
    void setFrameWorkEnabled(bool enabled) { frameWorkEnabled = enabled; }

private:
    void onEntranceEnd();
    void onWalkEnd(bool right);
    void removeRequirementBubble();
    void leaveFor(broloFramework::SceneType room);

    CatGameUILayer* sideMenu = nullptr;
    VirtualCurrencyLayer* currencyLayer = nullptr;
    NeedBars needBars;
    eng::SkeletonAnimation* roleSpine = nullptr;
    eng::Node* roleNode = nullptr;
    eng::EventListenerTouchOneByOne* touchListener = nullptr;
    std::string roleAnimationName = "cat_idle_R";
    float touchMoveDistance = 0;
    std::vector<eng::Node*> depthSortedNodes;
    eng::Armature* yardArmature = nullptr;
    eng::Camera* camera = nullptr;
    std::vector<CatNode*> friendCats;
    broloFramework::SceneType returnSceneType = broloFramework::SceneType_LivingRoom;
    eng::Node* arrowNode = nullptr;
    eng::ui::Timeline* arrowTimeline = nullptr;
    bool isArrowShowing = false;
    std::vector<PlantNode*> plants;
    eng::Node* requirementBubble = nullptr;
    bool ownsGuidanceEnd = false;
    bool frameWorkEnabled = true;
};
