#pragma once
// The dining room: the food shelf with one slot paging through the owned foods, newest first; a tap
// on the slot feeds the cat, and so does a food dragged onto its bowl.
#include <string>
#include <vector>

#include "GameData/FoodInfoDelegate.h"
#include "House/FoodItemNode.h"
#include "House/GameBaseLayer.h"
#include "Role/RoleAttributeManager.h"

class DragSprite;

class DiningRoomLayer : public GameBaseLayer,
                        public FoodItemNodeDragDelegate,
                        public FoodInfoDelegate,
                        public RoleAttributeChangeDelegate {
public:
    static constexpr const char* kLayout = "foodbox.csb";
    static constexpr float kCatScale = 0.6f;
    static constexpr int kDragZ = 101;
    // The tutorial step a food dropped on the bowl completes.
    static constexpr int kDropGuidanceStep = 4;

    static DiningRoomLayer* create() { return eng::createWithInit<DiningRoomLayer>(); }
    ~DiningRoomLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    void beforeCaptureScreen() override;
    void afterCaptureScreen() override;

    void onItemDragBegin(eng::Node* item, eng::Touch* touch, eng::Event* event) override;
    void onItemDraged(eng::Node* item, eng::Touch* touch, eng::Event* event) override;
    void onItemDragEnd(eng::Node* item, eng::Touch* touch, eng::Event* event) override;
    void onItemClicked(eng::Node* item) override;
    void onRoleAttributeChanged(AttributeType type) override;
    void onUserFoodNumChanged(bool added) override;

    void onDragFoodResponsed(eng::Ref* sender);
    void updateUI();

    int getCurrentIndex() const { return currentIndex; }

private:
    void rebuildOwnedFoods();
    // Offers the food; once the cat takes it, one unit is spent and the house is told.
    void feed(int foodId, const char* tutorialEvent, int guidanceStep);

    std::vector<std::string> ownedFoodIds;
    DragSprite* dragSprite = nullptr;
    eng::Vec2 bowlPoint;
    FoodItemNode* foodItemNode = nullptr;
    int currentIndex = 0;
    bool canDrag = false;
    bool tappedOnce = false;
};
