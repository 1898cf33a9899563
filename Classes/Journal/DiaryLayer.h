#pragma once
// The diary as a book of its own: every page in turn, the day on which a locked page opens, and
// save and share buttons shown for a revealed one (they do nothing here). It consumes the back key.
#include <vector>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/StateReport.h"

class DiaryInfo;

namespace eng::ui {
class Button;
class Layout;
class PageView;
class Text;
}  // namespace eng::ui

class DiaryLayer : public PopupLayer, public StateReport {
public:
    // A journal screen on stage: "journal" names it.
    void reportState(StateSink& sink) const override { sink.field("journal", "DiaryLayer"); }

    // Added to the running scene above everything; null when it cannot be built or nothing runs.
    static DiaryLayer* show();
    static DiaryLayer* create();
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onBackKeyDown() override { return true; }
    void onButtonClick(eng::Ref* sender, TouchType type) override;

    // Removal at once, then the close sound; no "out" and no leaving ad.
    void close();
    void updateLockStatus();

private:
    void createPageView();
    void doLayout();
    eng::ui::Layout* createPage(int number);
    void onPageViewTurned();

    eng::Node* container_ = nullptr;
    eng::ui::PageView* pageView_ = nullptr;
    eng::ui::Button* previous_ = nullptr;
    eng::ui::Button* next_ = nullptr;
    eng::ui::Button* save_ = nullptr;
    eng::ui::Button* share_ = nullptr;
    eng::Node* hint_ = nullptr;
    eng::ui::Text* hintDay_ = nullptr;
    int pageNumber_ = 1;
    std::vector<DiaryInfo*> diaryList_;
};
