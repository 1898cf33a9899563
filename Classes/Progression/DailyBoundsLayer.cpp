/*
 * Shows the seven-day sign-in calendar and pays the due day's reward. showInNode keeps one popup
 * on show and fills its tiles from the table and two stored values: the day of the last claim and
 * the position in the cycle. A tap on the due tile hides the calendar and opens a reward popup,
 * whose answer comes back to finishClaim; showReward then stores the claim and the reward
 * together, and the calendar closes. Payment comes from the table row, not from what the tiles
 * show.
 */
#include "Progression/DailyBoundsLayer.h"

#include <cstdio>

#include "BroloFramework/Localization.h"
#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/Utils/CSVParse.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/DurableStep.h"
#include "GameData/FoodInfo.h"
#include "GameData/FoodInfoManager.h"
#include "GameData/InfoBase.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Progression/DailyClock.h"
#include "Progression/GetTipNode.h"
#include "Progression/MultRewardTipNode.h"
#include "Common/PopupSupport.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Log.h"
#include "eng/Ref.h"
#include "eng/Sprite.h"
#include "eng/UserDefault.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"

namespace {

const char* const kTableFile = "configs/dailyBoundsConfig.csv";
const char* const kLayout = "daliy.csb";
const char* const kLastDayKey = "KEY_LAST_DAY_GET_REWARD";
const char* const kCycleDayKey = "KEY_CURRENT_REWARD_DAY";
const char* const kFirstClaimEvent = "NoviceGuide_12";
const char* const kLastDayAdsPlacement = "signin";

const char* const kAwardCoin = "ui_public/daily/award_coin.png";
const char* const kLabelCoin = "ui_public/public/lable_coin.png";
const char* const kAwardDiamond = "ui_public/daily/award_diamond.png";
const char* const kLabelDiamond = "ui_public/public/lable_diamond.png";
const char* const kAwardSevenDays = "ui_public/daily/award7_diamond.png";

constexpr int64_t kSecondsPerDay = 86400;
constexpr int kLastCycleDay = 6;  // claims counted before the seventh, which starts the cycle again

std::vector<std::string> foodIds(const std::string& cell) {
    std::vector<std::string> ids;
    if (!cell.empty()) InfoBase::split(ids, cell);
    return ids;
}

std::vector<DailyBoundsInfo> readTable() {
    std::vector<DailyBoundsInfo> rows;
    auto* table = broloFramework::CSVParse::create(kTableFile);
    if (!table) return rows;
    // Row 0 is skipped. The others are kept in file order, and that order alone decides which day
    // a row pays, as rowOfDay indexes by position.
    for (int r = 1; r < table->getRows(); ++r) {
        DailyBoundsInfo info;
        info.day = InfoBase::readInt(table, r, "day");
        info.coin = InfoBase::readInt(table, r, "coin");
        info.diamond = InfoBase::readInt(table, r, "diamond");
        info.food = InfoBase::readText(table, r, "food");
        rows.push_back(info);
    }
    if (rows.empty()) eng::log("%s: no sign-in rows", kTableFile);
    return rows;
}

void setTexture(eng::Sprite* sprite, const std::string& file) {
    if (sprite) sprite->setTexture(file);
}

void setNumber(eng::Node* holder, int amount) {
    auto* number = broloFramework::findViewByName<eng::ui::TextAtlas*>(holder, "number");
    if (number) number->setString("/" + std::to_string(amount));
}

}  // namespace

// The popup now on show, or null. onExit and the destructor clear it only when it points at the
// same object, so an old popup on its way out cannot erase a newer one.
DailyBoundsLayer* DailyBoundsLayer::m_pDBLayer = nullptr;

DailyBoundsLayer::DailyBoundsLayer() : rows_(readTable()) {}

DailyBoundsLayer::~DailyBoundsLayer() {
    if (m_pDBLayer == this) m_pDBLayer = nullptr;
}

// With kDailyShowWhenDue the call gives null unless a claim is due, even if a popup is already up;
// other types skip that test. A second call returns the popup on show and adds nothing, whatever
// parent it names. The last argument is ignored.
DailyBoundsLayer* DailyBoundsLayer::showInNode(eng::Node* parent, int type, eng::Node*) {
    if (type == kDailyShowWhenDue && !arriveRewardTime()) return nullptr;
    if (m_pDBLayer) return m_pDBLayer;
    if (!parent) return nullptr;
    DailyBoundsLayer* layer = create(nullptr);
    if (!layer) return nullptr;
    m_pDBLayer = layer;
    parent->addChild(layer, kTopZ);
    layer->showDailyBounds();
    return layer;
}

