/*
 * Fills a popup with AchievementItem cells made from the manager's rows and lays them out as a
 * grid. updateUI does this during init, before the popup is on stage, while the entry animation
 * and sound wait for the transition to finish. The banner comes with onEnter and goes with onExit.
 * Collecting a reward is left to the cells.
 */
#include "Progression/AchievementLayer.h"

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "Progression/AchievementItem.h"
#include "Progression/AchievementManager.h"
#include "eng/Log.h"
#include "eng/ui/Timeline.h"
#include "eng/ui/Widget.h"

namespace {
const char* const kLayout = "achievement.csb";
// Cells of 140 x 160, three to a row, 35 apart across and 25 down.
constexpr int kColumns = 3;
constexpr float kCellWidth = 140;
constexpr float kCellHeight = 160;
constexpr float kGapAcross = 35;
constexpr float kGapDown = 25;
}  // namespace

void AchievementLayer::show() {
    if (AchievementLayer* list = create()) list->showOnRunningScene();
}

AchievementLayer* AchievementLayer::create() { return eng::createWithInit<AchievementLayer>(); }

bool AchievementLayer::init() {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    updateUI();
    return true;
}

void AchievementLayer::updateUI() {
    eng::Node* container = findViewByName<eng::Node*>(root_, "container");
    if (!container) {
        eng::log("%s: no container for the cells", kLayout);
        return;
    }
    // Old cells go first, so a repeated call rebuilds the grid instead of laying a second one over
    // it.
    container->removeAllChildren();
    const float top = container->getContentSize().height;
    int i = 0;
    for (AchievementInfo* info : AchievementManager::getInstance()->getAllAchievementInfo()) {
        AchievementItem* item = AchievementItem::create(info);
        // A row whose cell cannot be built does not advance i, so the next cell takes its place
        // and the grid has no hole.
        if (!item) continue;
        const int column = i % kColumns;
        const int row = i / kColumns;
        // Cells are anchored at their centre, hence the half cell, and rows run down from the top.
        // The fifth cell, i = 4, is in column 1, row 1: x = 1.5 * 140 + 35 = 245, y = top - (1.5 *
        // 160 + 25) = top - 265.
        item->setPosition((column + 0.5f) * kCellWidth + column * kGapAcross,
                          top - ((row + 0.5f) * kCellHeight + row * kGapDown));
        container->addChild(item);
        ++i;
    }
}

void AchievementLayer::onEnter() {
    PopupLayer::onEnter();
    ZBAdsManager::getInstance()->showBannerAds("main");
}

void AchievementLayer::onEnterTransitionDidFinish() {
    PopupLayer::onEnterTransitionDidFinish();
    if (timeline_) timeline_->play(kInAnimation, false);
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_pop.mp3");
}

void AchievementLayer::onExit() {
    ZBAdsManager::getInstance()->removeBannerAds();
    PopupLayer::onExit();
}

void AchievementLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::ui::Widget*>(sender);
    if (type != TouchType::ENDED || !button || button->getName() != "btn_close") return;
    close();
    button->setTouchEnabled(false);
}
