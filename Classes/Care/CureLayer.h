#pragma once
// Curing the cat's current sickness: the sickness's steps one after another (a tool dragged onto
// the cat, ointment rubbed over three spots, a tool that starts a short animation, five taps on the
// cat) fill a radial progress; when it is full the sickness is cleared and the popup leaves.
// On the popup base: its answer is the cure's completion, and "complete" is its way out.
#include <string>
#include <vector>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/StateReport.h"
#include "eng/Ref.h"

class DragSprite;
class Role;
class SicknessInfo;

namespace eng {
class EventListenerTouchOneByOne;
class ProgressTimer;
class Touch;
class Event;
}  // namespace eng

class CureLayer : public PopupLayer, public StateReport {
public:
    static constexpr int kTapsPerStep = 5;
    static constexpr int kCuredMood = 40;

    // Nothing opens while the cat is well.
    static void show(Role* role);
    static CureLayer* create();
    ~CureLayer() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;

    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
    virtual void touchMoved(eng::Touch* touch, eng::Event* event) {}
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);
    virtual Role* getTargetRole() const { return role_.get(); }
    virtual void setTargetRole(Role* role) { role_ = role; }

    // The step from 1 and the ring's fill in hundredths.
    void reportState(StateSink& sink) const override;

    eng::ProgressTimer* getProgressNode() const { return progressNode_; }

private:
    void initListener();
    void initProgress();
    void updateUI();
    void updateProgress();
    void complete();
    std::string getCurrentStepTextureFile() const;
    eng::Node* showTipArrow(const eng::Vec2& position);
    void onItemTouchBegin(DragSprite* tool);
    void onItemMove(DragSprite* tool);
    void onItemResponsed(DragSprite* tool);
    void onItemTouchEnd(DragSprite* tool);
    void advance();
    int stepCount() const;
    std::string stepType(int step) const;
    // The screen point at the middle of the cat's slot; false when the cat has no such slot.
    bool slotPoint(const std::string& slot, eng::Vec2* point) const;
    bool slotBox(const std::string& slot, eng::Rect* box) const;
    void setSlotAlpha(const std::string& slot, float alpha) const;
    void removeChildNamed(const std::string& name);

    eng::ProgressTimer* progressNode_ = nullptr;  // owned by the layout tree
    eng::Node* icon_ = nullptr;                    // the tool holder, owned by the layout tree
    int step_ = 1;
    SicknessInfo* sickness_ = nullptr;  // owned by the sickness manager
    // Held: the popup may outlive the room that showed the cat.
    eng::RefPtr<Role> role_;
    eng::Node* tapHint_ = nullptr;  // a child while shown
    std::vector<std::string> smeared_;
    // Where the finger last put the ointment: its response must not pull it off the spots.
    eng::Vec2 rubbedAt_;
    bool hasRubbed_ = false;
    eng::EventListenerTouchOneByOne* listener_ = nullptr;  // retained while set
    int taps_ = 0;
    float progress_ = 0;
};
