/*
 * Runs a room-decorating screen on top of the decoration data manager, which holds the item lists,
 * the placed ids and the defaults. Choosing a tab sets currentType, and browsing, buying and
 * switching then work on that type through browsePositions, which remembers the shown index per
 * type. A preview only changes the pictures, while buying and the switch also save the placed id.
 * changePlace sets up a room and needs the background and the touch listener made before it. Drags
 * move the content layer directly, and update carries on the movement as a glide once the finger
 * lifts.
 */
#include "Courtyard/DecorateScene.h"

#include <algorithm>

#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Care/CareSupport.h"
#include "Component/helper/Fling.h"
#include "Component/helper/NodeTouchListener.h"
#include "GameData/DecorateDataManager.h"
#include "GameData/DurableStep.h"
#include "GameData/VirtualCurrencyManager.h"
#include "House/DecorateLayer.h"
#include "Common/ExchangePopup.h"
#include "Progression/TaskManager.h"
#include "Common/VirtualCurrencyLayer.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/Touch.h"
#include "eng/armature/Armature.h"
#include "eng/armature/ArmatureData.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/Timeline.h"

using broloFramework::SCREEN_SIZE;
using broloFramework::SceneType;

namespace {

constexpr const char* kBedroomFrontFile = "animations/bedroom1/bedroom1.ExportJson";
constexpr const char* kSwitch = "switch";
constexpr const char* kDefaultCross = "ui/public/room/switch_selecte_s.png";
constexpr const char* kDeleteCross = "ui/public/room/switch_delete1.png";
constexpr int kTabBarZ = 100;

void play(const char* file) { ZBAudioUtil::getInstance()->playEffect(file, false); }
DecorateDataManager* decorations() { return DecorateDataManager::getInstance(); }

// One part name serves both as the bone suffix and as the picture folder, so the two must stay
// alike: part "x" with id 7 puts "content/bedroom/x/7" on the bone "bedroom_x".
void showOnFront(eng::Armature* front, const std::string& type, long id) {
    const std::string name = DecorateDataManager::frontPartName(type);
    GameUtils::changeMultiBoneSkin(front, "bedroom_" + name, "content/bedroom/" + name + "/" + std::to_string(id));
}

}  // namespace

eng::Scene* DecorateScene::createScene(SceneType room) {
    eng::Scene* scene = eng::Scene::create();
    // When the layer can't be created the caller still gets a scene, only an empty one.
    if (DecorateScene* layer = create(room)) scene->addChild(layer);
    return scene;
}

DecorateScene* DecorateScene::create(SceneType room) {
    return eng::createWith<DecorateScene>([room](DecorateScene& scene) { return scene.init(room); });
}

// init can return false before initListener has run, so the listener may still be null here.
DecorateScene::~DecorateScene() { nodetouch::release(touchListener); }

bool DecorateScene::init(SceneType type) {
    if (!initWithCSBFile(kLayoutFile) || !root_) return false;
    room = type;
    scheduleUpdate();
    roomBackground = DecorateLayer::create();
    addToContentLayer(roomBackground, 0);
    currencyLayer = VirtualCurrencyLayer::create();
    if (currencyLayer) addToUILayer(currencyLayer, 0);
    // The listener has to exist before changePlace, which enables or disables it without a null
    // check. The same holds for roomBackground above.
    initListener();
    changePlace(type);
    if (timeline_) timeline_->play("default", false);
    return true;
}

void DecorateScene::initListener() {
    eng::Layer* touchLayer = eng::Layer::create();
    addToContentLayer(touchLayer, 1);
    touchListener = nodetouch::listen(this, touchLayer);
}

void DecorateScene::changePlace(SceneType type) {
    // The member map hides the helper function of the same name inside this class, so calls to the
    // helper need the leading "::".
    decorations = ::decorations()->getDecorateData(type);
    getContentLayer()->setPosition(0, 0);
    // Scrolling and touches start switched off for every room, and only the living room case turns
    // them on again.
    scrolling = false;
    touchListener->setEnabled(false);
    room = type;
    roomBackground->setDecorateType(type);
    updateUILayer();
    switch (type) {
        case broloFramework::SceneType_LivingRoom:
            scrolling = true;
            touchListener->setEnabled(true);
            // updateUILayer has just built the bar for this room, so it can be placed now. It sits
            // in the content layer and therefore moves along with a drag.
            if (tabBar) tabBar->setPosition(DecorateLayer::kLivingRoomX, SCREEN_SIZE.height / 2);
            // Puts the room back where the last drag left it, since the content layer was moved to
            // the origin above.
            if (!getContentLayer()->getPosition().equals(savedPosition)) getContentLayer()->setPosition(savedPosition);
            break;
        case broloFramework::SceneType_BedRoom:
            roomBackground->setBoneVisiable("bedroom_nest_2", true);
            initBedRoomExtraArmature();
            break;
        default: break;
    }
}

