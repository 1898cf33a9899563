#pragma once
// The first-run opening: the cat's box on the story skeleton; a tap on the box opens it, the opening
// tutorial runs over the scene, then the player names the cat and the house opens in the living room.
// Nothing in the start-up opens it yet; it is the entry of a start-up that wants the opening.
#include "BroloFramework/LayerBase/View/StudioLayer.h"

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Scene;
class SkeletonAnimation;
class Touch;
}  // namespace eng

class BeginingScene : public StudioLayer {
public:
    static constexpr int kIntroTrack = 1202;
    static constexpr int kOpenTrack = 1201;
    static constexpr const char* kSkeletonFile = "animations/story/story_1.json";
    static constexpr const char* kAtlasFile = "animations/story/story_1.atlas";
    static constexpr const char* kBoxSlot = "box_4";

    static eng::Scene* createScene();
    static BeginingScene* create() { return eng::createWithInit<BeginingScene>(); }
    BeginingScene() = default;
    ~BeginingScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void initRoleSpine();
    void initListener();
    // Inside the box's slot.
    bool hitTest(const eng::Vec2& point) const;
    void touchEnded(eng::Touch* touch, eng::Event* event);
    void onAnimationEnd(int trackIndex, int loopCount);
    void onGuideEnd();

    eng::SkeletonAnimation* getSkeleton() const { return skeleton_; }

private:
    void openBox();
    void startOpeningGuidance();
    void askForName();
    void openHouse();

    eng::SkeletonAnimation* skeleton_ = nullptr;
    eng::EventListenerTouchOneByOne* listener_ = nullptr;
    // Set while the controller's end callback is bound to this scene.
    bool ownsEndCallback_ = false;
};
