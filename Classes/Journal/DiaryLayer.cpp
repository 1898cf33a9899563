/*
 * Shows all diary pages in a page view, with arrows, a hint for locked pages and buttons for
 * viewed ones. init fetches the page list, builds every page up front and then refreshes the hint
 * and buttons. Later turns arrive through onPageViewTurned, which moves pageNumber_ and refreshes
 * again; a page scratched open does the same through its viewed callback. pageNumber_ counts from
 * 1, while the page view and diaryList_ count from 0.
 */
#include "Journal/DiaryLayer.h"

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "Journal/DiaryItem.h"
#include "Journal/DiaryManager.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "eng/ui/Button.h"
#include "eng/ui/Layout.h"
#include "eng/ui/PageView.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace {

const char* const kLayout = "diary.csb";
const char* const kAdPlacement = "main";
const char* const kPageSound = "sounds/ui/page_turning.mp3";
constexpr float kTurnThreshold = 0.25f;  // of the page's width: a quarter-page drag turns it
constexpr float kPulseScale = 1.3f;
constexpr float kPulseSeconds = 1.0f;

// One beat takes two seconds, one growing to 1.3 and one shrinking back to 1.0, and repeats for as
// long as the node keeps the action.
eng::Action* pulse() {
    return eng::RepeatForever::create(eng::Sequence::create(eng::ScaleTo::create(kPulseSeconds, kPulseScale),
                                                            eng::ScaleTo::create(kPulseSeconds, 1.0f)));
}