void DecorateScene::updateUILayer() {
    if (tabBar) tabBar->removeFromParent();
    // Both pointers are cleared before loading, so a layout that fails to load leaves null rather
    // than the removed bar. Users of tabBar check for that.
    tabBar = nullptr;
    tabBarTimeline = nullptr;
    const std::string file = "scene_" + ::decorations()->parseSceneTypeToString(room) + ".csb";
    tabBar = GameUtils::loadLayoutWithTimeline(file, tabBarTimeline);
    if (!tabBar) return;
    setClickForCheckBoxs(tabBar, nullptr);
    addToContentLayer(tabBar, kTabBarZ);
    if (tabBarTimeline) tabBarTimeline->play("in", false);
}

void DecorateScene::initBedRoomExtraArmature() {
    auto* armatures = eng::armature::ArmatureDataManager::getInstance();
    armatures->removeArmatureFileInfo(kBedroomFrontFile);
    armatures->addArmatureFileInfo(kBedroomFrontFile);
    bedroomFront = eng::Armature::create("bedroom1");
    if (!bedroomFront) return;
    bedroomFront->setPosition(SCREEN_SIZE.width / 2, SCREEN_SIZE.height / 2);
    addToContentLayer(bedroomFront, 0);
    // Dresses the front armature with the items placed in the bedroom. Later previews keep it in
    // step through changeDecorate, which updates it next to the background.
    for (const auto& [type, id] : ::decorations()->getDecorateDataBySceneName("bedroom"))
        showOnFront(bedroomFront, type, id);
    GameUtils::changeBoneSkin(bedroomFront, "window_1", "content/bedroom/window_1.png");
}

void DecorateScene::onEnter() {
    StudioLayer::onEnter();
    unselectTabs();
}

// Makes the tabs act as one group: each decoration type of the room has a check box named "btn_"
// plus the type, and types without one are skipped.
void DecorateScene::unselectTabs() {
    if (!tabBar) return;
    for (const auto& entry : decorations)
        if (auto* tab = findViewByName<eng::ui::CheckBox*>(tabBar, "btn_" + entry.first)) tab->setSelected(false);
}

// Browsing ----------------------------------------------------------------------------------------

void DecorateScene::changeDecorate(bool previous) {
    play("sounds/ui/page_turning.mp3");
    // Indexing the map adds an empty list for an unknown type. The null item passed on at the end
    // covers that case.
    const std::vector<DecorateInfo*>& list = decorations[currentType];
    int index = 0;
    const auto known = browsePositions.find(currentType);
    const bool firstTime = known == browsePositions.end();
    if (!firstTime) {
        index = known->second;
        browsePositions.erase(known);
    }
    // The step wraps at both ends: with 5 items, next from index 4 gives 5 and then 0, and
    // previous from 0 gives -1 and then 4.
    index += previous ? -1 : 1;
    const int size = static_cast<int>(list.size());
    if (index < 0) index = size - 1;
    if (index >= size) index = 0;
    // The first visit to a type ignores the direction and opens on the item the user has placed.
    // The last two digits of its id count from 1, so an id ending in 05 gives index 4. Without a
    // placed id it opens on index 0.
    if (firstTime) {
        const long chosen = ::decorations()->getUserDecorateData(room, currentType);
        index = chosen > 0 ? static_cast<int>(chosen % 100) - 1 : 0;
    }
    // A chosen id whose last digits lie outside the list shows the first item.
    if (index < 0 || index >= size) index = 0;
    browsePositions[currentType] = index;
    changeDecorate(list.empty() ? nullptr : list[static_cast<size_t>(index)]);
}

// Previews an item on the room without saving it. A null item passes id 0 to the background and
// leaves the front armature and the details as they were.
void DecorateScene::changeDecorate(DecorateInfo* info) {
    if (info) {
        if (bedroomFront) showOnFront(bedroomFront, currentType, info->get_id());
        roomBackground->changeDecorateComponent(currentType, info->get_id());
    } else {
        roomBackground->changeDecorateComponent(currentType, 0);
    }
    // The panel slides in for the first preview only. The flag stays set until the "out" animation
    // started by switchOff has finished.
    if (!panelShown) {
        panelShown = true;
        if (timeline_) timeline_->play("in", false);
    }
    updateIntroduceNode(info);
}

