/*
 * Shows the food stores as a page view, one page per store, and sells from the cards on it. init
 * loads the fixed layout, while each onEnter rebuilds the pages through doLayout, which empties
 * the maps keyed by food id before addCard fills them again. A button carries the food id as its
 * tag, and the maps lead from that id to the card, panel, timeline and chosen count. A purchase
 * commits payment, task count and stock as one step before the bought food flies into the cart.
 */
#include "Care/FoodShop.h"

#include <algorithm>
#include <string>

#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Care/CareSupport.h"
#include "Care/PageItem.h"
#include "GameData/DurableStep.h"
#include "GameData/FoodInfo.h"
#include "GameData/FoodInfoManager.h"
#include "GameData/Price.h"
#include "Journal/GuidanceController.h"
#include "Progression/TaskManager.h"
#include "Common/VirtualCurrencyLayer.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/ui/Button.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace {

const char* const kLayout = "store_ui.csb";
const char* const kCardLayout = "commodity_icon.csb";
const char* const kLockLayout = "store_lock.csb";
const char* const kLockText = "达到%d级解锁该商店";
const char* const kDiamondIcon = "ui_public/public/currency/diamond/diamond_icon.png";
const char* const kFoodImage = "content/food/%d.png";
const char* const kAdPlacement = "main";

// Store n sells the foods of shop id kFirstShopId + kShopIdStep * n, so store 1 is shop 20100 and
// store 3 is shop 20300.
constexpr int kFirstShopId = 20000;
constexpr int kShopIdStep = 100;
constexpr int kGrowthPotionId = 20405;  // the only food with a description line
constexpr int kSelectedZ = 100;
// Card grid inside "content_box": three columns, rows 190 apart, the lowest row's centre 85 up.
constexpr float kRowHeight = 190;
constexpr float kRowBase = 85;

// Pairs a FoodInfo getter with its icon, so that one loop can handle all the effects alike.
struct Effect {
    int (FoodInfo::*value)() const;
    const char* icon;
};
// The order matters: an effect listed earlier takes the lower-numbered panel on the card.
const Effect kEffects[] = {
    {&FoodInfo::get_mood, "ui_public/store/detailed/attribute_mood.png"},
    {&FoodInfo::get_hunger, "ui_public/store/detailed/attribute_food.png"},
    {&FoodInfo::get_cleaness, "ui_public/store/detailed/attribute_clean.png"},
    {&FoodInfo::get_sleepiness, "ui_public/store/detailed/attribute_sleep.png"},
};

void play(const char* file) { ZBAudioUtil::getInstance()->playEffect(file, false); }

// snprintf cuts the result after 127 bytes; the formats used here stay well below that.
std::string formatted(const char* format, int value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

template <class T>
T child(eng::Node* parent, const std::string& name) {
    return broloFramework::findViewByName<T>(parent, name);
}

void setText(eng::Node* parent, const char* name, const std::string& text) {
    if (auto* label = child<eng::ui::Text*>(parent, name)) label->setString(text);
}

// What a card shows is what buying it charges.
Price unitPrice(const FoodInfo* food) { return priceOf(food->get_cost_coin(), food->get_cost_diamond()); }

// One beat takes two seconds, one to grow to 1.3 and one to shrink back to 1.0.
eng::RepeatForever* pulse() {
    return eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(1.0f, 1.3f), eng::ScaleTo::create(1.0f, 1.0f)));
}

// An empty node of the target's size at its centre: where the tutorial points.
void addGuideTarget(eng::Node* target, const char* name) {
    if (!target) return;
    eng::Node* guide = eng::Node::create();
    guide->setName(name);
    guide->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    guide->setContentSize(target->getContentSize());
    guide->setPosition(target->getContentSize().width / 2, target->getContentSize().height / 2);
    target->addChild(guide);
}

}  // namespace

void FoodShop::show(int storePage, int z) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    FoodShop* shop = create(storePage);
    if (!scene || !shop) {
        eng::log("FoodShop::show: no %s for page %d", scene ? "store" : "running scene", storePage);
        return;
    }
    scene->addChild(shop, z);
}

FoodShop* FoodShop::create(int storePage) {
    return eng::createWith<FoodShop>([storePage](FoodShop& shop) { return shop.init(storePage); });
}

bool FoodShop::init(int storePage) {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    // Counts from 1. No page is built yet; doLayout reads this value when the shop enters.
    storePage_ = storePage;
    setName(kNodeName);
    setLeavingAd(kAdPlacement);
    initShoppingCarts();
    currencyDisplay_ = VirtualCurrencyLayer::create();
    if (currencyDisplay_) addToUILayer(currencyDisplay_, 0);
    return true;
}

