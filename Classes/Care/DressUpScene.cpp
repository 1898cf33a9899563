/*
 * Lets the player browse clothes by body part on a preview cat, wear or take off an item, and buy
 * it. A tab sets part_ and loads items_; browsePositions_ remembers the index shown for each part,
 * and the arrow buttons move it. Showing an item changes the preview and the details panel alone.
 * The saved dress data changes when the wear switch is used or a purchase goes through, so the
 * preview may show something the cat does not wear.
 */
#include "Care/DressUpScene.h"

#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Care/CareSupport.h"
#include "Care/SkinChooseScene.h"
#include "DressUp/DressDataManager.h"
#include "DressUp/DressUtils.h"
#include "GameData/CatInfoManager.h"
#include "GameData/DurableStep.h"
#include "GameData/ClothesInfo.h"
#include "GameData/ClothesInfoManager.h"
#include "Common/ExchangePopup.h"
#include "Progression/TaskManager.h"
#include "Common/VirtualCurrencyLayer.h"
#include "Role/CatPreview.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/TextureCache.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/Timeline.h"

namespace {

const char* const kLayout = "scene_ui.csb";
const char* const kDressLayout = "scene_dress.csb";
const char* const kBackground = "bg/dress.jpg";
const char* const kSwitch = "switch";
constexpr int kDressTaskId = 90105;
constexpr float kPreviewScale = 0.65f;
constexpr float kPreviewBelowMiddle = 400;
constexpr int kDressLayoutZ = 100;
constexpr int kPreviewZ = 10;

void play(const char* file) { ZBAudioUtil::getInstance()->playEffect(file, false); }

// For putting an item on, by the switch or by buying it. Taking one off does not come here:
// onSwitch then refreshes the experience rate without adding experience or task progress.
void wearingCounts() {
    RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    cat->increaseUserExp(1);
    cat->flushExperienceRate();
    TaskManager::getInstance()->increaseTaskOperationCount(kDressTaskId, 1);
}

}  // namespace