// Finds the item that browsing last showed, for the buy button and the switch. A type without a
// remembered position, or with one beyond the list, gives the first item, and an empty list gives
// null.
DecorateInfo* DecorateScene::getCurrentDisplayDecorateInfo() {
    const auto found = decorations.find(currentType);
    if (found == decorations.end() || found->second.empty()) return nullptr;
    const auto at = browsePositions.find(currentType);
    const size_t index = at == browsePositions.end() ? 0 : static_cast<size_t>(at->second);
    return index < found->second.size() ? found->second[index] : found->second.front();
}

void DecorateScene::updateIntroduceNode(DecorateInfo* info) {
    if (!info) return;
    care::Details details;
    details.name = info->get_name();
    details.costCoin = info->get_cost_coin();
    details.costDiamond = info->get_cost_diamond();
    details.unlocked = info->isUnlock();
    // The bonus is stored as a fraction and shown as a whole percentage, so 0.25 becomes "25%".
    // Values up to 0.0001 count as no bonus and leave the text empty.
    if (info->get_exp() > 0.0001) details.rate = std::to_string(static_cast<int>(info->get_exp() * 100)) + "%";
    details.unlockLevel = info->get_unlock_level();
    details.levelLocked = RoleAttributeManager::getInstance()->getCurrentLevel() < info->get_unlock_level();
    care::showDetails(root_, details);
    auto* toggle = findViewByName<eng::ui::CheckBox*>(root_, kSwitch);
    if (!toggle) return;
    // The switch is cleared first and set only if this item is the one placed in the room, so it
    // doesn't keep the state of the item shown before.
    toggle->setSelected(false);
    if (::decorations()->getDecorateDataBySceneType(room)[info->get_type()] == info->get_id()) {
        toggle->setSelected(true);
        updateSwitchImage(info);
    }
}

void DecorateScene::updateSwitchImage(DecorateInfo* info) {
    auto* toggle = findViewByName<eng::ui::CheckBox*>(root_, kSwitch);
    if (!toggle || !info) return;
    // The room's default item gets a different mark from other placed items. The comparison uses
    // currentType, so the item passed in must belong to the chosen tab.
    const bool isDefault = ::decorations()->getDefaultDecorateData(room, currentType) == info->get_id();
    toggle->loadTextureFrontCross(isDefault ? kDefaultCross : kDeleteCross);
}

// Buttons -----------------------------------------------------------------------------------------

void DecorateScene::onButtonClick(eng::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    const std::string& name = button->getName();
    if (name == "btn_back") {
        play("sounds/ui/bt_common.mp3");
        eng::Director::getInstance()->popScene();
        return;
    }
    // Browsing and buying need a chosen tab.
    if (currentType.empty()) return;
    if (name == "btn_previous")
        changeDecorate(true);
    else if (name == "btn_next")
        changeDecorate(false);
    else if (name == "btn_buy")
        buy();
}

void DecorateScene::buy() {
    DecorateInfo* info = getCurrentDisplayDecorateInfo();
    if (!info) return;
    // A diamond price takes precedence: an item with 3 diamonds and 200 coins costs 3 diamonds,
    // and its coin price is ignored.
    const bool diamonds = info->get_cost_diamond() > 0;
    const CurrencyType currency = diamonds ? kCurrencyDiamond : kCurrencyGold;
    const int price = diamonds ? info->get_cost_diamond() : info->get_cost_coin();
    VirtualCurrencyManager* purse = VirtualCurrencyManager::getInstance();
    if (!purse->isVitrualCurrencyPlenty(currency, price)) {
        // Only a shortage of coins offers the exchange popup. A shortage of diamonds ends the
        // purchase without a message.
        if (!diamonds) ExchangePopup::show(price);
        return;
    }
    ZBAnalysis::getInstance()->sendEvent("Buy_Deco", "");
    play("sounds/ui/pay_to_unlock.mp3");
    {
        // The payment, the unlock flag, the placed item and the task count reach the disk together or not at all.
        DurableStep step("decoration " + std::to_string(info->get_id()));
        if (!purse->costVitrualCurrency(currency, price)) return;
        ::decorations()->unlockDecorateComponent(info->get_id());
        ::decorations()->saveUserDecorateData(room, currentType, info->get_id());
        TaskManager::getInstance()->increaseTaskOperationCount(kDecorateTask, 1);
        if (!step.commit()) return;
    }
    // Experience is granted only after the commit has succeeded, so a failed purchase earns none.
    RoleAttributeManager::getInstance()->increaseUserExp(1);
    RoleAttributeManager::getInstance()->flushExperienceRate();
    // The lists are fetched again after the unlock and the details redrawn. The new item is now
    // the placed one, so its switch comes up selected.
    decorations = ::decorations()->getDecorateData(room);
    updateIntroduceNode(info);
}

