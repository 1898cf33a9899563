/*
 * Runs the collection book: a tab picks a kind, changeCollectionType copies its entries, and
 * doLayout builds the first two pages. Each page turn comes back through onPageViewTurned, which
 * fills the neighbouring pages, empties those two away and refreshes arrows and counter. The diary
 * tab shows one entry per page with its own save, share and hint state, while the other tabs share
 * a two-column grid. pageNumber_ counts from 1, whereas the page view's indexes count from 0.
 * Between onEnter and onExit the book is a delegate of DiaryManager, which keeps the badge on the
 * diary tab current.
 */
#include "Journal/CollectionPage.h"

#include <cstdio>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/MoxetaLibrary/social/ZBSocialNetwork.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Journal/CollectionDataManager.h"
#include "Journal/DiaryItem.h"
#include "Journal/DiaryManager.h"
#include "Journal/PhotoAlbum.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/ui/Button.h"
#include "eng/ui/Layout.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/PageView.h"
#include "eng/ui/Text.h"

namespace {

const char* const kBookLayout = "diary.csb";
const char* const kCellLayout = "diary_icon.csb";
const char* const kAdPlacement = "main";

// Ties a check box's node name in the layout to the kind it opens. tabName reads the table one way
// and onCheckBoxClick the other, so the names must match the layout exactly.
struct Tab {
    const char* name;
    CollectionType kind;
};
// Also the order in which the selection is cleared.
const Tab kTabs[] = {
    {"btn_cat", kCollectionCat},
    {"btn_clothes", kCollectionClothes},
    {"btn_furniture", kCollectionFurniture},
    {"btn_diary", kCollectionDiary},
};

const char* tabName(CollectionType kind) {
    for (const Tab& tab : kTabs)
        if (tab.kind == kind) return tab.name;
    return "";
}

constexpr float kCellGap = 10.0f;
constexpr float kPulseScale = 1.3f;
constexpr float kPulseSeconds = 1.0f;

// One beat lasts two seconds, up to 1.3 and back to 1.0, and repeats without end. Each button
// needs an action of its own, since a running action belongs to one node.
eng::Action* pulse() {
    return eng::RepeatForever::create(eng::Sequence::create(eng::ScaleTo::create(kPulseSeconds, kPulseScale),
                                                            eng::ScaleTo::create(kPulseSeconds, 1.0f)));
}

void playEffect(const char* path) { ZBAudioUtil::getInstance()->playEffect(path); }

// Accepts null, so callers can pass a control the layout may lack.
void show(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void setText(eng::ui::Text* label, const std::string& text) {
    if (label) label->setString(text);
}

// Rounds up. At 6 a page, 13 entries give (13 + 5) / 6 = 3 pages, 12 give 2, and an empty list
// gives 0.
int pagesFor(size_t entries, int perPage) { return static_cast<int>((entries + perPage - 1) / perPage); }

}  // namespace

CollectionPage* CollectionPage::showCollectionPage(CollectionType kind, int zOrder, const CloseCallback& onClosed) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) {
        eng::log("CollectionPage: no running scene to open the book on");
        return nullptr;
    }
    CollectionPage* book = create(kind, onClosed);
    if (book) scene->addChild(book, zOrder);
    return book;
}

CollectionPage* CollectionPage::create(CollectionType kind, const CloseCallback& onClosed) {
    return eng::createWith<CollectionPage>([&](CollectionPage& book) { return book.init(kind, onClosed); });
}

bool CollectionPage::init(CollectionType kind, const CloseCallback& onClosed) {
    if (!initWithCSBFile(kBookLayout)) return false;
    if (!root_) return false;
    // Only remembered here; the entries are loaded in onEnter.
    collectionType_ = kind;
    closeCallback_ = onClosed;
    setName(kNodeName);
    // The one control the book cannot do without, as all pages hang on it.
    pageView_ = findViewByName<eng::ui::PageView*>(root_, "container");
    if (!pageView_) {
        eng::log("CollectionPage: %s has no page view \"container\"", kBookLayout);
        return false;
    }
    pageView_->addEventListener([this](eng::Ref*, eng::ui::PageView::EventType) { onPageViewTurned(); });
    // These lookups may come back null without failing init; show and setText allow for it, and
    // the direct uses check first.
    previous_ = findViewByName<eng::ui::Button*>(root_, "btn_previous");
    next_ = findViewByName<eng::ui::Button*>(root_, "btn_next");
    save_ = findViewByName<eng::ui::Button*>(root_, "btn_save");
    share_ = findViewByName<eng::ui::Button*>(root_, "btn_share");
    ownedCounter_ = findViewByName<eng::ui::Text*>(root_, "txt_number");
    pageCounter_ = findViewByName<eng::ui::Text*>(root_, "txt_page");
    hint_ = findViewByName<eng::Node*>(root_, "text_hint");
    hintDay_ = findViewByName<eng::ui::Text*>(hint_, "text_day");
    diaryTab_ = findViewByName<eng::Node*>(root_, "btn_diary");
    return true;
}

