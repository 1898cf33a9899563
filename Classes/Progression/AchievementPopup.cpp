/*
 * Builds the card for one achievement row from a layout file and fills it in once, before it is
 * shown. init stores the row and calls updateUI, which asks the achievement manager whether the
 * level is reached and sets the texts and visibility from that. The row is held as a bare pointer
 * into the manager's table, so the popup relies on the manager keeping its records alive. A
 * finished tap on the widget named bg closes it.
 */
#include "Progression/AchievementPopup.h"

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "GameData/AchievementInfo.h"
#include "Progression/AchievementItem.h"
#include "Progression/AchievementManager.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"

namespace {
const char* const kLayout = "achievement_pop.csb";
}  // namespace

void AchievementPopup::show(AchievementInfo* info) {
    if (AchievementPopup* popup = create(info)) popup->showOnRunningScene();
}

AchievementPopup* AchievementPopup::create(AchievementInfo* info) {
    return eng::createWith<AchievementPopup>([info](AchievementPopup& popup) { return popup.init(info); });
}

bool AchievementPopup::init(AchievementInfo* info) {
    // A null row or a layout without a root makes creation fail, and show then does nothing, so
    // the methods below can use info_ and root_ unchecked.
    if (!info || !initWithCSBFile(kLayout) || !root_) return false;
    info_ = info;
    findViewByName<eng::ui::Widget*>(root_, "bg", [this](eng::Ref* sender, TouchType type) { onWidgetClick(sender, type); });
    updateUI();
    return true;
}

void AchievementPopup::updateUI() {
    AchievementItem::setArtwork(root_, info_->get_id());
    // An unreached level hides its name and icon, while the target text and the reward stay
    // readable.
    const bool reached = AchievementManager::getInstance()->isAchievementReached(info_->get_id());
    if (auto* name = findViewByName<eng::ui::Text*>(root_, "name")) {
        name->setString(info_->get_name());
        name->setVisible(reached);
    }
    if (eng::Node* icon = findViewByName<eng::Node*>(root_, "achievement_icon")) icon->setVisible(reached);
    if (auto* target = findViewByName<eng::ui::Text*>(root_, "text_target")) target->setString(info_->get_conditiondes());
    if (auto* coins = findViewByName<eng::ui::TextAtlas*>(root_, "number_c"))
        coins->setString("/" + std::to_string(info_->get_coin()));
    // A reward of 0 diamonds hides both the icon and the number; coins have no such case.
    const bool diamonds = info_->get_diamond() > 0;
    if (eng::Node* icon = findViewByName<eng::Node*>(root_, "diamond_icon")) icon->setVisible(diamonds);
    if (auto* number = findViewByName<eng::ui::TextAtlas*>(root_, "number_d")) {
        number->setString("/" + std::to_string(info_->get_diamond()));
        number->setVisible(diamonds);
    }
}

void AchievementPopup::onEnterTransitionDidFinish() {
    PopupLayer::onEnterTransitionDidFinish();
    if (timeline_) timeline_->play(kInAnimation, false);
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_pop.mp3");
}

void AchievementPopup::onWidgetClick(eng::Ref* sender, TouchType type) {
    auto* widget = dynamic_cast<eng::ui::Widget*>(sender);
    if (type == TouchType::ENDED && widget && widget->getName() == "bg") close();
}
