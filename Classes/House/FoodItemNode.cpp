/*
 * Builds one food slot from its layout and keeps it in step with the food id and the stock. A
 * non-zero id shows the picture and turns the touch listener on, while 0 shows the store button
 * and turns it off. A touch then runs through touchBegan, touchMoved and touchEnded, which share
 * movedDistance to tell a tap from a drag for the delegate. Layout parts are looked up by name at
 * each use and may be absent, so the code tests them first.
 */
#include "House/FoodItemNode.h"

#include <climits>
#include <cstdio>

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "Care/FoodShop.h"
#include "Component/helper/NodeTouchListener.h"
#include "GameData/FoodInfoManager.h"
#include "eng/Director.h"
#include "eng/EventListenerTouch.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "eng/ui/Button.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/TextAtlas.h"

namespace {

std::string countText(int count) {
    char text[24];
    std::snprintf(text, sizeof text, "/%d", count);
    return text;
}

}  // namespace

FoodItemNode* FoodItemNode::create(int foodId) {
    return eng::createWith<FoodItemNode>([foodId](FoodItemNode& node) { return node.init(foodId); });
}

FoodItemNode::~FoodItemNode() { nodetouch::release(listener); }

// The listener must exist before setFoodID, because updateUI switches it on or off straight away.
// The size is taken from Panel_1 before anything is placed, as both the layout and the guide node
// are positioned by it.
bool FoodItemNode::init(int id) {
    if (!eng::Node::init()) return false;
    initListener();
    layout = eng::ui::loadLayout(kLayout);
    if (!layout) {
        eng::log("FoodItemNode: %s cannot be loaded", kLayout);
        return false;
    }
    eng::ui::doLayout(layout);
    if (eng::Node* panel = layout->findByName("Panel_1")) setContentSize(panel->getContentSize());
    const eng::Size& size = getContentSize();
    layout->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    layout->setPosition(size.width / 2, size.height / 2);
    addChild(layout);
    setFoodID(id);
    eng::Node* guide = eng::Node::create();
    guide->setName(kGuideNodeName);
    guide->setContentSize(eng::Size(50, 50));
    guide->setPosition(size.width / 2 - 25, size.height / 2 - 25);
    addChild(guide);
    return true;
}

void FoodItemNode::initListener() {
    // The listener hangs on a layer above the slot's own content.
    eng::Layer* touchLayer = eng::Layer::create();
    addChild(touchLayer, INT_MAX);
    listener = nodetouch::listen(this, touchLayer);
}

// Callers get null when there is no layout, so they must test the result.
eng::Node* FoodItemNode::part(const char* name) const { return layout ? layout->findByName(name) : nullptr; }

void FoodItemNode::setFoodID(int id) {
    foodId = id;
    updateUI();
}

// With id 20109 and three owned, the number reads "/3" and the picture is content/food/20109.png.
// With none owned the number is hidden, and the early return leaves its text and the picture's
// texture as they were.
void FoodItemNode::updateUI() {
    auto* store = dynamic_cast<eng::ui::Button*>(part("btn_foodstore"));
    auto* number = dynamic_cast<eng::ui::TextAtlas*>(part("number"));
    auto* icon = dynamic_cast<eng::Sprite*>(part("food_icon"));
    eng::Node* food = part("food");
    if (foodId != 0) {
        if (store) store->setVisible(false);
        if (icon) icon->setVisible(true);
        if (food) food->setVisible(true);
        listener->setEnabled(true);
    } else {
        if (store) {
            store->setVisible(true);
            store->addTouchEventListener([this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
                onPlusClick(sender, type);
            });
        }
        if (icon) icon->setVisible(false);
        listener->setEnabled(false);
    }
    const int count = FoodInfoManager::getInstance()->getOwnedFoodCount(foodId);
    if (number) number->setVisible(count > 0);
    if (count < 1) return;
    if (number) number->setString(countText(count));
    if (icon) {
        char image[48];
        std::snprintf(image, sizeof image, "content/food/%d.png", foodId);
        icon->setTexture(image);
    }
}

void FoodItemNode::onPlusClick(eng::Ref*, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::ENDED) return;
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_common.mp3", false);
    FoodShop::show(kStorePage, kStoreZ);
}

void FoodItemNode::updateCount(int count) {
    eng::Node* food = part("food");
    if (food) food->setVisible(true);
    if (count < 1) {
        if (food) food->setVisible(false);
        return;
    }
    if (auto* number = dynamic_cast<eng::ui::TextAtlas*>(part("number"))) number->setString(countText(count));
}

// Converts from the icon's own space, so the result follows the icon wherever the layout puts it;
// without an icon the slot's middle stands in.
eng::Vec2 FoodItemNode::getIconWorldPosition() const {
    eng::Node* icon = part("food_icon");
    if (!icon) return convertToWorldSpace(eng::Vec2(getContentSize().width / 2, getContentSize().height / 2));
    const eng::Size& size = icon->getContentSize();
    return icon->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

bool FoodItemNode::touchBegan(eng::Touch* touch, eng::Event* event) {
    // A hidden shelf (the cat asleep, a photo) takes no touch.
    for (const eng::Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    const eng::Vec2 point = convertToNodeSpace(touch->getLocation());
    const eng::Size& size = getContentSize();
    if (!eng::Rect(0, 0, size.width, size.height).containsPoint(point)) return false;
    movedDistance = 0;
    if (dragDelegate) dragDelegate->onItemDragBegin(this, touch, event);
    return true;
}

// Adds up the path, not the distance from the start: 6 units right and 6 back make 12, above the
// limit of 10, so the touch counts as a drag although the finger is back where it began.
void FoodItemNode::touchMoved(eng::Touch* touch, eng::Event* event) {
    movedDistance += touch->getDelta().length();
    if (movedDistance > kDragAbove && dragDelegate) dragDelegate->onItemDraged(this, touch, event);
}

void FoodItemNode::touchEnded(eng::Touch* touch, eng::Event* event) {
    // The delegate may drop this node during its callback; the reference keeps it alive for the
    // reset of movedDistance below.
    eng::RefPtr<FoodItemNode> keep(this);
    if (dragDelegate) {
        if (movedDistance > kDragAbove)
            dragDelegate->onItemDragEnd(this, touch, event);
        else
            dragDelegate->onItemClicked(this);
    }
    movedDistance = 0;
}
