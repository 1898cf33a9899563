#pragma once
// The collection book: four tabs (cat looks, clothes, furniture, diary) paged through with owned
// counts; six icons a page, or one scratchable diary page a page with saving and sharing once it
// has been viewed. Only the pages next to the one shown hold content.
#include <functional>
#include <string>
#include <vector>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/StateReport.h"
#include "Journal/CollectionInfo.h"
#include "Journal/DiaryDelegate.h"

namespace eng {
class Layer;
namespace ui {
class Button;
class Layout;
class PageView;
class Text;
}  // namespace ui
}  // namespace eng

class CollectionPage : public PopupLayer, public DiaryDelegate, public StateReport {
public:
    // A journal screen on stage: "journal" names it.
    void reportState(StateSink& sink) const override { sink.field("journal", "CollectionPage"); }

    using CloseCallback = std::function<void()>;

    static constexpr const char* kNodeName = "CollectionPageCommonName";
    static constexpr int kItemsPerPage = 6;

    // Added to the running scene at the z-order; null when it cannot be built or nothing runs.
    static CollectionPage* showCollectionPage(CollectionType kind, int zOrder, const CloseCallback& onClosed);
    static CollectionPage* create(CollectionType kind, const CloseCallback& onClosed);
    virtual bool init(CollectionType kind, const CloseCallback& onClosed);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    void onCheckBoxClick(eng::Ref* sender, CheckBoxType type) override;
    void onDiaryStatusChanged() override;

    void changeCollectionType(CollectionType kind);
    void closeCollectionPage();

    int getPageCount() const { return pageCount_; }

private:
    void doLayout();
    eng::ui::Layout* createPage();
    void fillPage(int index, eng::ui::Layout* page);
    void initPageItem(int index, eng::ui::Layout* page);
    void initPageItemDiary(int index, eng::ui::Layout* page);
    void updateUI();
    void updatePageNumber();
    void updateDiaryTypeUI();
    void onPageViewTurned();
    void saveShownPage();
    void shareBook();
    bool isDiaryTab() const { return collectionType_ == kCollectionDiary; }

    eng::ui::PageView* pageView_ = nullptr;
    eng::ui::Button* previous_ = nullptr;
    eng::ui::Button* next_ = nullptr;
    eng::ui::Button* save_ = nullptr;
    eng::ui::Button* share_ = nullptr;
    eng::ui::Text* ownedCounter_ = nullptr;
    eng::ui::Text* pageCounter_ = nullptr;
    eng::Node* hint_ = nullptr;
    eng::ui::Text* hintDay_ = nullptr;
    eng::Node* diaryTab_ = nullptr;

    CollectionType collectionType_ = kCollectionCat;
    std::string currentTabName_;
    // Copies, so a list dropped from the data's cache cannot leave the book pointing at freed entries.
    std::vector<CollectionInfo> collectionItems_;
    int pageCount_ = 0;
    int pageNumber_ = 1;
    int itemsPerPage_ = kItemsPerPage;
    CloseCallback closeCallback_;
};
