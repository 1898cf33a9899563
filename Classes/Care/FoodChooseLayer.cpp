/*
 * Attaches a list of dishes with coin prices to a parent node and turns a press on a buy button
 * into a paid dish. The id is read from the name of the button's parent node and checked against
 * the catalogue, then the payment and the note of the owed dish are committed as one step. Only
 * after that commit does the callback receive the id and the popup close. The close button closes
 * the popup and pops the current scene instead.
 */
#include "Care/FoodChooseLayer.h"

#include <charconv>
#include <string>

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "Care/FoodMakeScene.h"
#include "GameData/DurableStep.h"
#include "GameData/FoodInfo.h"
#include "GameData/FoodInfoManager.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Common/ExchangePopup.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace {

const char* const kLayout = "food_choose.csb";
const char* const kDishPrefix = "food_";

void play(const char* file) { ZBAudioUtil::getInstance()->playEffect(file, false); }

// The dish id a node "food_<id>" stands for; 0 when the name holds none.
int dishIdOf(const std::string& name) {
    const std::string prefix = kDishPrefix;
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    int id = 0;
    const char* begin = name.data() + prefix.size();
    const char* end = name.data() + name.size();
    // The whole rest of the name has to parse as a number: "food_12" gives 12, while "food_12b"
    // stops early and "food_" fails, so both give 0.
    auto [stop, error] = std::from_chars(begin, end, id);
    return error == std::errc() && stop == end ? id : 0;
}

}  // namespace

FoodChooseLayer* FoodChooseLayer::showInNode(eng::Node* parent, const DismissCallback& callback) {
    FoodChooseLayer* popup = parent ? create() : nullptr;
    if (!popup) return nullptr;
    popup->setDismissCallback(callback);
    parent->addChild(popup, kTopZ);
    return popup;
}

FoodChooseLayer* FoodChooseLayer::create() { return eng::createWithInit<FoodChooseLayer>(); }

bool FoodChooseLayer::init() {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    updateUI();
    return true;
}

void FoodChooseLayer::updateUI() {
    for (FoodInfo* dish : FoodInfoManager::getInstance()->getAllCookingFoodInfo()) {
        // The node name built here is the one dishIdOf takes apart when a dish is bought, so both
        // depend on kDishPrefix.
        auto* node = findViewByName<eng::Node*>(root_, kDishPrefix + std::to_string(dish->get_id()));
        auto* price = findViewByName<eng::ui::Text*>(node, "price");
        if (price) price->setString(std::to_string(dish->get_cost_coin()));
        else eng::log("%s: no price for dish %d", kLayout, dish->get_id());
    }
}

void FoodChooseLayer::onEnter() {
    PopupLayer::onEnter();
    play("sounds/ui/bt_pop.mp3");
    if (timeline_) timeline_->play("in", false);
}

void FoodChooseLayer::onExit() {
    ZBAudioUtil::getInstance()->saveAudioConfig();
    PopupLayer::onExit();
}

void FoodChooseLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (type != TouchType::ENDED || !button || isClosing()) return;
    // The callback and close() may drop the last reference to this popup, so one is held until the
    // handler returns.
    eng::RefPtr<FoodChooseLayer> hold(this);
    if (button->getName() == "btn_buy") {
        buy(button->getParent());
    } else if (button->getName() == "btn_close") {
        close();
        eng::Director::getInstance()->popScene();
    }
}

void FoodChooseLayer::buy(eng::Node* dish) {
    const int id = dish ? dishIdOf(dish->getName()) : 0;
    FoodInfo* food = FoodInfoManager::getInstance()->getFoodInfo(id);
    if (!food || !food->get_is_cooking_food()) {
        eng::log("%s: %s is no dish", kLayout, dish ? dish->getName().c_str() : "(none)");
        return;
    }
    // The catalogue's price, whatever the label shows.
    const int price = food->get_cost_coin();
    VirtualCurrencyManager* purse = VirtualCurrencyManager::getInstance();
    if (!purse->isVitrualCurrencyPlenty(kCurrencyGold, price)) {
        ExchangePopup::show(price);
        return;
    }
    {
        // The payment and the dish it owes reach the disk together; the store could not take them (logged):
        // nothing was taken and no cooking starts.
        DurableStep step("dish " + std::to_string(id));
        // A refused payment returns with the step uncommitted and the popup still open, so another
        // dish can be chosen.
        if (!purse->costVitrualCurrency(kCurrencyGold, price)) return;
        FoodMakeScene::oweDish(id);
        if (!step.commit()) return;
    }
    play("sounds/ui/pay_to_unlock.mp3");
    if (callback_) callback_(id);
    close();
}