DailyBoundsLayer* DailyBoundsLayer::create(eng::Node* unused) {
    return eng::createWith<DailyBoundsLayer>([unused](DailyBoundsLayer& layer) { return layer.init(unused); });
}

bool DailyBoundsLayer::init(eng::Node*) {
    if (!initWithCSBFile(kLayout) || !root_) {
        eng::log("%s: sign-in layout missing", kLayout);
        return false;
    }
    // Every touch stops here; the popup's own widgets lie above it and still take theirs.
    touchListener_ = eng::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
    return true;
}

// Counts whole days by two truncating divisions: 172,800,000 ms become 172,800 seconds and then
// day 2, while one millisecond less is still day 1.
int64_t DailyBoundsLayer::daySince1970() { return GameUtils::currentTimeMillis() / 1000 / kSecondsPerDay; }

bool DailyBoundsLayer::arriveRewardTime() {
    // Due only on a later day: a clock moved back to a claimed day, or before it, claims nothing.
    return dailyClock::isDue(eng::UserDefault::getInstance()->getIntegerForKey(kLastDayKey, 0), "sign-in");
}

// How many days of the current cycle are claimed, 0 to 6; 0 also stands for a store with no claim
// yet.
int DailyBoundsLayer::getSavedDaily() { return eng::UserDefault::getInstance()->getIntegerForKey(kCycleDayKey, 0); }

void DailyBoundsLayer::updateDaily(int day) {
    auto* store = eng::UserDefault::getInstance();
    // Claiming day 7 stores 0, so the next claim is day 1 again; day 3 is stored as 3.
    store->setIntegerForKey(kCycleDayKey, day > kLastCycleDay ? 0 : day);
    store->flush();
}

void DailyBoundsLayer::updateLastestGetDay() {
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey(kLastDayKey, static_cast<int>(daySince1970()));
    store->flush();
}

// Days count from 1 and rows from 0, so day 3 reads rows_[2]. A day outside the table gives an
// empty row, which shows 0 and pays nothing.
DailyBoundsInfo DailyBoundsLayer::rowOfDay(int day) const {
    if (day < 1 || day > static_cast<int>(rows_.size())) {
        eng::log("%s: no row for day %d", kTableFile, day);
        return DailyBoundsInfo{};
    }
    return rows_[day - 1];
}

void DailyBoundsLayer::showDailyBounds() {
    const int saved = getSavedDaily();
    const bool due = arriveRewardTime();
    for (int day = 1; day <= kDaysInCycle; ++day) fillTile(day, saved, due);
}

