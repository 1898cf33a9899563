/*
 * Runs the look browser around one piece of state, position_, the index in looks_ of the look on
 * show, or -1 until the first browse. The arrow buttons move it through changeSkin, which hands
 * the look to changeSkinWithInfo to dress the preview and refill the details. Browsing changes
 * only what is displayed; the cat's own look changes through the switch or a purchase. Both of
 * those act on getCurrentDisplayCatInfo and then refresh the details, so the switch matches the
 * new choice.
 */
#include "Care/SkinChooseScene.h"

#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Care/CareSupport.h"
#include "GameData/CatInfo.h"
#include "GameData/CatInfoManager.h"
#include "GameData/DurableStep.h"
#include "Common/ExchangePopup.h"
#include "Common/VirtualCurrencyLayer.h"
#include "Role/CatPreview.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/TextureCache.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace {

const char* const kLayout = "scene_skin.csb";
const char* const kBackground = "bg/dress.jpg";
const char* const kSwitch = "switch";
constexpr float kPreviewScale = 0.65f;
constexpr float kPreviewBelowMiddle = 400;
constexpr int kPreviewZ = 10;

void play(const char* file) { ZBAudioUtil::getInstance()->playEffect(file, false); }

}  // namespace

eng::Scene* SkinChooseScene::createScene() {
    SkinChooseScene* layer = create();
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

SkinChooseScene* SkinChooseScene::create() { return eng::createWithInit<SkinChooseScene>(); }

SkinChooseScene::~SkinChooseScene() {
    // The children go first, so that textures only they used count as unused when the cache is
    // purged. The purge is skipped when there is no director left.
    removeAllChildren();
    if (eng::Director* director = eng::Director::peekInstance()) director->getTextureCache()->removeUnusedTextures();
}

bool SkinChooseScene::init() {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    setBackground(kBackground);
    initRoleSpine();
    currencyDisplay_ = VirtualCurrencyLayer::create();
    if (currencyDisplay_) addToUILayer(currencyDisplay_, 0, 0);
    looks_ = CatInfoManager::getInstance()->getAllCatInfo();
    return true;
}

void SkinChooseScene::initRoleSpine() {
    preview_ = care::createCatPreview(kPreviewScale);
    // The scene works without a preview: browsing then updates only the texts and the switch.
    if (!preview_) return;
    // On a screen 1200 high the preview is placed at 600 - 400 = 200.
    preview_->setPosition(broloFramework::SCREEN_SIZE.width / 2, broloFramework::SCREEN_SIZE.height / 2 - kPreviewBelowMiddle);
    addToContentLayer(preview_, kPreviewZ, 0);
    catpreview::dress(preview_);
}

void SkinChooseScene::onEnter() {
    StudioLayer::onEnter();
    changeSkinWithInfo(CatInfoManager::getInstance()->getCurrentCatInfo());
}

void SkinChooseScene::onExit() { StudioLayer::onExit(); }

void SkinChooseScene::changeSkinWithInfo(CatInfo* cat) {
    if (!cat) return;
    if (preview_) RoleAttributeManager::changeCatSkin(preview_, cat->get_id());
    // The panel slides in for the first look shown; later looks only replace its contents.
    if (!panelShown_) {
        panelShown_ = true;
        if (timeline_) timeline_->play("in", false);
    }
    updateIntroduceNode(cat);
}

void SkinChooseScene::changeSkin(bool previous) {
    if (looks_.empty()) return;
    const int count = static_cast<int>(looks_.size());
    int p = position_;
    // The first browse starts from the cat's own look, taking the last two digits of its id as a
    // place counted from 1. An id ending in 03 gives index 2, so next shows index 3 and previous
    // index 1. This relies on looks_ being in the order of those digits.
    if (p == -1) {
        CatInfo* current = CatInfoManager::getInstance()->getCurrentCatInfo();
        p = current ? current->get_id() % 100 - 1 : 0;
        // An id whose last digits lie outside the catalogue starts from the first look.
        if (p < 0 || p >= count) p = 0;
    }
    // Both ends wrap: with five looks, next from index 4 gives 5 and so 0, and previous from 0
    // gives -1 and so 4.
    p += previous ? -1 : 1;
    if (p < 0) p = count - 1;
    if (p >= count) p = 0;
    position_ = p;
    changeSkinWithInfo(looks_[p]);
}

CatInfo* SkinChooseScene::getCurrentDisplayCatInfo() const {
    // The range check also covers position_ at -1 and an empty catalogue.
    if (position_ >= 0 && position_ < static_cast<int>(looks_.size())) return looks_[position_];
    return CatInfoManager::getInstance()->getCurrentCatInfo();
}

void SkinChooseScene::updateIntroduceNode(CatInfo* cat) {
    if (!cat) return;
    if (auto* text = findViewByName<eng::ui::Text*>(root_, "txt_2")) text->setString(cat->get_description());
    care::Details details;
    details.name = cat->get_name();
    details.costCoin = cat->get_cost_coin();
    details.costDiamond = cat->get_cost_diamond();
    details.unlocked = cat->isUnlock();
    // The bonus is a fraction shown as a whole percentage, cut rather than rounded: 0.25 gives 25%
    // and 0.125 gives 12%. A bonus of zero sets no rate text.
    if (cat->get_exp() > 0.0001f) details.rate = std::to_string(static_cast<int>(cat->get_exp() * 100)) + "%";
    details.unlockLevel = cat->get_unlock_level();
    // An unlock level below 1 means no level condition, so such a look is never marked as level
    // locked.
    details.levelLocked = cat->get_unlock_level() >= 1 && !details.unlocked;
    care::showDetails(root_, details);
    if (auto* wear = findViewByName<eng::ui::CheckBox*>(root_, kSwitch)) {
        CatInfo* current = CatInfoManager::getInstance()->getCurrentCatInfo();
        const bool isCurrent = current && current->get_id() == cat->get_id();
        // The cat always has a look: its own cannot be switched off.
        wear->setSelected(isCurrent);
        wear->setTouchEnabled(!isCurrent);
    }
}

void SkinChooseScene::onCheckBoxClick(eng::Ref* sender, CheckBoxType type) {
    auto* box = dynamic_cast<eng::Node*>(sender);
    if (!box || box->getName() != kSwitch) return;
    play("sounds/ui/bt_change.mp3");
    // Switching off changes nothing; only switching on chooses a look.
    if (type == CheckBoxType::UNSELECTED) return;
    CatInfo* cat = getCurrentDisplayCatInfo();
    if (!cat) return;
    CatInfoManager::getInstance()->setCurrentSeletCatID(cat->get_id());
    RoleAttributeManager::getInstance()->increaseUserExp(1);
    RoleAttributeManager::getInstance()->flushExperienceRate();
    // Refreshed after the choice is set, because the switch is locked by comparing this look with
    // the current one.
    updateIntroduceNode(cat);
}

void SkinChooseScene::buy() {
    CatInfo* cat = getCurrentDisplayCatInfo();
    if (!cat) return;
    // The payment, the unlock flag and the chosen look reach the disk together or not at all.
    DurableStep step("look " + std::to_string(cat->get_id()));
    // A refused payment returns before the unlock and without a commit.
    if (!care::pay(cat->get_cost_coin(), cat->get_cost_diamond())) return;
    CatInfoManager* cats = CatInfoManager::getInstance();
    cats->unlockCat(cat->get_id());
    cats->setCurrentSeletCatID(cat->get_id());
    // The bonus, the refreshed details, the event and the sound follow only a successful commit.
    if (!step.commit()) return;
    // The bought look's bonus counts at once, as when it is chosen.
    RoleAttributeManager::getInstance()->flushExperienceRate();
    updateIntroduceNode(cat);
    ZBAnalysis::getInstance()->sendEvent("Buy_Skin", "");
    play("sounds/ui/pay_to_unlock.mp3");
}

void SkinChooseScene::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (type != TouchType::ENDED || !button) return;
    const std::string& name = button->getName();
    if (name == "btn_back") {
        // Returns to the scene that was running when the caller pushed this one.
        eng::Director::getInstance()->popScene();
    } else if (name == "btn_previous") {
        play("sounds/ui/page_turning.mp3");
        changeSkin(true);
    } else if (name == "btn_next") {
        play("sounds/ui/page_turning.mp3");
        changeSkin(false);
    } else if (name == "btn_buy") {
        buy();
    }
}