eng::Node* FoodShop::getItemPanel(int foodId) const {
    // An id without a card gives null. onFoodItemClicked relies on this for the first click, when
    // selectedFoodId_ is still -1 and there is no old panel to reset.
    auto it = itemPanels_.find(foodId);
    return it == itemPanels_.end() ? nullptr : it->second.get();
}

eng::ui::Timeline* FoodShop::getItemTimeline(int foodId) const {
    auto it = itemTimelines_.find(foodId);
    return it == itemTimelines_.end() ? nullptr : it->second.get();
}

void FoodShop::onEnter() {
    PopupLayer::onEnter();
    // The pages have to exist before updateArrows, which compares the current index with the page
    // count.
    doLayout();
    updateArrows();
    auto* previous = findViewByName<eng::Node*>(root_, "btn_previous");
    auto* next = findViewByName<eng::Node*>(root_, "btn_next");
    // Every entry starts the pulse afresh rather than stacking another.
    for (eng::Node* arrow : {previous, next}) {
        if (!arrow) continue;
        arrow->stopAllActions();
        arrow->runAction(pulse());
    }
    play("sounds/ui/bt_pop.mp3");
}

void FoodShop::initShoppingCarts() {
    struct Part {
        const char* image;
        int z;
    };
    // The bought food lands at z 1, between the back and the front of the cart.
    const Part parts[] = {{"content/public/box_p.png", 0}, {"content/public/box_2.png", 0}, {"content/public/box_1.png", 100}};
    for (const Part& part : parts) {
        eng::Sprite* sprite = eng::Sprite::create(part.image);
        if (!sprite) continue;
        sprite->setAnchorPoint(eng::Vec2(0.5f, 0));
        sprite->setPosition(broloFramework::SCREEN_SIZE.width / 2, 0);
        addToUILayer(sprite, part.z);
    }
}

void FoodShop::createPageView() {
    pageView_ = eng::ui::PageView::create();
    pageView_->setContentSize(eng::Size(PageItem::kPageWidth, broloFramework::SCREEN_SIZE.height));
    pageView_->setUsingCustomScrollThreshold(true);
    // Dragging by a quarter of the page width is enough to turn the page.
    pageView_->setCustomScrollThreshold(PageItem::kPageWidth / 4);
    pageView_->addEventListener([this](eng::Ref*, eng::ui::PageView::EventType) { onPageViewTurned(); });
    // Half the difference between page and screen width hangs over on each side: a page of 1000 on
    // a screen of 800 starts at -100.
    pageView_->setPosition(-(PageItem::kPageWidth - broloFramework::SCREEN_SIZE.width) / 2, 0);
    addToContentLayer(pageView_.get(), 0);
}

void FoodShop::doLayout() {
    if (!pageView_) createPageView();
    // The maps go together with the pages, since their entries belong to the cards being removed.
    // The selection is dropped too, and addCard starts the counts at 1 again.
    pageView_->removeAllPages();
    itemPanels_.clear();
    itemTimelines_.clear();
    cards_.clear();
    counts_.clear();
    selectedFoodId_ = -1;
    const int stores = FoodInfoManager::getInstance()->getFoodShopCount();
    for (int n = 1; n <= stores; ++n)
        if (PageItem* page = initPageItem(n)) pageView_->addPage(page);
    // Stores count from 1 and pages from 0, so store 3 opens at index 2.
    pageView_->setCurrentPageIndex(storePage_ - 1);
}

PageItem* FoodShop::createPage(int storeIndex) { return PageItem::create(storeIndex); }

PageItem* FoodShop::initPageItem(int storeIndex) {
    PageItem* page = createPage(storeIndex);
    if (!page) return nullptr;
    const std::vector<FoodInfo*> foods = FoodInfoManager::getInstance()->getFoodsByShopID(kFirstShopId + kShopIdStep * storeIndex);
    // A store without foods has nothing to lock.
    const int level = RoleAttributeManager::getInstance()->getCurrentLevel();
    // The first food's unlock level decides for the whole store: with an unlock level of 5, a
    // player at level 4 finds it locked and one at level 5 finds it open. The check for an empty
    // list must come first, because front() needs an element.
    const bool locked = !foods.empty() && level < foods.front()->get_unlock_level();
    // Foods beyond kCardsPerPage get no card.
    const int shown = std::min<int>(kCardsPerPage, static_cast<int>(foods.size()));
    for (int i = 0; i < shown; ++i) addCard(page, foods[i], i, locked);
    if (locked) addLockNode(page, foods.front()->get_unlock_level());
    return page;
}

