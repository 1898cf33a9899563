#pragma once
// One level of one achievement kind in the achievement list: its artwork, title and state; a tap
// collects a reached level's reward or opens the level's details.
#include "eng/ui/Layout.h"

class AchievementInfo;

namespace eng::ui {
class Timeline;
}

class AchievementItem : public eng::ui::Layout {
public:
    using TouchType = eng::ui::Widget::TouchEventType;

    static AchievementItem* create(AchievementInfo* info);
    virtual bool init(AchievementInfo* info);

    void onEnter() override;
    void updateUI();
    void onButtonClick(eng::Ref* sender, TouchType type);

    // The four pictures of a row, from its level and kind digit.
    static void setArtwork(eng::Node* root, int achievementId);

    AchievementInfo* getInfo() const { return info_; }
    eng::ui::Timeline* getTimeline() const { return timeline_; }

private:
    void collect();

    eng::Node* root_ = nullptr;
    eng::ui::Timeline* timeline_ = nullptr;
    AchievementInfo* info_ = nullptr;
};