eng::Scene* DressUpScene::createScene() {
    DressUpScene* layer = create();
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

DressUpScene* DressUpScene::create() { return eng::createWithInit<DressUpScene>(); }

DressUpScene::~DressUpScene() {
    // The children go first, so that the textures they held count as unused when the cache is
    // cleared. The director is only peeked at and may already be gone.
    removeAllChildren();
    if (eng::Director* director = eng::Director::peekInstance()) director->getTextureCache()->removeUnusedTextures();
}

bool DressUpScene::init() {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    setBackground(kBackground);
    // Comes before initRoleSpine, which measures a panel of this layout to place the cat.
    initDressUI();
    initRoleSpine();
    currencyDisplay_ = VirtualCurrencyLayer::create();
    if (currencyDisplay_) addToUILayer(currencyDisplay_, 0, 0);
    if (timeline_) timeline_->play("default", false);
    return true;
}

void DressUpScene::initDressUI() {
    dressLayout_ = eng::ui::loadLayout(kDressLayout);
    if (!dressLayout_) return;
    eng::ui::doLayout(dressLayout_);
    setClickForCheckBoxs(dressLayout_, nullptr);
    addToContentLayer(dressLayout_, kDressLayoutZ, 0);
    if (eng::ui::Timeline* timeline = eng::ui::loadTimeline(kDressLayout)) {
        dressLayout_->runAction(timeline);
        timeline->play("in", false);
    }
    setClickForBtns(dressLayout_, nullptr);
}

void DressUpScene::initRoleSpine() {
    preview_ = care::createCatPreview(kPreviewScale);
    if (!preview_) return;
    auto* panel = findViewByName<eng::Node*>(dressLayout_, "Panel_1");
    const float panelWidth = panel ? panel->getContentSize().width : 0;
    // Centres the cat in the width the panel leaves free: on a screen 1000 wide with a panel of
    // 300, x is 350. Without the panel the width is 0 and the cat stands in the middle.
    preview_->setPosition((broloFramework::SCREEN_SIZE.width - panelWidth) / 2,
                          broloFramework::SCREEN_SIZE.height / 2 - kPreviewBelowMiddle);
    addToContentLayer(preview_, kPreviewZ, 0);
}

void DressUpScene::onEnter() {
    StudioLayer::onEnter();
    if (!preview_) return;
    // Every entry: a skin chosen in the skin scene shows on return.
    RoleAttributeManager::hideCatDecorateSlots(preview_);
    if (CatInfo* cat = CatInfoManager::getInstance()->getCurrentCatInfo())
        RoleAttributeManager::changeCatSkin(preview_, cat->get_id());
    // The clothes go on last, after the slots are cleared and the skin is set.
    catpreview::dress(preview_);
}

void DressUpScene::onExit() { StudioLayer::onExit(); }

namespace {

// Searches the tree depth first for the check box whose name, after its first kTabPrefix
// characters, equals the part. Names no longer than the prefix are passed over before substr, and
// the wear switch is excluded because it is a check box but no tab.
eng::ui::CheckBox* findTabBelow(eng::Node* node, const std::string& part) {
    if (!node) return nullptr;
    auto* box = dynamic_cast<eng::ui::CheckBox*>(node);
    const std::string& name = node->getName();
    if (box && name != kSwitch && name.size() > DressUpScene::kTabPrefix && name.substr(DressUpScene::kTabPrefix) == part)
        return box;
    for (eng::Node* child : node->getChildren())
        if (eng::ui::CheckBox* found = findTabBelow(child, part)) return found;
    return nullptr;
}

}  // namespace

eng::ui::CheckBox* DressUpScene::findTab(const std::string& part) const {
    if (part.empty()) return nullptr;
    eng::ui::CheckBox* found = findTabBelow(root_, part);
    return found ? found : findTabBelow(dressLayout_, part);
}

void DressUpScene::onCheckBoxClick(eng::Ref* sender, CheckBoxType type) {
    auto* box = dynamic_cast<eng::ui::CheckBox*>(sender);
    if (!box) return;
    // Tabs and the wear switch share this handler and are told apart by name.
    if (box->getName() == kSwitch) {
        play("sounds/ui/bt_change.mp3");
        onSwitch(type == CheckBoxType::SELECTED);
        return;
    }
    chooseTab(box);
}

void DressUpScene::chooseTab(eng::ui::CheckBox* tab) {
    const std::string& name = tab->getName();
    if (name.size() <= kTabPrefix) {
        eng::log("%s: tab %s names no part", kDressLayout, name.c_str());
        return;
    }
    // The old tab is looked up through part_, so it must be unselected before part_ changes. When
    // the same tab is pressed again this unselects it, and the setSelected at the end selects it
    // once more.
    if (eng::ui::CheckBox* previous = findTab(part_)) previous->setSelected(false);
    part_ = name.substr(kTabPrefix);
    items_ = ClothesInfoManager::getInstance()->getClothes(part_);
    changeClothes(false);
    tab->setSelected(true);
}

// Moves one item back or forward in the current part and wraps at both ends: with five items,
// forward from 4 gives 0 and back from 0 gives 4. On the first look at a part there is no stored
// position, and the step is replaced by the index of the worn item.
void DressUpScene::changeClothes(bool previous) {
    play("sounds/ui/page_turning.mp3");
    // No part chosen, or a part without items: nothing to show.
    if (part_.empty() || items_.empty()) return;
    const int count = static_cast<int>(items_.size());
    auto it = browsePositions_.find(part_);
    const bool browsed = it != browsePositions_.end();
    int p = browsed ? it->second : 0;
    if (browsed) browsePositions_.erase(it);
    p += previous ? -1 : 1;
    if (p < 0) p = count - 1;
    if (p >= count) p = 0;
    if (!browsed) {
        // The first look at a part starts from what the cat wears in it.
        const long worn = DressDataManager::getInstance()->getUserLatestDressData(part_);
        // The last two digits of an item's id are its place counted from 1, so an id ending in 03
        // gives index 2. Nothing worn, or an index outside the list, starts at the first item.
        p = worn > 0 ? static_cast<int>(worn % 100) - 1 : 0;
        if (p < 0 || p >= count) p = 0;
    }
    browsePositions_[part_] = p;
    changeClothes(items_[p]);
}

// Puts the item on the preview without saving it. Null means the bare part: id 0 is used for
// part_, and the details panel keeps its text.
void DressUpScene::changeClothes(ClothesInfo* item) {
    if (preview_) {
        const std::string part = item ? item->get_type() : part_;
        DressUtils::changeClothesWithSpine(preview_, part, DressUtils::clothesImageBase(part, item ? item->get_id() : 0),
                                           true);
    }
    // The panel slides in for the first item shown and not again until onSwitch has reset the
    // flag.
    if (!panelShown_) {
        panelShown_ = true;
        if (timeline_) timeline_->play("in", false);
    }
    updateIntroduceNode(item);
}

void DressUpScene::updateIntroduceNode(ClothesInfo* item) {
    if (!item) return;
    care::Details details;
    details.name = item->get_name();
    details.costCoin = item->get_cost_coin();
    details.costDiamond = item->get_cost_diamond();
    details.unlocked = item->isUnlock();
    if (item->get_exp() > 0.0001) details.rate = std::to_string(item->get_exp() * 100) + "%";
    details.unlockLevel = item->get_unlock_level();
    details.levelLocked = RoleAttributeManager::getInstance()->getCurrentLevel() < item->get_unlock_level();
    care::showDetails(root_, details);
    if (auto* wear = findViewByName<eng::ui::CheckBox*>(root_, kSwitch)) {
        // Cleared first, then ticked if the saved item of this type is the one on display, so
        // browsing past the worn item shows the switch on.
        wear->setSelected(false);
        if (DressDataManager::getInstance()->getUserLatestDressData(item->get_type()) == item->get_id())
            wear->setSelected(true);
    }
}

// The item the switch and the buy button act on. A part without a stored position falls back to
// its first item; null means that there is nothing to act on.
ClothesInfo* DressUpScene::getCurrentDisplayClothesInfo() const {
    if (part_.empty() || items_.empty()) return nullptr;
    auto it = browsePositions_.find(part_);
    const int p = it == browsePositions_.end() ? 0 : it->second;
    return p >= 0 && p < static_cast<int>(items_.size()) ? items_[p] : items_.front();
}

void DressUpScene::onSwitch(bool wear) {
    ClothesInfo* item = getCurrentDisplayClothesInfo();
    if (!item) return;
    DressDataManager* dress = DressDataManager::getInstance();
    if (wear) {
        // The preview already shows the item from browsing, so wearing it needs no more than
        // saving and counting.
        dress->saveUserLatestDressData(item->get_type(), item->get_id());
        wearingCounts();
        return;
    }
    // Taking off shows the bare part and stores 0 for it. The panel then slides out, and the
    // part's position is forgotten, so that the next look starts afresh from the saved data.
    changeClothes(nullptr);
    dress->saveUserLatestDressData(part_, 0);
    RoleAttributeManager::getInstance()->flushExperienceRate();
    if (!timeline_) {
        panelShown_ = false;
        browsePositions_.erase(part_);
        return;
    }
    eng::ui::Timeline* timeline = timeline_;
    timeline_->setLastFrameCallFunc([this, timeline] {
        // Cleared so that a later run of the timeline, such as the next "in", does not reset the
        // panel again.
        timeline->clearLastFrameCallFunc();
        panelShown_ = false;
        browsePositions_.erase(part_);
    });
    timeline_->play("out", false);
}

// Buys the displayed item and puts it on. Affordability is checked before the sound and the
// durable step, so a refused purchase changes nothing; a shortage of gold opens the exchange popup
// for the price.
void DressUpScene::buy() {
    ClothesInfo* item = getCurrentDisplayClothesInfo();
    if (!item) return;
    const Price price = priceOf(item->get_cost_coin(), item->get_cost_diamond());
    if (!VirtualCurrencyManager::getInstance()->isVitrualCurrencyPlenty(price.currency, price.amount)) {
        if (price.currency == kCurrencyGold) ExchangePopup::show(price.amount);
        return;
    }
    ZBAnalysis::getInstance()->sendEvent("Buy_Dress", "");
    play("sounds/ui/pay_to_unlock.mp3");
    // The payment, the unlock flag and the worn item reach the disk together or not at all.
    DurableStep step("clothes " + std::to_string(item->get_id()));
    // Leaving here skips the commit, so neither the unlock nor the worn item is recorded.
    if (!care::pay(item->get_cost_coin(), item->get_cost_diamond())) return;
    ClothesInfoManager::getInstance()->unlockClothes(item->get_id());
    DressDataManager::getInstance()->saveUserLatestDressData(item->get_type(), item->get_id());
    if (!step.commit()) return;
    // Experience and task progress are granted after the commit succeeds, not for a purchase that
    // failed to be stored.
    wearingCounts();
    items_ = ClothesInfoManager::getInstance()->getClothes(part_);
    // Redraws the details from the unlocked item; the switch comes up ticked because the item is
    // now the saved one.
    updateIntroduceNode(item);
}

void DressUpScene::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (type != TouchType::ENDED || !button) return;
    const std::string& name = button->getName();
    if (name == "btn_back") {
        play("sounds/ui/bt_common.mp3");
        eng::Director::getInstance()->popScene();
    } else if (name == "btn_previous") {
        // No sound here for the arrows, as changeClothes plays the page turn itself.
        changeClothes(true);
    } else if (name == "btn_next") {
        changeClothes(false);
    } else if (name == "btn_buy") {
        buy();
    } else if (name == "btn_myimage") {
        play("sounds/ui/bt_common.mp3");
        // Pushed on top, so this scene stays alive with its tab and positions, and onEnter dresses
        // the cat again on return.
        if (eng::Scene* scene = SkinChooseScene::createScene()) eng::Director::getInstance()->pushScene(scene);
    }
}
