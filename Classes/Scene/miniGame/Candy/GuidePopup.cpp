#include "Scene/miniGame/Candy/GuidePopup.h"

#include <cstdio>

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Scene/miniGame/Candy/CandyLayout.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"
#include "eng/ui/Button.h"
#include "eng/ui/Layout.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/Timeline.h"

const char* const CSB_FILE_GUIDE = "eliminate_guide.csb";

namespace {
constexpr const char* kPageFormat = "eliminate_guide_%d.csb";
constexpr float kScrollThreshold = 0.35f;  // as shipped: any drag turns a page
}  // namespace

void GuidePopup::show() {
    auto* store = eng::UserDefault::getInstance();
    if (!store->getBoolForKey(kShowGuideKey, true)) return;
    // Stored before anything is built: the guide is never offered twice, even when building fails.
    store->setBoolForKey(kShowGuideKey, false);
    store->flush();
    GuidePopup* guide = eng::createWithInit<GuidePopup>();
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (guide && scene) scene->addChild(guide, kZOrder);
}

bool GuidePopup::init() {
    if (!eng::Layer::init()) return false;
    candy::playSound("audio/menu_come_in.mp3");
    rootNode = candy::loadSized(CSB_FILE_GUIDE, broloFramework::SCREEN_SIZE);
    if (!rootNode) return true;
    addChild(rootNode);
    rootTimeline = candy::attachTimeline(rootNode, CSB_FILE_GUIDE);
    eng::ui::Timeline* timeline = rootTimeline;
    candy::playOnce(rootTimeline, "in", [timeline]() { timeline->play("close", false); });

    pageView_ = rootNode->findByName<eng::ui::PageView*>("PageView");
    rightButton_ = rootNode->findByName<eng::ui::Button*>("btn_right");
    leftButton_ = rootNode->findByName<eng::ui::Button*>("btn_left");
    auto* closeButton = rootNode->findByName<eng::ui::Button*>("btn_close");
    if (pageView_) {
        pageView_->addEventListener(
            [this](eng::Ref* sender, eng::ui::PageView::EventType type) { onPageViewTurned(sender, type); });
        pageView_->setCustomScrollThreshold(kScrollThreshold);
        pageView_->setCurrentPageIndex(0);
    }
    for (eng::ui::Button* button : {rightButton_, leftButton_, closeButton})
        if (button) button->addClickEventListener([this](eng::Ref* sender) { onButtonClick(sender); });
    if (pageView_) {
        layoutPage();
        pageView_->setClippingEnabled(true);
    }
    return true;
}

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
            if (n == 1) playStandby(timeline, true);
            panel->addChild(page);
        }
        pageView_->addPage(panel);
    }
}

void GuidePopup::playStandby(eng::ui::Timeline* timeline, bool turnAfter) {
    candy::playOnce(timeline, "standby", [this, turnAfter]() {
        const ssize_t next = pageView_->getCurrentPageIndex() + 1;
        if (turnAfter && next < pageView_->getPageCount()) pageView_->scrollToPage(next);
    });
}

void GuidePopup::onPageViewTurned(eng::Ref*, eng::ui::PageView::EventType) {
    const ssize_t current = pageView_->getCurrentPageIndex();
    const ssize_t last = pageView_->getPageCount() - 1;
    if (rightButton_) rightButton_->setVisible(current != last);
    if (leftButton_) leftButton_->setVisible(current != 0);
    for (ssize_t i = 0; i < kPageCount; ++i) {
        eng::ui::Timeline* timeline = pageTimelines[static_cast<size_t>(i)];
        if (!timeline) continue;
        if (i == current) {
            playStandby(timeline, true);
        } else {
            timeline->pause();
            timeline->clearLastFrameCallFunc();
        }
    }
}

void GuidePopup::onButtonClick(eng::Ref* sender) {
    const std::string& name = static_cast<eng::Node*>(sender)->getName();
    if (!pageView_ && name != "btn_close") return;
    if (name == "btn_left") {
        const ssize_t page = pageView_->getCurrentPageIndex() - 1;
        pageView_->scrollToPage(page < 0 ? 0 : page);
    } else if (name == "btn_right") {
        const ssize_t page = pageView_->getCurrentPageIndex() + 1;
        if (page < pageView_->getPageCount()) pageView_->scrollToPage(page);
    } else if (name == "btn_close") {
        dismiss();
    }
}

void GuidePopup::dismiss() {
    if (closing_) return;
    closing_ = true;
    ZBAudioUtil::getInstance()->playEffect("res-normal/sounds/ui/close.mp3", false);
    if (!candy::playOnce(rootTimeline, "out", [this]() { removeFromParent(); })) removeFromParent();
}