// Accepts null, so a layout without one of the optional nodes still works.
void setShown(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

DiaryLayer* DiaryLayer::show() {
    DiaryLayer* book = create();
    if (book && !book->showOnRunningScene()) {
        eng::log("DiaryLayer: no running scene to open the diary on");
        return nullptr;
    }
    return book;
}

DiaryLayer* DiaryLayer::create() { return eng::createWithInit<DiaryLayer>(); }

// Only the root and "container" are required; the other nodes may be absent and are checked where
// they are used. The list must be fetched before doLayout, which makes one page per entry, and the
// pages must exist before updateLockStatus looks at them.
bool DiaryLayer::init() {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    container_ = findViewByName<eng::Node*>(root_, "container");
    if (!container_) {
        eng::log("DiaryLayer: %s has no \"container\"", kLayout);
        return false;
    }
    previous_ = findViewByName<eng::ui::Button*>(root_, "btn_previous");
    next_ = findViewByName<eng::ui::Button*>(root_, "btn_next");
    save_ = findViewByName<eng::ui::Button*>(root_, "btn_save");
    share_ = findViewByName<eng::ui::Button*>(root_, "btn_share");
    hint_ = findViewByName<eng::Node*>(root_, "text_hint");
    hintDay_ = findViewByName<eng::ui::Text*>(hint_, "text_day");
    // The collection book's tabs and counters have no use here.
    for (const char* unused : {"btn_cat", "btn_clothes", "btn_furniture", "btn_diary", "txt_number", "txt_page"})
        setShown(findViewByName<eng::Node*>(root_, unused), false);
    // The pointers belong to DiaryManager; this layer never frees them.
    diaryList_ = DiaryManager::getInstance()->getAllDiaryInfo();
    doLayout();
    updateLockStatus();
    return true;
}

void DiaryLayer::createPageView() {
    if (pageView_) return;
    // Only the book's own view turns pages; the layout's view is just its frame.
    if (auto* frame = dynamic_cast<eng::ui::Widget*>(container_)) frame->setTouchEnabled(false);
    pageView_ = eng::ui::PageView::create();
    const eng::Size size = container_->getContentSize();
    pageView_->setContentSize(size);
    // With a container 400 points wide, the threshold is 400 * 0.25 = 100 points.
    pageView_->setCustomScrollThreshold(size.width * kTurnThreshold);
    pageView_->setUsingCustomScrollThreshold(true);
    pageView_->addEventListener([this](eng::Ref*, eng::ui::PageView::EventType) { onPageViewTurned(); });
    container_->addChild(pageView_);
}

void DiaryLayer::doLayout() {
    createPageView();
    for (int number = 1; number <= static_cast<int>(diaryList_.size()); ++number) pageView_->addPage(createPage(number));
    pageView_->setCurrentPageIndex(0);
}

// Takes the number counted from 1, so page 1 reads diaryList_[0]. The panel is returned even
// without an item, which keeps page indexes in step with the list.
eng::ui::Layout* DiaryLayer::createPage(int number) {
    eng::ui::Layout* page = eng::ui::Layout::create();
    const eng::Size size = pageView_->getContentSize();
    page->setContentSize(size);
    // A page that cannot be built stays an empty panel in its place.
    if (DiaryItem* item = DiaryItem::create(diaryList_[static_cast<size_t>(number - 1)])) {
        item->setPosition(size.width / 2, size.height / 2);
        // Runs after the viewed flag has been stored, so the refresh finds the page viewed and
        // shows its buttons at once.
        item->setDiaryViewedCallback([this] { updateLockStatus(); });
        page->addChild(item);
    }
    return page;
}

// Starts by hiding the hint, so nothing is left over from the page shown before. It can be called
// at any time after init, since it works from pageNumber_ and the stored flags alone.
void DiaryLayer::updateLockStatus() {
    setShown(hint_, false);
    const size_t at = static_cast<size_t>(pageNumber_ - 1);
    eng::ui::Layout* page = pageView_ ? pageView_->getPage(pageNumber_ - 1) : nullptr;
    // An empty diary, or a page not built: nothing to hint at, save or share.
    const bool shown = at < diaryList_.size() && page && page->getChildrenCount() > 0;
    DiaryInfo* info = shown ? diaryList_[at] : nullptr;
    // Reads the stored flag without checking the date; the due check already ran when the page's
    // item was built.
    if (info && !info->isUnlock()) {
        setShown(hint_, true);
        if (hintDay_) hintDay_->setString(std::to_string(info->get_unlock_day()));
    }
    const bool viewed = info && DiaryManager::getInstance()->isDiaryViewed(info->get_id());
    for (eng::ui::Button* button : {save_, share_}) {
        if (!button) continue;
        // Visibility and touch are switched together, and both go off when there is no page to
        // show.
        button->setVisible(viewed);
        button->setTouchEnabled(viewed);
    }
}

// With five pages, index 4 hides the next arrow and sets pageNumber_ to 5; index 0 hides the
// previous arrow and sets it to 1.
void DiaryLayer::onPageViewTurned() {
    const ssize_t index = pageView_->getCurrentPageIndex();
    setShown(previous_, index != 0);
    setShown(next_, index != pageView_->getPageCount() - 1);
    pageNumber_ = static_cast<int>(index) + 1;
    updateLockStatus();
}

void DiaryLayer::onEnter() {
    PopupLayer::onEnter();
    ZBAdsManager::getInstance()->showBannerAds(kAdPlacement);
    // The arrows are set here as well because onPageViewTurned corrects them only after a turn.
    // With one page or none, the next arrow stays hidden.
    setShown(previous_, pageView_->getCurrentPageIndex() != 0);
    setShown(next_, pageView_->getPageCount() > 1);
    if (previous_) previous_->runAction(pulse());
    if (next_) next_->runAction(pulse());
}

void DiaryLayer::onEnterTransitionDidFinish() {
    PopupLayer::onEnterTransitionDidFinish();
    if (timeline_) timeline_->play("in", false);
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_pop.mp3");
}

void DiaryLayer::onExit() {
    ZBAdsManager::getInstance()->removeBannerAds();
    PopupLayer::onExit();
}

// Acts on release only, and ignores presses once closing has begun. Buttons are told apart by
// their layout names, so renaming one there disconnects it here.
void DiaryLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    if (type != TouchType::ENDED || !button || isClosing()) return;
    const std::string& name = button->getName();
    const ssize_t current = pageView_->getCurrentPageIndex();
    if (name == "btn_close") {
        button->setTouchEnabled(false);
        close();
    } else if (name == "btn_previous") {
        ZBAudioUtil::getInstance()->playEffect(kPageSound);
        // The target is kept within the book: on the first page it stays 0, and on the last page
        // the next button scrolls nowhere. The sound plays either way.
        pageView_->scrollToPage(current > 0 ? current - 1 : 0);
    } else if (name == "btn_next") {
        ZBAudioUtil::getInstance()->playEffect(kPageSound);
        if (current + 1 < pageView_->getPageCount()) pageView_->scrollToPage(current + 1);
    }
}

// beginClosing lets the removal go ahead or ends the call. The extra reference keeps the layer
// alive after removeFromParent, which may drop the last one, until playCloseSound has returned.
void DiaryLayer::close() {
    if (!beginClosing()) return;
    eng::RefPtr<DiaryLayer> hold(this);
    removeFromParent();
    playCloseSound();
}
