/*
 * Shows the how-to-play pages over the running scene. layoutPage fills the page view and starts
 * the first page's animation; when that ends, playStandby scrolls on, and the turn event starts
 * the next page. Arrows and drags end in the same turn event, so onPageViewTurned is the one place
 * that keeps the arrows and the animations in step with the page on view. The page view and the
 * pages' timelines are the state these methods share.
 */
#include "Scene/miniGame/Candy/GuidePopup.h"

#include <cstdio>

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "Scene/miniGame/Candy/CandyLayout.h"
#include "eng/UserDefault.h"
#include "eng/ui/Button.h"
#include "eng/ui/Layout.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/Timeline.h"

const char* const CSB_FILE_GUIDE = "eliminate_guide.csb";

namespace {
constexpr const char* kPageFormat = "eliminate_guide_%d.csb";
// The guide names the close sound by its resource folder rather than the popups' shared one.
constexpr const char* kGuideCloseSound = "res-normal/sounds/ui/close.mp3";
constexpr float kScrollThreshold = 0.35f;  // as shipped: any drag turns a page
}  // namespace

void GuidePopup::show() {
    auto* store = eng::UserDefault::getInstance();
    // A missing key reads as true, so a new installation gets the guide.
    if (!store->getBoolForKey(kShowGuideKey, true)) return;
    // Stored before anything is built: the guide is never offered twice, even when building fails.
    store->setBoolForKey(kShowGuideKey, false);
    store->flush();
    if (GuidePopup* guide = eng::createWithInit<GuidePopup>()) guide->showOnRunningScene(kZOrder);
}

bool GuidePopup::init() {
    candy::playSound("audio/menu_come_in.mp3");
    if (!initWithCSBFile(CSB_FILE_GUIDE)) return false;
    if (!root_) return true;
    // "in" then "close" once, where other popups loop "standby": the pages carry their own standby.
    eng::ui::Timeline* timeline = timeline_;
    candy::playOnce(timeline_, kInAnimation, [timeline]() { timeline->play("close", false); });

    pageView_ = root_->findByName<eng::ui::PageView*>("PageView");
    rightButton_ = root_->findByName<eng::ui::Button*>("btn_right");
    leftButton_ = root_->findByName<eng::ui::Button*>("btn_left");
    if (pageView_) {
        // Set before the pages exist. pageTimelines is all null until layoutPage runs, and the
        // handler skips null entries, so an early event does no harm.
        pageView_->addEventListener(
            [this](eng::Ref* sender, eng::ui::PageView::EventType type) { onPageViewTurned(sender, type); });
        pageView_->setCustomScrollThreshold(kScrollThreshold);
        pageView_->setCurrentPageIndex(0);
    }
    if (pageView_) {
        layoutPage();
        pageView_->setClippingEnabled(true);
    }
    return true;
}

// Needs pageView_, which init checks. File numbers run from 1 and timeline slots from 0:
// "eliminate_guide_3.csb" goes to slot 2.
void GuidePopup::layoutPage() {
    const eng::Size size = pageView_->getContentSize();
    for (int n = 1; n <= kPageCount; ++n) {
        eng::ui::Layout* panel = eng::ui::Layout::create();
        panel->setContentSize(size);
        char file[40];
        std::snprintf(file, sizeof file, kPageFormat, n);
        if (eng::Node* page = candy::loadSized(file, size)) {
            page->setPosition(size.width / 2, size.height / 2);
            eng::ui::Timeline* timeline = candy::attachTimeline(page, file);
            pageTimelines[static_cast<size_t>(n - 1)] = timeline;
            // The first page is started here, as no turn leads to it; the others wait for
            // onPageViewTurned.
            if (n == 1) playStandby(timeline, true);
            panel->addChild(page);
        }
        // The panel is added even when its page did not load, so that page indexes and timeline
        // slots stay aligned.
        pageView_->addPage(panel);
    }
}

void GuidePopup::playStandby(eng::ui::Timeline* timeline, bool turnAfter) {
    candy::playOnce(timeline, "standby", [this, turnAfter]() {
        // The page is read when the animation ends, not when it starts. On the last of four pages
        // next is 4, which is not below the count, so the chain stops there.
        const ssize_t next = pageView_->getCurrentPageIndex() + 1;
        if (turnAfter && next < pageView_->getPageCount()) pageView_->scrollToPage(next);
    });
}

void GuidePopup::onPageViewTurned(eng::Ref*, eng::ui::PageView::EventType) {
    const ssize_t current = pageView_->getCurrentPageIndex();
    const ssize_t last = pageView_->getPageCount() - 1;
    // The right arrow hides on the last page and the left arrow on the first.
    if (rightButton_) rightButton_->setVisible(current != last);
    if (leftButton_) leftButton_->setVisible(current != 0);
    for (ssize_t i = 0; i < kPageCount; ++i) {
        eng::ui::Timeline* timeline = pageTimelines[static_cast<size_t>(i)];
        if (!timeline) continue;
        if (i == current) {
            playStandby(timeline, true);
        } else {
            timeline->pause();
            // Without this, a page already left could still finish its animation and turn the view
            // away from the page being read.
            timeline->clearLastFrameCallFunc();
        }
    }
}

void GuidePopup::onButtonClick(eng::Ref* sender, TouchType type) {
    if (type == TouchType::ENDED) onButtonClick(sender);
}

void GuidePopup::onButtonClick(eng::Ref* sender) {
    const std::string& name = static_cast<eng::Node*>(sender)->getName();
    // Without a page view the arrows have nothing to turn, but the guide can still be closed.
    if (!pageView_ && name != "btn_close") return;
    if (name == "btn_left") {
        const ssize_t page = pageView_->getCurrentPageIndex() - 1;
        // Going left from the first page gives -1, which is held at 0.
        pageView_->scrollToPage(page < 0 ? 0 : page);
    } else if (name == "btn_right") {
        const ssize_t page = pageView_->getCurrentPageIndex() + 1;
        if (page < pageView_->getPageCount()) pageView_->scrollToPage(page);
    } else if (name == "btn_close") {
        dismiss();
    }
}

void GuidePopup::dismiss() {
    // A second tap on close ends here, so the sound and the leaving start once.
    if (!beginClosing()) return;
    ZBAudioUtil::getInstance()->playEffect(kGuideCloseSound);
    leave();
}
