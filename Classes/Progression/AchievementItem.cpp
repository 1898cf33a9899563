/*
 * Builds one cell of the achievement list and takes it through three states: not reached, ready to
 * collect and collected. updateUI asks AchievementManager for the state and picks the looping
 * animation. A tap on a ready cell plays the collecting animation, whose last frame calls collect;
 * that stores the collected mark and pays coins and diamonds in one durable step. A tap in another
 * state opens AchievementPopup.
 */
#include "Progression/AchievementItem.h"

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/AchievementInfo.h"
#include "GameData/DurableStep.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Progression/AchievementManager.h"
#include "Progression/AchievementPopup.h"
#include "Common/PopupSupport.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace {

const char* const kLayout = "achievement_icon.csb";

std::string picture(const char* format, int a, int b = 0) {
    char path[128];
    std::snprintf(path, sizeof path, format, a, b);
    return path;
}

void setPicture(eng::Node* root, const char* name, const std::string& path) {
    if (auto* sprite = dynamic_cast<eng::Sprite*>(root->findByName(name))) sprite->setTexture(path);
}

}  // namespace

void AchievementItem::setArtwork(eng::Node* root, int achievementId) {
    if (!root) return;
    // The last two digits are the level and the two before them the kind: 203 gives level 3 and
    // kind 2, and so does 10203.
    const int level = achievementId % 100;
    const int kind = achievementId / 100 % 100;
    setPicture(root, "achievement_bg", picture("ui_public/achievement/achievement_bg%d.png", level));
    setPicture(root, "achievement_icon", picture("ui_public/achievement/achievement_icon%d.png", level));
    setPicture(root, "achievement_icon_l", picture("ui_public/achievement/achievement_icon%d_l.png", level));
    setPicture(root, "sub_icon", picture("ui_public/achievement/sub_icon%d_%d.png", kind, level));
}

AchievementItem* AchievementItem::create(AchievementInfo* info) {
    return eng::createWith<AchievementItem>([info](AchievementItem& item) { return item.init(info); });
}

bool AchievementItem::init(AchievementInfo* info) {
    if (!info || !Layout::init()) return false;
    // Borrowed: the list's rows belong to AchievementManager, so the cell must not be used after
    // it is gone.
    info_ = info;
    setClippingEnabled(true);
    root_ = eng::ui::loadLayout(kLayout);
    if (!root_) return false;
    timeline_ = eng::ui::loadTimeline(kLayout);
    if (timeline_) root_->runAction(timeline_);
    addChild(root_);
    // The panel's size has to be taken over before root_ is centred below, which reads it back
    // from the cell.
    if (eng::Node* panel = root_->findByName("Panel_1")) setContentSize(panel->getContentSize());
    root_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setName("achievement_" + std::to_string(info->get_id()));
    if (auto* button = dynamic_cast<eng::ui::Widget*>(root_->findByName("button")))
        button->addTouchEventListener([this](eng::Ref* sender, TouchType type) { onButtonClick(sender, type); });
    return true;
}

void AchievementItem::onEnter() {
    Layout::onEnter();
    updateUI();
}

void AchievementItem::updateUI() {
    const int id = info_->get_id();
    setArtwork(root_, id);
    if (auto* name = dynamic_cast<eng::ui::Text*>(root_->findByName("name"))) name->setString(info_->get_name());
    if (!timeline_) return;
    AchievementManager* manager = AchievementManager::getInstance();
    // Reached is tested first, so a level not yet reached shows default1 whatever its mark says;
    // default2 means ready to collect, standby collected.
    if (!manager->isAchievementReached(id)) timeline_->play("default1", true);
    else if (!manager->isAchievementViewed(id)) timeline_->play("default2", true);
    else timeline_->play("standby", true);
}

void AchievementItem::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::ui::Widget*>(sender);
    if (type != TouchType::ENDED || !button || button->getName() != "button") return;
    // The icons show one currency, diamonds before coins, while collect pays both when a row has
    // both.
    const bool diamonds = info_->get_diamond() >= 1;
    if (eng::Node* coin = root_->findByName("award_coin")) coin->setVisible(!diamonds);
    if (eng::Node* diamond = root_->findByName("award_diamond")) diamond->setVisible(diamonds);

    AchievementManager* manager = AchievementManager::getInstance();
    const int id = info_->get_id();
    // Without a timeline there is no last frame to call collect, so such a cell opens the details
    // as well.
    if (!manager->isAchievementReached(id) || manager->isAchievementViewed(id) || !timeline_) {
        AchievementPopup::show(info_);
        return;
    }
    // Nothing is marked or paid on the tap itself; that waits for the last frame of "in".
    timeline_->setLastFrameCallFunc([this] { collect(); });
    eng::log("AchievementItem: collecting %d", id);
    const int kind = id / 100 % 100;
    const std::string level = std::to_string(id % 100);
    // Level 3 of kind 2, id 203, is reported as Achieve_Deco_3; kinds other than 1 and 2 send
    // nothing.
    if (kind == 1) ZBAnalysis::getInstance()->sendEvent("Achieve_Dress_" + level, "");
    if (kind == 2) ZBAnalysis::getInstance()->sendEvent("Achieve_Deco_" + level, "");
    timeline_->play("in", false);
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_achievement.mp3");
    // Off while the animation runs, so a second tap cannot start it again; collect turns it back
    // on.
    button->setTouchEnabled(false);
    ZBAdsManager::getInstance()->showFullAds("signin");
}

void AchievementItem::collect() {
    // Cleared before standby starts to loop, or the end of that animation could call collect
    // again.
    timeline_->clearLastFrameCallFunc();
    timeline_->play("standby", true);
    const int id = info_->get_id();
    if (auto* button = dynamic_cast<eng::ui::Widget*>(root_->findByName("button"))) button->setTouchEnabled(true);
    AchievementManager* manager = AchievementManager::getInstance();
    // Another list open at the same time may have collected it first.
    if (manager->isAchievementViewed(id)) return;
    {
        // The collected mark and the reward reach the disk together.
        DurableStep step("achievement " + std::to_string(id) + " reward");
        manager->viewAchievement(id);
        if (info_->get_coin() > 0) VirtualCurrencyManager::getInstance()->addGold(info_->get_coin());
        if (info_->get_diamond() > 0) VirtualCurrencyManager::getInstance()->addDiamond(info_->get_diamond());
        if (!step.commit()) {
            // Not stored, not collected: the item offers its reward again.
            updateUI();
            return;
        }
    }
    // Shown only after the commit, so no reward is announced that was not stored.
    if (info_->get_coin() > 0) GameUtils::showRewardGetAnimation(popup::kAwardCoinIcon, info_->get_coin());
    if (info_->get_diamond() > 0) GameUtils::showRewardGetAnimation(popup::kAwardDiamondIcon, info_->get_diamond());
}
