#pragma once
// One dropping on the bathroom floor: tapped once, it goes away (a golden one pays a coin) and the
// cat's dropping count falls by one.
#include "eng/Node.h"

namespace eng {
class Camera;
class Event;
class EventListenerTouchOneByOne;
class Touch;
namespace ui {
class Timeline;
}
}  // namespace eng

class ShitNode : public eng::Node {
public:
    static constexpr const char* kLayout = "shit.csb";
    static constexpr const char* kCoinLayout = "coin_motion.csb";
    // A touch that moved this far or more is no tap.
    static constexpr float kTapBelow = 10;

    // Null (logged) when the layout cannot be loaded.
    static ShitNode* create(bool golden);
    ~ShitNode() override;
    bool init(bool golden);

    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
    virtual void touchMoved(eng::Touch* touch, eng::Event* event);
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);
    void onEnter() override { eng::Node::onEnter(); }
    void onExit() override { eng::Node::onExit(); }

    // Whether a screen point falls on the dropping's content as seen through the camera; the
    // point inside the dropping goes to `point` when given.
    bool hitTest(const eng::Vec2& screenPoint, const eng::Camera* camera, eng::Vec3* point = nullptr) const;


private:
    void initBaseNode();
    void initListener();
    bool isInTouchArea(eng::Touch* touch) const;
    void dismissShit();
    // False, with nothing shown, when the coin cannot be stored.
    bool showCoinGetAnimation();

    eng::Node* root = nullptr;
    eng::ui::Timeline* timeline = nullptr;
    eng::EventListenerTouchOneByOne* listener = nullptr;
    bool isGolden = false;
};