// Sets one tile's state and pictures. With 2 days claimed and a claim due, tiles 1 and 2 show as
// claimed, tile 3 is selected and tappable, and the rest stay plain; if none is due, tile 3 is
// plain too.
void DailyBoundsLayer::fillTile(int day, int saved, bool due) {
    char name[16];
    std::snprintf(name, sizeof name, "day_%d", day);
    auto* tile = findViewByName<eng::ui::CheckBox*>(root_, name);
    if (!tile) {
        eng::log("%s: %s missing", kLayout, name);
        return;
    }
    auto* dayText = findViewByName<eng::ui::Text*>(tile, "day");
    auto* today = findViewByName<eng::ui::Text*>(tile, "today");
    auto* big = findViewByName<eng::Sprite*>(tile, "icon_big");
    if (!big) big = findViewByName<eng::Sprite*>(tile, "award7_diamond_1");
    auto* small = findViewByName<eng::Sprite*>(tile, "icon_small");
    auto* small2 = findViewByName<eng::Sprite*>(tile, "icon_small_2");
    auto* title = findViewByName<eng::ui::Text*>(tile, "icon_title");
    auto* claimed = findViewByName<eng::Node*>(tile, "day_p");

    char label[32];
    if (broloFramework::Localization::getInstance()->isChinese()) {
        std::snprintf(label, sizeof label, "第%d天", day);
        if (today) today->setString("今天");
    } else {
        std::snprintf(label, sizeof label, "Day %d", day);
    }
    if (dayText) dayText->setString(label);

    // Every tile starts unselected and locked, so that only the due day can be tapped.
    tile->setSelected(false);
    tile->setTouchEnabled(false);
    popup::setShown(title, false);
    if (day == saved + 1 && due) {
        tile->setSelected(true);
        tile->setTouchEnabled(true);
        popup::setShown(dayText, false);
        popup::setShown(today, true);
    } else if (day < saved + 1) {
        popup::setShown(claimed, true);
    }

    const DailyBoundsInfo row = rowOfDay(day);
    setNumber(tile, row.coin > 0 ? row.coin : row.diamond);
    if (row.coin > 0) {
        setTexture(big, kAwardCoin);
        setTexture(small, kLabelCoin);
    }
    if (row.diamond > 0) {
        setTexture(big, kAwardDiamond);
        setTexture(small, kLabelDiamond);
    }
    const std::vector<std::string> foods = foodIds(row.food);
    // A food takes over the tile's main picture and title, whatever the currencies set above. Only
    // the first id is pictured, while showReward pays every id in the cell.
    if (!foods.empty()) {
        popup::setShown(small, false);
        popup::setShown(title, true);
        const int food = InfoBase::parseInt(foods.front());
        setTexture(big, popup::foodPicture(std::to_string(food)));
        FoodInfo* info = FoodInfoManager::getInstance()->getFoodInfo(food);
        if (title) title->setString(info ? info->get_name() : std::string());
        if (!info) eng::log("%s: day %d names unknown food %d", kTableFile, day, food);
    }
    // The last tile has places for both currencies, each with its own number. This step comes at
    // the end because it overrides the title and pictures chosen above.
    if (day == kDaysInCycle) {
        popup::setShown(title, false);
        popup::setShown(small, true);
        setTexture(small, kLabelDiamond);
        popup::setShown(small2, true);
        setTexture(small2, kLabelCoin);
        setTexture(big, kAwardSevenDays);
        setNumber(small, row.diamond);
        setNumber(small2, row.coin);
    }
}

void DailyBoundsLayer::onEnter() {
    PopupLayer::onEnter();
    if (timeline_) timeline_->play(kInAnimation, false);
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_pop.mp3");
    ZBAdsManager::getInstance()->showBannerAds("main");
}

void DailyBoundsLayer::onExit() {
    // Off the stage it is no longer the popup on show, even while a reward popup's answer holds it.
    if (m_pDBLayer == this) m_pDBLayer = nullptr;
    ZBAdsManager::getInstance()->removeBannerAds();
    PopupLayer::onExit();
}

bool DailyBoundsLayer::onBackKeyDown() {
    // During a claim the key belongs to the reward popup on top; the hidden sign-in must stay.
    if (isWaiting()) closeDailyBounds(0);
    return true;
}

void DailyBoundsLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::ui::Widget*>(sender);
    if (type != TouchType::ENDED || !button) return;
    eng::log("btnName =======>%s", button->getName().c_str());
    if (button->getName() != "btn_close" || !isWaiting()) return;
    button->setTouchEnabled(false);
    closeDailyBounds(0);
}

void DailyBoundsLayer::onCheckBoxClick(eng::Ref* sender, CheckBoxType) {
    auto* tile = dynamic_cast<eng::ui::CheckBox*>(sender);
    if (!tile || !isWaiting()) return;
    const std::string& name = tile->getName();
    // "day_%d": the day is the digit after the prefix.
    const int day = name.size() > 4 ? name[4] - '0' : 0;
    // The name day_3 gives '3' - '0' = 3. A name too short for a digit gives 0 and a letter falls
    // outside 1 to 7, so neither starts a claim.
    if (day < 1 || day > kDaysInCycle) return;
    // Marks the claim as under way; finishClaim closes the calendar only while this is set.
    claiming_ = true;
    popup::setShown(findViewByName<eng::Node*>(tile, "day_p"), true);
    tile->setTouchEnabled(false);
    // Hidden, not removed: the reward popup's answer still has to reach finishClaim here.
    popup::setShown(this, false);
    // Six claimed days mean this tap is the seventh, which has its own popup.
    if (getSavedDaily() == kLastCycleDay)
        showLastDayReward();
    else
        openDayReward(tile, day);
}

