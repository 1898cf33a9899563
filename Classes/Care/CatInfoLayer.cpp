/*
 * The card is filled once in init, from the role's attributes and the record of the current look,
 * and is then driven by scene callbacks and button names. The preview's look and the banner ad are
 * renewed on each entry, since the card can leave the stage and return when the skin scene is
 * pushed over it. A missing look record, cat container or preview leaves gaps in the card but does
 * not stop it from opening.
 */
#include "Care/CatInfoLayer.h"

#include <algorithm>
#include <string>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "Care/CareSupport.h"
#include "Care/NameChangeLayer.h"
#include "Care/SkinChooseScene.h"
#include "GameData/CatInfo.h"
#include "GameData/CatInfoManager.h"
#include "Role/CatPreview.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace {

const char* const kLayout = "details.csb";
const char* const kContainerName = "cat_container";
const char* const kNameText = "name_txt";
const char* const kAdPlacement = "main";
const char* const kOpenEvent = "open_cat_info";
constexpr float kPreviewScale = 0.4f;
constexpr float kPreviewY = -50;

void setText(eng::Node* root, const char* name, const std::string& text) {
    if (auto* label = broloFramework::findViewByName<eng::ui::Text*>(root, name)) label->setString(text);
}

}  // namespace

void CatInfoLayer::show() {
    if (CatInfoLayer* card = create()) card->showOnRunningScene();
}

CatInfoLayer* CatInfoLayer::create() { return eng::createWithInit<CatInfoLayer>(); }

// Only a layout that fails to load makes init fail. The look record is fetched before updateUI,
// which reads it, and the preview is created before it is dressed. The "default" animation plays
// until the entry transition is over, when "in" takes its place.
bool CatInfoLayer::init() {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    setLeavingAd(kAdPlacement);
    catInfo_ = CatInfoManager::getInstance()->getCurrentCatInfo();
    if (!catInfo_) eng::log("%s: the chosen cat look has no record", kLayout);
    updateUI();
    initPreview();
    if (timeline_) timeline_->play("default", false);
    catpreview::dress(preview_);
    return true;
}

void CatInfoLayer::initPreview() {
    auto* container = findViewByName<eng::Node*>(root_, kContainerName);
    if (!container) {
        eng::log("%s: no %s; the profile shows no cat", kLayout, kContainerName);
        return;
    }
    // The preview is a child of the container, so its position is relative to it: centred across
    // the width, with a fixed height offset.
    preview_ = care::createCatPreview(kPreviewScale);
    if (!preview_) return;
    preview_->setPosition(container->getContentSize().width / 2, kPreviewY);
    container->addChild(preview_);
}

void CatInfoLayer::setNameText(const std::string& name) { setText(root_, kNameText, name); }

void CatInfoLayer::updateUI() {
    RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    // The name the player gave wins over the look's own.
    const std::string given = cat->getCatName();
    // The fallback runs from the given name to the look's name to an empty text, which covers a
    // missing record.
    setNameText(!given.empty() ? given : catInfo_ ? catInfo_->get_name() : std::string());
    setText(root_, "level_number", std::to_string(cat->getCurrentLevel()));
    const int exp = static_cast<int>(cat->getCurrentExp());
    const int target = cat->getNextLevelTargetExp();
    setText(root_, "exp_number", std::to_string(exp) + "/" + std::to_string(target));
    setText(root_, "description_txt", catInfo_ ? catInfo_->get_description() : std::string());
    if (auto* bar = findViewByName<eng::ui::LoadingBar*>(root_, "class_plan")) {
        // Past the top level the stored experience may exceed the last target.
        const double percent = static_cast<double>(exp) / std::max(target, 1) * 100.0;
        bar->setPercent(static_cast<float>(std::clamp(percent, 0.0, 100.0)));
    }
}

void CatInfoLayer::onEnter() {
    PopupLayer::onEnter();
    // Asked again: a look chosen in the skin scene shows when the card comes back.
    if (preview_) {
        CatInfo* look = CatInfoManager::getInstance()->getCurrentCatInfo();
        // Without a record for the current look the default cat is shown, so the preview always
        // gets an id.
        RoleAttributeManager::changeCatSkin(preview_, look ? look->get_id() : CatInfoManager::kDefaultCatId);
    }
    ZBAdsManager::getInstance()->showBannerAds(kAdPlacement);
    ZBAnalysis::getInstance()->sendEvent(kOpenEvent, "");
}

void CatInfoLayer::onEnterTransitionDidFinish() {
    PopupLayer::onEnterTransitionDidFinish();
    if (timeline_) timeline_->play("in", false);
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_pop.mp3", false);
}

// Pairs with the banner shown in onEnter, so it does not stay up over the scene that follows.
void CatInfoLayer::onExit() {
    ZBAdsManager::getInstance()->removeBannerAds();
    PopupLayer::onExit();
}

// leave runs only if beginClosing agrees, which keeps a repeated call from leaving twice.
void CatInfoLayer::close() {
    if (beginClosing()) leave();
}

void CatInfoLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    // Only a completed tap counts, and taps that arrive while the card is closing are dropped.
    if (type != TouchType::ENDED || isClosing()) return;
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    const std::string& name = button->getName();
    if (name == "btn_close") {
        playCloseSound();
        close();
    } else if (name == "btn_edit") {
        // The callback holds a counted reference, so the card still exists when the new name
        // arrives, even if it was removed in the meantime. The callback updates only the name
        // text.
        eng::RefPtr<CatInfoLayer> card(this);
        NameChangeLayer::show([card](const std::string& given) { card->setNameText(given); }, true);
    } else if (name == "btn_skin") {
        ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_common.mp3", false);
        // The card stays on the house scene underneath and greets the new look on its way back.
        if (eng::Scene* skins = SkinChooseScene::createScene()) eng::Director::getInstance()->pushScene(skins);
    }
}
