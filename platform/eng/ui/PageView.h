#pragma once
// Horizontal pages of the view's size. A release dragged past the threshold, or scrollToPage,
// turns the page on the next tick, without animation, and reports one turning event.
#include <sys/types.h>

#include <functional>

#include "eng/ui/ScrollView.h"

namespace eng::ui {

class PageView : public ScrollView {
public:
    enum class EventType { TURNING = 0 };
    using ccPageViewCallback = std::function<void(Ref*, EventType)>;

    static PageView* create() { return createWithInit<PageView>(); }
    bool init() override;

    // Pages take the view's size.
    void addPage(Layout* page);
    void insertPage(Layout* page, int index);
    void removePage(Layout* page);
    void removePageAtIndex(ssize_t index);
    void removeAllPages();
    // Null when out of range.
    Layout* getPage(ssize_t index) const;
    Layout* getItem(ssize_t index) const { return getPage(index); }
    const RefVector<Layout>& getPages() const { return pages_; }
    ssize_t getPageCount() const { return static_cast<ssize_t>(pages_.size()); }

    ssize_t getCurrentPageIndex() const { return current_; }
    // Jumps at once and reports nothing; out of range is ignored.
    void setCurrentPageIndex(ssize_t index);
    // Out of range is ignored.
    void scrollToPage(ssize_t index);
    void scrollToItem(ssize_t index) { scrollToPage(index); }

    // The drag (points) a release must pass to turn the page; half the width until set.
    void setCustomScrollThreshold(float threshold);
    float getCustomScrollThreshold() const;
    void setUsingCustomScrollThreshold(bool use) { usingCustomThreshold_ = use; }
    bool isUsingCustomScrollThreshold() const { return usingCustomThreshold_; }

    // Replaces the previous callback.
    void addEventListener(const ccPageViewCallback& callback) { callback_ = callback; }

    void update(float dt) override;

protected:
    void onSizeChanged() override;
    void handlePressLogic(Touch* touch) override;
    void handleReleaseLogic(Touch* touch) override;

private:
    void arrangePages();
    void jumpToPage(ssize_t index);

    RefVector<Layout> pages_;
    ssize_t current_ = 0;
    ssize_t pending_ = -1;
    float pressContainerX_ = 0;
    float threshold_ = 0;
    bool usingCustomThreshold_ = false;
    ccPageViewCallback callback_;
};

}  // namespace eng::ui