void CollectionPage::onEnter() {
    PopupLayer::onEnter();
    // Loading on entry means a book that enters again starts over at page 1 with fresh entries.
    changeCollectionType(collectionType_);
    ZBAdsManager::getInstance()->showBannerAds(kAdPlacement);
    // Called by hand because the book is not a delegate yet: building the diary list above can
    // unlock pages and notify, and that notice does not reach it.
    onDiaryStatusChanged();
    DiaryManager::getInstance()->addDelegate(this);
    playEffect("sounds/ui/bt_pop.mp3");
}

void CollectionPage::onEnterTransitionDidFinish() {
    PopupLayer::onEnterTransitionDidFinish();
    // Must be known before the first tab tap, as onCheckBoxClick uses it to recognise the tab
    // already open.
    currentTabName_ = tabName(collectionType_);
    if (auto* box = findViewByName<eng::ui::CheckBox*>(root_, currentTabName_)) box->setSelected(true);
    show(previous_, pageView_->getCurrentPageIndex() != 0);
    if (previous_) previous_->runAction(pulse());
    if (next_) next_->runAction(pulse());
}

void CollectionPage::onExit() {
    PopupLayer::onExit();
    ZBAdsManager::getInstance()->removeBannerAds();
    // Pairs with addDelegate in onEnter. Left registered, the manager would go on calling a book
    // that may be gone.
    DiaryManager::getInstance()->removeDelegate(this);
}

void CollectionPage::changeCollectionType(CollectionType kind) {
    collectionType_ = kind;
    // Set before the arrow test and doLayout, which both divide the entries by it.
    itemsPerPage_ = isDiaryTab() ? 1 : kItemsPerPage;
    pageNumber_ = 1;
    // Built anew on every change, so what was bought or unlocked since shows as owned.
    collectionItems_.clear();
    // The entries are copied by value, since the manager frees its own at the next rebuild or
    // clearing while this book still reads them.
    for (CollectionInfo* info : CollectionDataManager::getInstance()->rebuildCollectionData(kind))
        collectionItems_.push_back(*info);
    show(previous_, pageNumber_ != 1);
    // There is a next page only when the entries overflow the first: at 6 a page, 6 entries hide
    // the arrow and 7 show it.
    show(next_, static_cast<int>(collectionItems_.size()) > itemsPerPage_);
    doLayout();
}

void CollectionPage::doLayout() {
    pageView_->removeAllPages();
    pageCount_ = pagesFor(collectionItems_.size(), itemsPerPage_);
    // Just the shown page and the one after it. The rest are added by onPageViewTurned as the
    // reader moves on, so a long list does not load all its cells at once.
    for (int index = 0; index < pageCount_ && index < 2; ++index) {
        eng::ui::Layout* page = createPage();
        fillPage(index, page);
        pageView_->addPage(page);
    }
    updateUI();
}

eng::ui::Layout* CollectionPage::createPage() {
    eng::ui::Layout* page = eng::ui::Layout::create();
    // The grid takes its measures from the page's size, so it has to be set before fillPage.
    page->setContentSize(pageView_->getContentSize());
    return page;
}

void CollectionPage::fillPage(int index, eng::ui::Layout* page) {
    if (isDiaryTab()) {
        initPageItemDiary(index, page);
    } else {
        initPageItem(index, page);
    }
}

