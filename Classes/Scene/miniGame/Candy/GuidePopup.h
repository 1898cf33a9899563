#pragma once
// The how-to-play pages of the candy game, shown once per installation. The pages turn by themselves,
// each after its "standby" animation; the arrows and drags turn them too; "btn_close" closes the guide.
#include <array>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "eng/ui/PageView.h"

namespace eng::ui {
class Button;
class Timeline;
}  // namespace eng::ui

extern const char* const CSB_FILE_GUIDE;

class GuidePopup : public PopupLayer {
public:
    static constexpr const char* kShowGuideKey = "SHOW_GUIDE_KEY";
    static constexpr int kPageCount = 4;
    static constexpr int kZOrder = 999999;

    static void show();

    bool init() override;
    void layoutPage();
    void onPageViewTurned(eng::Ref* sender, eng::ui::PageView::EventType type);
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    void onButtonClick(eng::Ref* sender);
    void dismiss();

private:
    void playStandby(eng::ui::Timeline* timeline, bool turnAfter);

    eng::ui::PageView* pageView_ = nullptr;
    eng::ui::Button* rightButton_ = nullptr;
    eng::ui::Button* leftButton_ = nullptr;
    std::array<eng::ui::Timeline*, kPageCount> pageTimelines{};
};
