#pragma once
// Cooking one dish: the dish is chosen and paid for, its materials are dragged from a list into the
// pot, and 24 taps on the pot cook it into one dish of the player's food.
#include "BroloFramework/LayerBase/View/StudioLayer.h"
#include "Component/helper/DragScrollView.h"
#include "eng/Ref.h"

class VirtualCurrencyLayer;

namespace eng {
class Scene;
class Sprite;
}  // namespace eng

class FoodMakeScene : public StudioLayer, public DragScrollViewDelegate {
public:
    static constexpr int kTapsToCook = 24;
    static constexpr int kTapsPerStage = 8;

    // The caller pushes the scene.
    static eng::Scene* createScene();
    static FoodMakeScene* create();
    bool init() override;
    ~FoodMakeScene() override;

    void onFoodChoosed(int dishId);
    // A paid dish is owed until its last tap or until the player leaves it; oweDish only changes the store, so
    // the payment's commit takes it. A start finding a dish owed (the game was killed while cooking) gives it.
    static void oweDish(int dishId);
    static void giveOwedDish();
    void onEnter() override;
    void onExit() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    void onItemDraged(eng::Node* item, eng::Touch* touch, eng::Event* event) override;
    void onItemDragEnd(eng::Node* item, eng::Touch* touch, eng::Event* event) override;

private:
    void materialResponsed(int materialId);
    void initScrollView();
    void layoutMaterials();
    void createTipNode();
    void removeTipNode();
    void removeDragPicture();
    void tapPot(eng::Node* pot);
    eng::Node* dishNode() const;
    void addParticle(eng::Node* parent, const char* file, float scale, const eng::Vec2& position);

    VirtualCurrencyLayer* currencyDisplay_ = nullptr;  // owned by the tree
    int dishId_ = 0;
    eng::Node* cookingNode_ = nullptr;      // a child of the pot
    DragScrollView* materialList_ = nullptr;  // a child of "panel_icon"
    eng::Sprite* dragPicture_ = nullptr;    // a child while shown
    int tapCount_ = 0;
    eng::Node* tipNode_ = nullptr;  // a child while shown
    // Held: the tip's timeline outlives its node's actions.
    eng::RefPtr<eng::ui::Timeline> tipTimeline_;
    eng::Node* pot_ = nullptr;  // "food", owned by the layout tree
};