void CollectionPage::initPageItem(int index, eng::ui::Layout* page) {
    const eng::Size area = page->getContentSize();
    for (int slot = 0; slot < kItemsPerPage; ++slot) {
        // Index and slot both count from 0: at 6 a page, slot 3 of index 2 is entry 2 * 6 + 3 =
        // 15. The last page simply ends where the entries do.
        const size_t at = static_cast<size_t>(index) * kItemsPerPage + slot;
        if (at >= collectionItems_.size()) break;
        const CollectionInfo& info = collectionItems_[at];
        eng::Node* cell = eng::ui::loadLayout(kCellLayout);
        if (!cell) return;
        eng::ui::doLayout(cell);
        auto* icon = findViewByName<eng::Sprite*>(cell, "icon");
        if (icon) icon->setTexture(info.getIconPath());
        if (auto* title = findViewByName<eng::ui::Text*>(cell, "txt_title")) title->setString(info.getName());
        cell->setColor(info.getColor());
        if (auto* owned = findViewByName<eng::ui::CheckBox*>(cell, "bg")) owned->setSelected(info.getIsOwend());
        show(findViewByName<eng::Node*>(cell, "lable"), info.getIsOwend());
        const float iconHeight = icon ? icon->getContentSize().height : 0;
        // Columns sit at one and three quarters of the width, and rows run down from the top. In
        // an area 400 by 600 with icons 90 high, slot 3 is in the second column and second row: x
        // = 100 + 200 = 300, y = 600 - 1.5 * 100 = 450. The integer division slot / 2 gives the
        // row.
        cell->setPosition(area.width / 4 + (area.width / 2) * static_cast<float>(slot % 2),
                          area.height - (static_cast<float>(slot / 2) + 0.5f) * (iconHeight + kCellGap));
        page->addChild(cell);
    }
}

void CollectionPage::initPageItemDiary(int index, eng::ui::Layout* page) {
    if (index < 0 || static_cast<size_t>(index) >= collectionItems_.size()) return;
    const long id = collectionItems_[static_cast<size_t>(index)].getID();
    // The copied entry holds little more than the id, so the full record is fetched here. Without
    // one the page stays childless, which updateDiaryTypeUI takes as nothing to save or share.
    DiaryInfo* info = DiaryManager::getInstance()->getInfoById(static_cast<int>(id));
    if (!info) {
        eng::log("CollectionPage: diary page %ld has no record", id);
        return;
    }
    DiaryItem* item = DiaryItem::create(info);
    if (!item) return;
    // The badge follows the diary's notification instead.
    item->setDiaryViewedCallback([] {});
    const eng::Size area = pageView_->getContentSize();
    item->setPosition(area.width / 2, area.height / 2);
    page->addChild(item);
}

void CollectionPage::updateUI() {
    auto* data = CollectionDataManager::getInstance();
    // The owned number is that of the manager's latest request, so this has to follow the rebuild
    // for the same kind, as it does in changeCollectionType.
    setText(ownedCounter_, std::to_string(data->getUnlockedCollectionCount()) + "/" +
                               std::to_string(data->getCollectionTotalCount(collectionType_)));
    if (isDiaryTab()) {
        updateDiaryTypeUI();
    } else {
        show(save_, false);
        show(share_, false);
        show(hint_, false);
    }
    updatePageNumber();
}

void CollectionPage::updatePageNumber() {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", pageNumber_, pageCount_);
    setText(pageCounter_, text);
}

void CollectionPage::updateDiaryTypeUI() {
    // With one diary entry per page, the page number less one is both the entry's and the page's
    // index.
    const size_t at = static_cast<size_t>(pageNumber_ - 1);
    eng::ui::Layout* page = pageView_->getPage(pageNumber_ - 1);
    // No entry or no page built in its place: nothing to hint at, save or share.
    if (at >= collectionItems_.size() || !page || page->getChildrenCount() == 0) {
        show(save_, false);
        show(share_, false);
        show(hint_, false);
        return;
    }
    const int id = static_cast<int>(collectionItems_[at].getID());
    auto* diary = DiaryManager::getInstance();
    const bool unlocked = diary->isDiaryUnlocked(id);
    const bool viewed = diary->isDiaryViewed(id);
    // Three states: a locked page shows the hint with its unlock day, an unlocked but unread one
    // shows none of the three, and a viewed one shows save and share.
    show(save_, viewed);
    show(share_, viewed);
    show(hint_, !unlocked);
    if (unlocked) return;
    if (DiaryInfo* info = diary->getInfoById(id)) setText(hintDay_, std::to_string(info->get_unlock_day()));
}

void CollectionPage::onPageViewTurned() {
    const int current = static_cast<int>(pageView_->getCurrentPageIndex());
    // On index 4 this empties pages 2 and 6. Only their children go; the layouts stay in place, so
    // no index shifts. The null check covers pages not added yet.
    for (int far : {current - 2, current + 2})
        if (eng::ui::Layout* page = pageView_->getPage(far)) page->removeAllChildren();
    const int pages = pagesFor(collectionItems_.size(), itemsPerPage_);
    if (eng::ui::Layout* before = pageView_->getPage(current - 1)) {
        // No children is the sign that a page was emptied earlier and must be filled again.
        if (before->getChildrenCount() == 0) fillPage(current - 1, before);
    }
    if (current + 1 < pages) {
        eng::ui::Layout* after = pageView_->getPage(current + 1);
        if (!after) {
            after = createPage();
            // addPage appends, so the new page gets index current + 1 only because pages are added
            // one by one, in order.
            pageView_->addPage(after);
        }
        if (after->getChildrenCount() == 0) fillPage(current + 1, after);
    }
    pageNumber_ = current + 1;
    show(previous_, pageNumber_ != 1);
    show(next_, pageNumber_ != pages);
    // Undoes the switch-off made in onButtonClick, now that the turn has arrived.
    if (previous_) previous_->setTouchEnabled(true);
    if (next_) next_->setTouchEnabled(true);
    if (isDiaryTab()) updateDiaryTypeUI();
    updatePageNumber();
}

