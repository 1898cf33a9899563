#include "eng/ui/PageView.h"

#include <algorithm>

#include "eng/Log.h"

namespace eng::ui {

bool PageView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::HORIZONTAL);
    setInertiaScrollEnabled(false);
    return true;
}

void PageView::arrangePages() {
    const Size& view = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        Layout* page = pages_.at(i);
        page->setAnchorPoint(Vec2::ZERO);
        page->setContentSize(view);
        page->setPosition(Vec2(view.width * static_cast<float>(i), 0));
    }
    container_->setContentSize(Size(view.width * static_cast<float>(std::max<size_t>(pages_.size(), 1)), view.height));
    if (current_ >= getPageCount()) current_ = pages_.empty() ? 0 : getPageCount() - 1;
    jumpToPage(current_);
}

void PageView::onSizeChanged() { arrangePages(); }

void PageView::addPage(Layout* page) { insertPage(page, static_cast<int>(pages_.size())); }

void PageView::insertPage(Layout* page, int index) {
    if (!page) {
        log("PageView %s: addPage with a null page", describe(this).c_str());
        return;
    }
    if (pages_.contains(page)) return;
    if (index < 0) index = 0;
    pages_.insert(static_cast<size_t>(index), page);
    container_->addChild(page);
    arrangePages();
}

void PageView::removePage(Layout* page) {
    if (!pages_.contains(page)) return;
    RefPtr<Layout> keep(page);
    pages_.eraseObject(page);
    container_->removeChild(page, true);
    arrangePages();
}

void PageView::removePageAtIndex(ssize_t index) { removePage(getPage(index)); }

void PageView::removeAllPages() {
    for (Layout* page : pages_.snapshot()) container_->removeChild(page, true);
    pages_.clear();
    current_ = 0;
    pending_ = -1;
    arrangePages();
}

Layout* PageView::getPage(ssize_t index) const {
    if (index < 0 || index >= getPageCount()) return nullptr;
    return pages_.at(static_cast<size_t>(index));
}

void PageView::jumpToPage(ssize_t index) {
    setInnerContainerPosition(Vec2(-getContentSize().width * static_cast<float>(index), 0));
}

void PageView::setCurrentPageIndex(ssize_t index) {
    if (index < 0 || index >= getPageCount()) return;
    current_ = index;
    pending_ = -1;
    jumpToPage(index);
}

void PageView::scrollToPage(ssize_t index) {
    if (index < 0 || index >= getPageCount()) return;
    pending_ = index;
}

void PageView::setCustomScrollThreshold(float threshold) {
    threshold_ = threshold;
    usingCustomThreshold_ = true;
}

float PageView::getCustomScrollThreshold() const {
    return usingCustomThreshold_ ? threshold_ : getContentSize().width / 2;
}

void PageView::handlePressLogic(Touch* touch) {
    ScrollView::handlePressLogic(touch);
    pending_ = -1;
    pressContainerX_ = getInnerContainerPosition().x;
}

void PageView::handleReleaseLogic(Touch* touch) {
    ScrollView::handleReleaseLogic(touch);
    const float offset = getInnerContainerPosition().x - pressContainerX_;
    const float threshold = getCustomScrollThreshold();
    if (offset < -threshold) {
        pending_ = std::min(current_ + 1, getPageCount() - 1);
    } else if (offset > threshold) {
        pending_ = std::max<ssize_t>(current_ - 1, 0);
    } else {
        // Not far enough: back to the page it came from, without an event.
        jumpToPage(current_);
    }
    if (pending_ >= getPageCount()) pending_ = -1;
}

void PageView::update(float dt) {
    ScrollView::update(dt);
    if (pending_ < 0) return;
    const ssize_t target = pending_;
    pending_ = -1;
    current_ = target;
    jumpToPage(target);
    RefPtr<PageView> keep(this);
    if (auto cb = callback_) cb(this, EventType::TURNING);
}

}  // namespace eng::ui
