#pragma once
// The food shelf's one slot: a food's picture with its owned count, turning touches into taps and
// drags for its delegate; with no food it is the button to the food store.
#include "eng/Node.h"
#include "eng/ui/Widget.h"

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace eng

class FoodItemNodeDragDelegate {
public:
    virtual void onItemDragBegin(eng::Node* item, eng::Touch* touch, eng::Event* event) = 0;
    virtual void onItemDraged(eng::Node* item, eng::Touch* touch, eng::Event* event) = 0;
    virtual void onItemDragEnd(eng::Node* item, eng::Touch* touch, eng::Event* event) = 0;
    virtual void onItemClicked(eng::Node* item) = 0;
};

class FoodItemNode : public eng::Node {
public:
    static constexpr const char* kLayout = "foodbox_icon.csb";
    static constexpr const char* kGuideNodeName = "FoodGuideNode";
    // A touch that moved this far in total or less is a tap.
    static constexpr float kDragAbove = 10;
    // With nothing to show, the slot opens the food store's first page at this z.
    static constexpr int kStorePage = 1;
    static constexpr int kStoreZ = 100;

    static FoodItemNode* create(int foodId);
    ~FoodItemNode() override;
    virtual bool init(int foodId);
    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
    virtual void touchMoved(eng::Touch* touch, eng::Event* event);
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);

    void updateUI();
    void onPlusClick(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void updateCount(int count);
    eng::Vec2 getIconWorldPosition() const;
    int getFoodID() const { return foodId; }
    void setFoodID(int id);
    void setDragDelegate(FoodItemNodeDragDelegate* delegate) { dragDelegate = delegate; }
    eng::Node* getLayout() const { return layout; }

private:
    void initListener();
    eng::Node* part(const char* name) const;

    int foodId = 0;
    eng::Node* layout = nullptr;
    eng::EventListenerTouchOneByOne* listener = nullptr;
    FoodItemNodeDragDelegate* dragDelegate = nullptr;
    float movedDistance = 0;
};
