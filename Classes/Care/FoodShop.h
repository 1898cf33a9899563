#pragma once
// The food store: one page per store of the catalogue, up to nine food cards a page, a count and
// buy menu on each card, and a cart at the bottom that catches the bought food.
#include <map>
#include <memory>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "eng/Ref.h"
#include "eng/ui/LayoutDocument.h"
#include "eng/ui/PageView.h"

class FoodInfo;
class PageItem;
class VirtualCurrencyLayer;

class FoodShop : public PopupLayer {
public:
    static constexpr const char* kNodeName = "FoodShopName";
    static constexpr int kCardsPerPage = 9;
    static constexpr int kMaxCount = 99;

    // `storePage` counts from 1 and only picks the first page shown.
    static void show(int storePage, int z);
    static FoodShop* create(int storePage);
    virtual bool init(int storePage);

    void onEnter() override;
    // The back key is not the store's: it goes on to the screen below.
    bool onBackKeyDown() override { return false; }
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    // Removal and the leaving ad; no sound of its own (the back button plays one).
    void close();

    // The "Panel" of a shown food's card, null when the food has no card.
    eng::Node* getItemPanel(int foodId) const;
    eng::ui::Timeline* getItemTimeline(int foodId) const;

private:
    using StudioLayer::init;
    void initShoppingCarts();
    void createPageView();
    void doLayout();
    PageItem* createPage(int storeIndex);
    PageItem* initPageItem(int storeIndex);
    void addCard(PageItem* page, FoodInfo* food, int index, bool locked);
    void addLockNode(eng::Node* page, int level);
    void updateFoodAttribute(eng::Node* card, FoodInfo* food);
    void onFoodItemClicked(eng::Ref* sender);
    void onFoodItemMenuClicked(eng::Ref* sender);
    void buy(eng::Node* card, FoodInfo* food, int count);
    void showGetAnimation(FoodInfo* food, int count, const eng::Vec2& start);
    void onPageViewTurned();
    void updateArrows();

    eng::RefPtr<eng::ui::PageView> pageView_;
    std::map<int, eng::RefPtr<eng::Node>> itemPanels_;
    // Held here: a card's timeline outlives the actions of its card, stopped when the pages are rebuilt.
    std::map<int, eng::RefPtr<eng::ui::Timeline>> itemTimelines_;
    std::map<int, eng::Node*> cards_;  // food id -> card node, owned by its page
    std::map<int, int> counts_;        // food id -> the count chosen on its card, 1 to kMaxCount
    int selectedFoodId_ = -1;
    int storePage_ = 1;
    VirtualCurrencyLayer* currencyDisplay_ = nullptr;  // a child of the UI layer
    // The card layout, read once: every entry builds up to nine cards a store from it.
    std::unique_ptr<eng::ui::LayoutDocument> cardDocument_;
};