// Hands the tile's own pictures, title and number to the reward popup, so both show the same
// thing. These values are for display; finishClaim goes back to the table for what is paid.
void DailyBoundsLayer::openDayReward(eng::ui::CheckBox* tile, int day) {
    auto* big = findViewByName<eng::Sprite*>(tile, "icon_big");
    if (!big) big = findViewByName<eng::Sprite*>(tile, "award7_diamond_1");
    auto* small = findViewByName<eng::Sprite*>(tile, "icon_small");
    auto* title = findViewByName<eng::ui::Text*>(tile, "icon_title");
    auto* number = findViewByName<eng::ui::TextAtlas*>(tile, "number");
    std::string count = number ? number->getString() : std::string();
    // The atlas text carries the slash that setNumber put in front: /50 becomes 50 before parsing.
    if (!count.empty() && count.front() == '/') count.erase(0, 1);
    // Has to be read now, because showReward overwrites the stored day before finishClaim uses the
    // answer.
    const bool firstClaim = eng::UserDefault::getInstance()->getIntegerForKey(kLastDayKey, 0) == 0;
    // The callback owns a reference, so the calendar stays alive until the popup is answered, even
    // if its parent goes first.
    eng::RefPtr<DailyBoundsLayer> self(this);
    GetTipNode::show(big ? big->getResourceName() : std::string(), small ? small->getResourceName() : std::string(),
                     title && title->isVisible() ? title->getString() : std::string(), InfoBase::parseInt(count),
                     [self, day, firstClaim](bool doubled) { self->finishClaim(day, doubled, firstClaim); });
}

void DailyBoundsLayer::showLastDayReward() {
    eng::RefPtr<DailyBoundsLayer> self(this);
    MultRewardTipNode::show([self](bool doubled) {
        // On the seventh day a full-screen ad is requested before paying. The first-claim flag is
        // false, since six claims came before.
        ZBAdsManager::getInstance()->showFullAds(kLastDayAdsPlacement);
        self->finishClaim(kDaysInCycle, doubled, false);
    });
}

void DailyBoundsLayer::finishClaim(int day, bool doubled, bool firstClaim) {
    showReward(rowOfDay(day), day, doubled);
    if (firstClaim) ZBAnalysis::getInstance()->sendEvent(kFirstClaimEvent, "");
    // The house may have gone meanwhile; a popup off the stage is not touched again.
    if (getParent() && claiming_) closeDailyBounds(0);
}

void DailyBoundsLayer::showReward(const DailyBoundsInfo& row, int day, bool doubled) {
    // Doubling applies to every part: 50 coins become 100, and each food id adds 2 instead of 1.
    const int times = doubled ? 2 : 1;
    // With the clock unset no day can be stored, so nothing is paid that could be claimed again.
    if (dailyClock::today() == dailyClock::kUnknownDay) {
        eng::log("sign-in: day %d not credited, the clock is unset", day);
        return;
    }
    {
        // The claimed day and its reward reach the disk together: never lost, never claimed twice.
        DurableStep step("sign-in day " + std::to_string(day));
        // The two stored values do different work: the last day stops a second claim today, and
        // the cycle position selects the next tile.
        updateLastestGetDay();
        updateDaily(day);
        VirtualCurrencyManager* purse = VirtualCurrencyManager::getInstance();
        if (row.diamond > 0) purse->addDiamond(row.diamond * times);
        if (row.coin > 0) purse->addGold(row.coin * times);
        for (const std::string& id : foodIds(row.food))
            FoodInfoManager::getInstance()->updateOwnedFoodCount(InfoBase::parseInt(id), times);
        // A failed commit returns before the animations, so the player is not shown a reward whose
        // saving failed.
        if (!step.commit()) return;
    }
    if (row.diamond > 0) GameUtils::showRewardGetAnimation(popup::kAwardDiamondIcon, row.diamond * times);
    if (row.coin > 0) GameUtils::showRewardGetAnimation(popup::kAwardCoinIcon, row.coin * times);
    for (const std::string& id : foodIds(row.food)) GameUtils::showRewardGetAnimation(popup::foodPicture(id), times);
}

void DailyBoundsLayer::closeDailyBounds(float) { close(); }