void CollectionPage::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    if (type != TouchType::ENDED || !button || isClosing()) return;
    const std::string& name = button->getName();
    const ssize_t current = pageView_->getCurrentPageIndex();
    if (name == "btn_close") {
        playEffect("sound/ui/button_previous.mp3");
        closeCollectionPage();
    } else if (name == "btn_previous") {
        playEffect("sound/ui/bt_folder.mp3");
        // Off until onPageViewTurned switches it on again, so quick presses do not stack up
        // scrolls.
        button->setTouchEnabled(false);
        pageView_->scrollToPage(current > 0 ? current - 1 : 0);
    } else if (name == "btn_next") {
        playEffect("sound/ui/bt_folder.mp3");
        // Checked before the button is disabled: with no page to scroll to, no turn would follow
        // to enable it again.
        if (!pageView_->getPage(current + 1)) return;
        button->setTouchEnabled(false);
        pageView_->scrollToPage(current + 1);
    } else if (name == "btn_save") {
        playEffect("sounds/ui/bt_common.mp3");
        saveShownPage();
    } else if (name == "btn_share") {
        playEffect("sounds/ui/bt_common.mp3");
        shareBook();
    }
}

void CollectionPage::saveShownPage() {
    // Saving captures the shown page alone, while shareBook captures the whole page view.
    eng::RefPtr<eng::Image> image = photoAlbum::captureOverWhite(pageView_->getPage(pageNumber_ - 1));
    photoAlbum::saveWithNotice(image.get());
}

void CollectionPage::shareBook() {
    eng::RefPtr<eng::Image> image = photoAlbum::captureOverWhite(pageView_);
    // A capture that failed is not shared.
    if (image) ZBSocialNetwork::getInstance()->shareWithImage(image.get());
}

void CollectionPage::onCheckBoxClick(eng::Ref* sender, CheckBoxType type) {
    auto* box = dynamic_cast<eng::ui::CheckBox*>(sender);
    if (!box || isClosing()) return;
    for (const Tab& tab : kTabs)
        if (auto* other = findViewByName<eng::ui::CheckBox*>(root_, tab.name)) other->setSelected(false);
    // A tap on the open tab would untick it through the check box's own toggle, so it is ticked
    // again and nothing is reloaded.
    if (box->getName() == currentTabName_) {
        box->setSelected(true);
        return;
    }
    for (const Tab& tab : kTabs) {
        if (box->getName() != tab.name) continue;
        box->setSelected(type == CheckBoxType::SELECTED);
        // Updated along with the kind, so that the next tap on this tab counts as a tap on the
        // open one.
        currentTabName_ = tab.name;
        playEffect("sound/ui/bt_common.mp3");
        changeCollectionType(tab.kind);
        return;
    }
}

// Called once from onEnter and after that by DiaryManager as its delegate. The badge carries the
// number of unread pages and goes when none are left.
void CollectionPage::onDiaryStatusChanged() {
    if (!diaryTab_) return;
    auto* diary = DiaryManager::getInstance();
    if (diary->isAllUnlockedDiaryViewed()) {
        GameUtils::removeGuidance(diaryTab_);
    } else {
        GameUtils::addNumberGuidanceToNode(diaryTab_, diary->getUnViewedDiaryNum(), true);
    }
}

void CollectionPage::closeCollectionPage() {
    // Lets a single close through; the click handlers also stop reacting once isClosing holds.
    if (!beginClosing()) return;
    playCloseSound();
    // No "out": the book leaves at once. The callback runs after it has left, with the book still alive.
    eng::RefPtr<CollectionPage> hold(this);
    // Copied to a local before the book leaves. By the time it runs, onExit has taken down the
    // banner and the delegate, so a callback that opens another book does not collide with this
    // one.
    const CloseCallback onClosed = closeCallback_;
    removeFromParent();
    if (onClosed) onClosed();
}