void FoodShop::addCard(PageItem* page, FoodInfo* food, int index, bool locked) {
    // The card layout is read from its file once and then built from memory for each card. After a
    // failed read the document stays in place without a root, so the file is not read again for
    // the next card.
    if (!cardDocument_) {
        cardDocument_ = std::make_unique<eng::ui::LayoutDocument>();
        if (!eng::ui::readLayoutDocument(kCardLayout, *cardDocument_)) cardDocument_->root.reset();
    }
    eng::Node* card = cardDocument_->root ? eng::ui::buildLayout(*cardDocument_) : nullptr;
    auto* panel = card ? child<eng::Node*>(card, "Panel") : nullptr;
    if (!panel) {
        eng::log("%s: no card with a Panel for food %d", kCardLayout, food->get_id());
        return;
    }
    const int id = food->get_id();
    card->setName("food_" + std::to_string(id));
    if (eng::ui::Timeline* timeline =
            cardDocument_->timeline ? eng::ui::Timeline::create(cardDocument_->timeline) : nullptr) {
        card->runAction(timeline);
        timeline->play("default", true);
        itemTimelines_[id] = timeline;
    }
    if (auto* icon = child<eng::ui::Button*>(card, "food_icon")) {
        // The tag hands the food id to the click handlers, which find everything else through the
        // maps.
        icon->setTag(id);
        icon->loadTextureNormal(formatted(kFoodImage, id));
        icon->addClickEventListener([this](eng::Ref* sender) { onFoodItemClicked(sender); });
        icon->setTouchEnabled(!locked);
    }
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(panel)) {
        // The panel takes touches but neither swallows them nor stops them from propagating, so a
        // swipe that starts on a card can still reach the page view.
        widget->setTouchEnabled(true);
        widget->setSwallowTouches(false);
        widget->setPropagateTouchEvents(true);
    }
    itemPanels_[id] = panel;
    // The card and its panel are stored separately because the panel is moved out of the card
    // further down; a search beneath the card no longer finds it or its children.
    cards_[id] = card;
    for (const char* name : {"btn_reduce", "btn_plus", "btn_buy"}) {
        auto* button = child<eng::ui::Button*>(card, name);
        if (!button) continue;
        button->setTag(id);
        button->addClickEventListener([this](eng::Ref* sender) { onFoodItemMenuClicked(sender); });
    }
    // The tutorial's targets exist only on the first card of the first store.
    if (page->getStoreIndex() == 1 && index == 0) {
        addGuideTarget(panel, "guideFood");
        addGuideTarget(child<eng::Node*>(card, "btn_buy"), "price_guide");
    }
    updateFoodAttribute(card, food);
    setText(card, "title", food->get_name());
    const Price price = unitPrice(food);
    setText(card, "price", formatted("%d", price.amount));
    if (price.currency == kCurrencyDiamond)
        if (auto* coin = child<eng::Sprite*>(card, "coin_icon")) coin->setTexture(kDiamondIcon);
    // The stored count and its label start out equal, and onFoodItemMenuClicked changes them
    // together.
    counts_[id] = 1;
    setText(card, "count", "1");

    // The grid is laid out in the page's own space: the page is not in the view yet.
    eng::Node* box = child<eng::Node*>(page->getPageRootNode(), "content_box");
    eng::Vec2 origin;
    float width = PageItem::kPageWidth;
    // Without a "content_box" the grid starts at the page's corner and spans the full page width.
    if (box) {
        origin = box->convertToWorldSpace(eng::Vec2::ZERO);
        width = box->getContentSize().width;
    }
    // Column is index % 3 and row is index / 3, counted from the top. With the origin at (0, 0)
    // and a width of 600, the columns are centred at 100, 300 and 500; index 4 is the middle
    // column of the middle row and lands at (300, 85 + 190) = (300, 275).
    const eng::Vec2 centre(origin.x + width / 6 + (width / 3) * (index % 3),
                           origin.y + kRowBase + kRowHeight * (2 - index / 3));
    // The reference keeps the panel alive while it has no parent, and detaching without cleanup
    // leaves its running actions in place.
    eng::RefPtr<eng::Node> keepPanel(panel);
    panel->removeFromParentAndCleanup(false);
    panel->setPosition(centre);
    // The card is set back by half the panel's size so that what remains in it lines up with the
    // panel: a panel of 180 by 170 centred at (300, 275) puts the card at (210, 190).
    const eng::Size half(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
    card->setPosition(centre.x - half.width, centre.y - half.height);
    page->addChild(card);
    // As a direct child of the page the panel can be raised above the neighbouring cards, which
    // onFoodItemClicked does for the selected food.
    page->addChild(panel);
}