void DecorateScene::onCheckBoxClick(eng::Ref* sender, CheckBoxType type) {
    auto* box = dynamic_cast<eng::ui::CheckBox*>(sender);
    if (!box) return;
    const std::string& name = box->getName();
    if (name != kSwitch) {
        // Drops the four characters of "btn_" to get the type. It must be set before
        // changeDecorate, which browses by currentType. Choosing the same tab again therefore
        // steps to the next item.
        currentType = name.size() > 4 ? name.substr(4) : "";
        changeDecorate(false);
        // All tabs are cleared before the tapped one is set, so exactly that one ends up selected.
        unselectTabs();
        box->setSelected(true);
        return;
    }
    play("sounds/ui/bt_change.mp3");
    if (type == CheckBoxType::SELECTED)
        switchOn(getCurrentDisplayDecorateInfo());
    else
        switchOff();
}

// Places the shown item. Unlike switchOff, this also earns a point of experience and counts
// towards the decorating task.
void DecorateScene::switchOn(DecorateInfo* info) {
    if (!info) return;
    ::decorations()->saveUserDecorateData(room, currentType, info->get_id());
    RoleAttributeManager::getInstance()->increaseUserExp(1);
    RoleAttributeManager::getInstance()->flushExperienceRate();
    TaskManager::getInstance()->increaseTaskOperationCount(kDecorateTask, 1);
    updateSwitchImage(info);
}

void DecorateScene::switchOff() {
    const long defaultId = ::decorations()->getDefaultDecorateData(room, currentType);
    // Shows the default on the room at once, before it is saved as the placed item.
    changeDecorate(::decorations()->getDecorateInfo(defaultId));
    ::decorations()->saveUserDecorateData(room, currentType, defaultId);
    RoleAttributeManager::getInstance()->flushExperienceRate();
    eng::ui::Timeline* timeline = timeline_;
    if (!timeline) return;
    // The type is copied because the callback runs when the animation ends, and currentType may
    // have changed by then. Erasing its position makes the next visit open on the placed item
    // again.
    const std::string type = currentType;
    timeline->setLastFrameCallFunc([this, timeline, type]() {
        timeline->clearLastFrameCallFunc();
        panelShown = false;
        browsePositions.erase(type);
    });
    timeline->play("out", false);
}

// Dragging the living room ------------------------------------------------------------------------

float DecorateScene::clampX(float x) const { return std::clamp(x, kMinContentX, 0.0f); }

bool DecorateScene::touchBegan(eng::Touch*, eng::Event*) {
    fling::begin(dragSteps, dragIntervals, lastStepTime);
    // Claiming the touch is what makes the later move and end events arrive here.
    return true;
}

void DecorateScene::touchMoved(eng::Touch* touch, eng::Event*) {
    if (!scrolling) return;
    const eng::Vec2 delta = touch->getDelta();
    eng::Node* content = getContentLayer();
    content->setPosition(clampX(content->getPositionX() + delta.x), content->getPositionY());
    // Remembers the position after clamping, for changePlace to restore. Each step is also
    // recorded, because the glide is worked out from the recorded steps and intervals.
    savedPosition = content->getPosition();
    fling::record(dragSteps, dragIntervals, lastStepTime, delta);
}

void DecorateScene::touchEnded(eng::Touch*, eng::Event*) { startInertiaScroll(); }

void DecorateScene::startInertiaScroll() {
    if (fling::start(dragSteps, dragIntervals, glideVelocity, glideDuration, glideElapsed)) inertia = true;
}

void DecorateScene::update(float dt) {
    if (inertia) processInertiaScrolling(dt);
}

void DecorateScene::processInertiaScrolling(float dt) {
    float step = 0;
    // fling::step fills in this frame's distance and returns false once the glide is over, which
    // stops the work in update. Only the horizontal part is applied, with the same clamp as a
    // drag.
    if (!fling::step(glideVelocity, glideDuration, glideElapsed, dt, step)) {
        inertia = false;
        return;
    }
    eng::Node* content = getContentLayer();
    content->setPosition(clampX(content->getPositionX() + step), content->getPositionY());
}
