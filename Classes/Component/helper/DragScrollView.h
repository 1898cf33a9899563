#pragma once
// A scrolling list of item nodes from which the player pulls an item out by dragging across the
// scroll direction. The cooking scene keeps its ingredients in one.
#include <vector>

#include "eng/EventListenerTouch.h"
#include "eng/ui/ScrollView.h"

class DragScrollViewDelegate {
public:
    virtual void onItemDraged(eng::Node* item, eng::Touch* touch, eng::Event* event) = 0;
    virtual void onItemDragEnd(eng::Node* item, eng::Touch* touch, eng::Event* event) = 0;

protected:
    ~DragScrollViewDelegate() = default;
};

class DragScrollView : public eng::ui::ScrollView {
public:
    // Finger travel (units) before a touch on an item may become a drag.
    static constexpr float kDragThreshold = 10.0f;
    static constexpr float kItemSpacing = 10.0f;

    static DragScrollView* create(const eng::Size& size);
    ~DragScrollView() override;

    using eng::ui::ScrollView::init;
    bool init(const eng::Size& size);
    void onEnter() override;
    // The mask listener drives every scroll step, so what the items hand up is not acted on twice.
    void interceptTouchEvent(TouchEventType, Widget*, eng::Touch*) override {}

    void setDragDelegate(DragScrollViewDelegate* delegate) { delegate_ = delegate; }
    void addItem(eng::Node* node);
    void addItem(eng::Node* node, int index);
    void removeItem(eng::Node* node);
    // Counted from 1; null outside 1 to the item count.
    eng::Node* getItem(int n) const;
    const std::vector<eng::Node*>& getItems() const { return items_; }
    void clearItems();
    void layoutTools();
    eng::Node* findTouchNode(eng::Touch* touch) const;
    // The delegate has taken the dragged item over: the touch's end reports nothing.
    void exitDragStatus();
    bool canDragItem(const eng::Vec2& movement) const;

    bool maskTouchBegin(eng::Touch* touch, eng::Event* event);
    void maskTouchMove(eng::Touch* touch, eng::Event* event);
    void maskTouchEnd(eng::Touch* touch, eng::Event* event);

    bool isDragging() const { return dragging_; }
    eng::Node* getTouchedItem() const { return touched_.get(); }

protected:
    void onSizeChanged() override;
    void handleMoveLogic(eng::Touch* touch) override;

private:
    void registerMaskListener();
    bool insideView(eng::Touch* touch) const;

    std::vector<eng::Node*> items_;
    DragScrollViewDelegate* delegate_ = nullptr;
    // Held, since the delegate may take the item out of the tree mid-drag.
    eng::RefPtr<eng::Node> touched_;
    bool dragging_ = false;
    float movedDistance_ = 0;
    // Set once a touch has been ended early by sliding off the view.
    bool touchOver_ = true;
    eng::RefPtr<eng::EventListenerTouchOneByOne> maskListener_;
};