void FoodShop::addLockNode(eng::Node* page, int level) {
    eng::Node* lock = eng::ui::loadLayout(kLockLayout);
    if (!lock) return;
    // The size is set before doLayout, so that the lock's children are arranged for the whole
    // page.
    lock->setContentSize(page->getContentSize());
    eng::ui::doLayout(lock);
    if (eng::ui::Timeline* timeline = eng::ui::loadTimeline(kLockLayout)) lock->runAction(timeline);
    page->addChild(lock, kTopZ);
    setText(lock, "Text_1", formatted(kLockText, level));
}

void FoodShop::updateFoodAttribute(eng::Node* card, FoodInfo* food) {
    // Everything is hidden first because the loop below only switches panels on.
    for (int k = 1; k <= 4; ++k)
        if (auto* panel = child<eng::Node*>(card, "attribute_panel_" + std::to_string(k))) panel->setVisible(false);
    if (auto* describe = child<eng::Node*>(card, "text_describe")) describe->setVisible(food->get_id() == kGrowthPotionId);
    int k = 0;
    // Positive values fill the panels from 1 upwards without gaps: mood 0, hunger 20, cleanness 0
    // and sleepiness 5 show hunger in panel 1 and sleepiness in panel 2, and panels 3 and 4 stay
    // hidden.
    for (const Effect& effect : kEffects) {
        const int value = (food->*effect.value)();
        if (value <= 0) continue;
        const std::string n = std::to_string(++k);
        auto* panel = child<eng::Node*>(card, "attribute_panel_" + n);
        if (!panel) continue;
        panel->setVisible(true);
        if (auto* icon = child<eng::Sprite*>(panel, "attribute_" + n)) icon->setTexture(effect.icon);
        setText(panel, ("number_" + n).c_str(), std::to_string(value));
    }
}

void FoodShop::onFoodItemClicked(eng::Ref* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    const int id = button->getTag();
    if (id == selectedFoodId_ || !getItemPanel(id)) return;
    if (eng::Node* old = getItemPanel(selectedFoodId_)) {
        if (auto* select = child<eng::Node*>(old, "icon_select")) select->setVisible(false);
        if (eng::ui::Timeline* timeline = getItemTimeline(selectedFoodId_)) timeline->play("out", false);
        // The old panel returns to 0 before the new one gets kSelectedZ, so two panels do not
        // compete for the top.
        old->setLocalZOrder(0);
    }
    selectedFoodId_ = id;
    play("sounds/ui/bt_folder.mp3");
    if (eng::ui::Timeline* timeline = getItemTimeline(id)) timeline->play("click", false);
    eng::Node* panel = getItemPanel(id);
    if (auto* select = child<eng::Node*>(panel, "icon_select")) select->setVisible(true);
    panel->setLocalZOrder(kSelectedZ);
}

void FoodShop::onFoodItemMenuClicked(eng::Ref* sender) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    const int id = button->getTag();
    FoodInfo* food = FoodInfoManager::getInstance()->getFoodInfo(id);
    auto it = cards_.find(id);
    if (!food || it == cards_.end()) {
        eng::log("FoodShop: no card for food %d", id);
        return;
    }
    eng::Node* card = it->second;
    // A reference into the map: a changed count is stored at once and is what the next purchase
    // uses.
    int& count = counts_[id];
    const std::string& name = button->getName();
    if (name == "btn_buy") {
        buy(card, food, count);
        return;
    }
    // The count stays between 1 and kMaxCount; reducing at 1 or adding at the maximum changes
    // nothing.
    if (name == "btn_reduce") count = std::max(count - 1, 1);
    else if (name == "btn_plus") count = std::min(count + 1, kMaxCount);
    setText(card, "count", std::to_string(count));
    // The label shows the total, so a unit price of 30 with a count of 3 reads 90.
    setText(card, "price", formatted("%d", unitPrice(food).amount * count));
}

