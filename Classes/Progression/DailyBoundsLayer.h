#pragma once
// The seven-day sign-in: one claim a UTC day on the tile of the next day, days 1 to 6 through the
// shared reward popup and day 7 through its seven-day sibling, either doubled by a video.
#include <cstdint>
#include <string>
#include <vector>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "Progression/DailyBoundsInfo.h"

namespace eng {
class EventListenerTouchOneByOne;
}

// The second argument of showInNode.
enum DailyShowType {
    kDailyShowWhenDue = 0,  // the opening at start: only when a claim is due
    kDailyShowAlways = 1,   // the side button
};

class DailyBoundsLayer : public PopupLayer {
public:
    static constexpr int kDaysInCycle = 7;

    // The popup on show, null when none.
    static DailyBoundsLayer* m_pDBLayer;

    DailyBoundsLayer();

    // Null, and nothing shown, when the type is kDailyShowWhenDue and no claim is due; the popup
    // already shown when there is one.
    static DailyBoundsLayer* showInNode(eng::Node* parent, int type, eng::Node* unused);
    static DailyBoundsLayer* create(eng::Node* unused);
    virtual bool init(eng::Node* unused);

    static bool arriveRewardTime();
    // Whole seconds since 1970 over 86400: a new day begins at 00:00 UTC.
    static int64_t daySince1970();
    static int getSavedDaily();
    static void updateDaily(int day);
    static void updateLastestGetDay();

    // The row of a day (1 to 7); an all-zero row when the table lacks it.
    DailyBoundsInfo rowOfDay(int day) const;
    const std::vector<DailyBoundsInfo>& rows() const { return rows_; }

    void showDailyBounds();
    void showLastDayReward();
    // Credits a claim; safe to call once the popup has gone, which is then left alone.
    static void showReward(const DailyBoundsInfo& row, int day, bool doubled);
    void closeDailyBounds(float);

    void onEnter() override;
    void onExit() override;
    bool onBackKeyDown() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    void onCheckBoxClick(eng::Ref* sender, CheckBoxType type) override;

    ~DailyBoundsLayer() override;

private:
    // Neither claiming nor closing: the tiles, the close button and the back key act.
    bool isWaiting() const { return !claiming_ && !isClosing(); }
    void fillTile(int day, int saved, bool due);
    void openDayReward(eng::ui::CheckBox* tile, int day);
    void finishClaim(int day, bool doubled, bool firstClaim);

    std::vector<DailyBoundsInfo> rows_;
    bool claiming_ = false;
    eng::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
