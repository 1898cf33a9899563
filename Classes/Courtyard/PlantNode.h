#pragma once
// A harvestable plant or tree of the courtyard: its armature, a tap that harvests when the interval has
// passed (or shows the time left), and the stored time of its last harvest.
#include <string>

#include "eng/Node.h"
#include "eng/armature/Armature.h"

class CourtyardInfo;
namespace eng {
class Camera;
class Event;
class EventListenerTouchOneByOne;
class Touch;
namespace ui {
class Timeline;
}
}  // namespace eng

class PlantNode : public eng::Node {
public:
    static constexpr const char* kHarvestTimePrefix = "PLANT_NODE_PREFIX_";
    static constexpr int kFirstFruit = 20301;
    static constexpr int kLastFruit = 20309;
    static constexpr int kTreeTask = 90304;
    static constexpr int kPlantTask = 90305;
    static constexpr float kLockSeconds = 5;
    static constexpr float kTapMovedBelow = 10;

    static PlantNode* create(CourtyardInfo* info);
    bool init(CourtyardInfo* info);
    ~PlantNode() override;

    // True once more than the plant's interval has passed since its stored last harvest.
    static bool canGetReward(CourtyardInfo* info);
    // Seconds until the plant is ready, never more than its interval (a stored time ahead of the clock
    // counts as a harvest now); 0 when ready.
    static long long remainingSeconds(CourtyardInfo* info);
    // "tree" anywhere in the armature file, case-sensitive.
    static bool isTree(const CourtyardInfo* info);

    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
    virtual void touchMoved(eng::Touch* touch, eng::Event* event);
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);
    virtual eng::Camera* getCamera() const { return camera; }
    virtual void setCamera(eng::Camera* value) { camera = value; }

    bool hitTest(const eng::Vec2& screenPoint, const eng::Camera* through, eng::Vec3* point) const;
    void updateCountDownTime(float dt);
    void showCountDownAnimation();
    void hideCountDownAnimation(float dt);

    // For the runner and the tests.
    CourtyardInfo* getInfo() const { return info; }
    eng::ui::Timeline* getCountDownTimeline() const { return countDownTimeline; }

private:
    void initListener();
    void createCountDownNode();
    void onArmatureAnimationCallback(eng::Armature* armature, eng::MovementEventType type, const std::string& movement);
    void pay();

    eng::Node* countDownNode = nullptr;
    eng::ui::Timeline* countDownTimeline = nullptr;
    eng::Armature* armature = nullptr;
    CourtyardInfo* info = nullptr;
    eng::EventListenerTouchOneByOne* touchListener = nullptr;
    eng::Camera* camera = nullptr;
    int fruitId = 0;
};