void FoodShop::buy(eng::Node* card, FoodInfo* food, int count) {
    play("sounds/ui/bt_shop_buy.mp3");
    const int id = food->get_id();
    // The payment, the stock and the task count reach the disk together or not at all.
    DurableStep step("food " + std::to_string(id) + " x " + std::to_string(count));
    if (!care::pay(food->get_cost_coin(), food->get_cost_diamond(), count)) return;
    // Counted once the purse has paid, so a refused purchase does not advance the task.
    TaskManager::getInstance()->increaseTaskOperationCount("buyfood", count);
    FoodInfoManager::getInstance()->updateOwnedFoodCount(id, count);
    // The flying icon and the analytics events come after the commit, so a purchase that could not
    // be stored is neither shown nor reported.
    if (!step.commit()) return;
    eng::Node* select = child<eng::Node*>(getItemPanel(food->get_id()), "icon_select");
    // The flight starts at the centre of the panel's selection mark, or of the card if there is
    // none. The point is taken in world space because the icon goes to the UI layer and not to the
    // page.
    eng::Node* from = select ? select : card;
    const eng::Vec2 start =
        from->convertToWorldSpace(eng::Vec2(from->getContentSize().width / 2, from->getContentSize().height / 2));
    showGetAnimation(food, count, start);
}

void FoodShop::showGetAnimation(FoodInfo* food, int count, const eng::Vec2& start) {
    const int id = food->get_id();
    // Integer division turns the food id into its store number: 20103 / 100 - 200 is 1, giving
    // "Buy_Food_1". The event is sent once per unit, so a count of 3 sends it three times.
    const std::string event = formatted("Buy_Food_%d", id / 100 - 200);
    for (int i = 0; i < count; ++i) ZBAnalysis::getInstance()->sendEvent(event, "");
    eng::Sprite* icon = eng::Sprite::create(formatted(kFoodImage, id));
    if (!icon) return;
    icon->setPosition(start);
    addToUILayer(icon, 1);
    const float w = broloFramework::SCREEN_SIZE.width;
    // On a screen 800 wide the landing point lies between about 335 and 465 across and 130 to 200
    // up, so repeated purchases spread out in the cart.
    const eng::Vec2 end(static_cast<float>(GameUtils::randomI(static_cast<int>(w / 2 - 65), static_cast<int>(w / 2 + 65))),
                        static_cast<float>(GameUtils::randomI(130, 200)));
    // Foods of a row's three columns swing right, straight up and left.
    const eng::Vec2 control = start + eng::Vec2(100.0f * (1 - ((id % 100 - 1) % 3)), 100);
    // Both control points are the same, which makes a single bend: an id ending in 01 swings 100
    // to the right, 02 goes straight up first and 03 swings 100 to the left. The action only moves
    // the icon, which then stays in the cart.
    icon->runAction(eng::BezierTo::create(0.5f, eng::BezierConfig{control, control, end}));
}

void FoodShop::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    if (type != TouchType::ENDED || !button || !pageView_) return;
    const std::string& name = button->getName();
    const ssize_t current = pageView_->getCurrentPageIndex();
    if (name == "btn_previous") {
        // The target is held at page 0 here, and the next button likewise scrolls only while a
        // further page exists.
        pageView_->scrollToPage(std::max<ssize_t>(current - 1, 0));
        play("sounds/ui/page_turning.mp3");
    } else if (name == "btn_next") {
        if (current + 1 < pageView_->getPageCount()) pageView_->scrollToPage(current + 1);
        play("sounds/ui/page_turning.mp3");
    } else if (name == "btn_back") {
        play("sounds/ui/bt_common.mp3");
        close();
        if (GuidanceController::getInstance()->isProgramGuiding()) ZBAnalysis::getInstance()->sendEvent("NoviceGuide_11", "");
    }
}

void FoodShop::onPageViewTurned() { updateArrows(); }

void FoodShop::updateArrows() {
    if (!pageView_) return;
    const ssize_t current = pageView_->getCurrentPageIndex();
    // An arrow is hidden where there is no page to turn to: of three pages, index 0 hides the
    // previous arrow, index 2 the next one and index 1 shows both. A single page hides both.
    if (auto* previous = findViewByName<eng::Node*>(root_, "btn_previous")) previous->setVisible(current != 0);
    if (auto* next = findViewByName<eng::Node*>(root_, "btn_next")) next->setVisible(current + 1 < pageView_->getPageCount());
}

// leave() runs only if beginClosing() returns true, so a call that it refuses does nothing.
void FoodShop::close() {
    // The store's layout has no "out": it leaves at once.
    if (beginClosing()) leave();
}
