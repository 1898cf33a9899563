/*
 * Queues level-ups and shows them one at a time: showLevel appends a level, showNextLevel moves
 * the front one into a celebration, and the celebration's callback builds its popup. One shared
 * queue holds the stage, and a scheduler watch tries again while the overlay slot is taken or a
 * celebration has got lost. The popup fills its labels, icons and cat in init from its own level's
 * row. Closing removes it at once or first opens the reward popup, whose closing then removes it;
 * leaving the scene frees the queue for the next level.
 */
#include "Progression/UpgradeLayer.h"

#include <cctype>
#include <climits>
#include <algorithm>
#include <deque>

#include "BroloFramework/Localization.h"
#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Common/EngineServices.h"
#include "DressUp/DressDataManager.h"
#include "DressUp/DressUtils.h"
#include "GameData/CatInfo.h"
#include "GameData/CatInfoManager.h"
#include "GameData/ClothesInfoManager.h"
#include "GameData/DecorateDataManager.h"
#include "GameData/DurableStep.h"
#include "GameData/FoodInfoManager.h"
#include "GameData/LevelConfigInfo.h"
#include "Progression/LevelRewardDebt.h"
#include "Progression/ModuleSettlementLayer.h"
#include "Progression/ProgressionRoutes.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Log.h"
#include "eng/Scheduler.h"
#include "eng/Sprite.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"
#include "eng/ui/Widget.h"

namespace {

const char* const kLayout = "upgrade.csb";
const char* const kSkeletonJson = "animations/upgradeSpine/home.json";
const char* const kSkeletonAtlas = "animations/upgradeSpine/home.atlas";
const char* const kSittingAnimation = "1cat_Sitting";
const char* const kStoreIcon = "ui_public/upgrade/award_option/store.png";
const char* const kFitmentIcon = "ui_public/upgrade/award_option/fitment.png";
const char* const kWatchKey = "KEY_WATCH_LEVEL_UP_OVERLAY";
constexpr int kPopupZ = 100;
constexpr int kItemSlots = 3;
constexpr float kCatScale = 0.9f;
constexpr float kWatchInterval = 0.2f;

// The level-ups not shown yet, and what the one in front is doing.
struct LevelUpQueue {
    // Idle lets the front level start. In Celebrating the level has left the deque and is held in
    // `celebrating`. Showing lasts until the popup's onExit.
    enum class Stage { Idle, Celebrating, Showing };
    std::deque<int> levels;
    Stage stage = Stage::Idle;
    int celebrating = 0;
    // Cleared for each new celebration and set by its callback; it tells a finished celebration
    // from an overlay that vanished early.
    bool celebrated = false;
    // The popup of the one in front while it is shown.
    UpgradeLayer* showing = nullptr;
};

LevelUpQueue& queue() {
    static LevelUpQueue q;
    return q;
}

// The scheduler's target for the overlay watch; it outlives every scene.
int watchTarget;

// Declared ahead because the watch calls it and it starts the watch in turn.
void showNextLevel();

// One round of the watch: recover a lost celebration, start the next level when idle, then stop if
// nothing is left to do.
void watchOverlay() {
    LevelUpQueue& q = queue();
    if (q.stage == LevelUpQueue::Stage::Celebrating && !GameUtils::_tipNode && !q.celebrated) {
        // The celebration went without calling back (the overlay was cleared): try that level again.
        q.levels.push_front(q.celebrating);
        // Idle lets the same level start again in this round: with 5 celebrating and 6 waiting,
        // the deque becomes 5, 6 and 5 goes first.
        q.stage = LevelUpQueue::Stage::Idle;
    }
    if (q.stage == LevelUpQueue::Stage::Idle) showNextLevel();
    // Checked after showNextLevel, which may just have emptied the deque. While a celebration runs
    // the watch stays on, since that level may still have to be put back.
    if (q.levels.empty() && q.stage != LevelUpQueue::Stage::Celebrating)
        services::scheduler()->unschedule(kWatchKey, &watchTarget);
}

// Repeated calls keep the one running watch; key and target together identify it, so unschedule
// needs the same pair.
void startWatching() {
    eng::Scheduler* scheduler = services::scheduler();
    if (scheduler->isScheduled(kWatchKey, &watchTarget)) return;
    scheduler->schedule([](float) { watchOverlay(); }, &watchTarget, kWatchInterval, false, kWatchKey);
}

// Marks the celebration as finished before anything else, so that a watch round does not queue the
// level again. A popup that cannot be built or shown leaves the stage at Idle.
void onCelebrated(int level) {
    LevelUpQueue& q = queue();
    q.celebrated = true;
    ZBAudioUtil::getInstance()->playEffect("sound/ui/bt_camera.mp3");
    UpgradeLayer* popup = UpgradeLayer::create(level);
    const bool shown = popup && popup->showOnRunningScene(kPopupZ);
    q.stage = shown ? LevelUpQueue::Stage::Showing : LevelUpQueue::Stage::Idle;
    q.showing = shown ? popup : nullptr;
    // Without a popup no onExit will follow, so the watch has to bring up the levels still
    // waiting.
    if (q.stage == LevelUpQueue::Stage::Idle) startWatching();
}

// Starts the front level only from Idle; in any other stage, or with nothing waiting, the call
// changes nothing.
void showNextLevel() {
    LevelUpQueue& q = queue();
    if (q.stage != LevelUpQueue::Stage::Idle || q.levels.empty()) return;
    startWatching();
    // The celebration would drop the request while a reward fly-in or another celebration shows.
    if (GameUtils::_tipNode) return;
    const int level = q.levels.front();
    q.levels.pop_front();
    // Stage and level are recorded before the request, so that a callback or a withdrawal finds
    // them in place.
    q.stage = LevelUpQueue::Stage::Celebrating;
    q.celebrating = level;
    q.celebrated = false;
    GameUtils::showCelebrateAnimation(true, [level] { onCelebrated(level); });
}

// Accepts one to nine digits and nothing else. The largest, 999999999, fits an int, so the number
// conversions behind this check cannot overflow or throw.
bool isDecimalId(const std::string& text) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The string-table name of an item without a record: the id followed by "01".
std::string fallbackName(const std::string& itemId) {
    if (!isDecimalId(itemId)) return "";
    // Two more digits can make eleven, hence the long long: "20405" becomes 2040501, "21474836"
    // becomes 2147483601 and still fits an int, and "21474837" becomes 2147483701 and does not.
    const long long stringId = std::stoll(itemId + "01");
    if (stringId > INT_MAX) {
        eng::log("UpgradeLayer: no string id for item %s", itemId.c_str());
        return "";
    }
    return broloFramework::Localization::getInstance()->getString(static_cast<int>(stringId));
}

// An empty result means that no record gave a name; updateUI then turns to fallbackName.
std::string recordName(int kind, long id) {
    switch (kind) {
        case UpgradeLayer::kUnlockClothes:
            if (auto* item = ClothesInfoManager::getInstance()->getClothesInfo(static_cast<int>(id))) return item->get_name();
            break;
        case UpgradeLayer::kUnlockFood:
            if (auto* item = FoodInfoManager::getInstance()->getFoodInfo(static_cast<int>(id))) return item->get_name();
            break;
        case UpgradeLayer::kUnlockDecoration:
            if (auto* item = DecorateDataManager::getInstance()->getDecorateInfo(id)) return item->get_name();
            break;
        default: break;
    }
    return "";
}

std::vector<std::string> unlockItems(const LevelConfigInfo* row) {
    return row ? row->getUnlockItems() : std::vector<std::string>{};
}

// A level-up the disk refused offers nothing: its queued entry, its celebration or its popup goes.
void withdrawLevel(int level) {
    // Undoes one place per call, tried in this order: still waiting, being celebrated, already
    // shown.
    LevelUpQueue& q = queue();
    // Searched from the back, so the latest entry goes when the same level is queued twice.
    const auto queued = std::find(q.levels.rbegin(), q.levels.rend(), level);
    if (queued != q.levels.rend()) {
        // A reverse iterator's base is the element after it. In 4, 5, 6 with 5 found, the next
        // reverse step refers to 4, and its base is 5.
        q.levels.erase(std::next(queued).base());
        return;
    }
    if (q.stage == LevelUpQueue::Stage::Celebrating && q.celebrating == level && !q.celebrated) {
        // Were the stage still Celebrating, the next watch round would find the slot empty and
        // queue the withdrawn level again.
        q.stage = LevelUpQueue::Stage::Idle;
        // The slot holds this celebration; leaving the stage drops its callback with it.
        if (GameUtils::_tipNode) GameUtils::_tipNode->removeFromParent();
        if (!q.levels.empty()) startWatching();
        return;
    }
    if (q.stage == LevelUpQueue::Stage::Showing && q.showing && q.showing->getLevel() == level) {
        // The reference keeps the popup alive through the removal below, whose onExit clears
        // q.showing.
        eng::RefPtr<UpgradeLayer> popup(q.showing);
        // Closed for good: its reward is not handed on.
        popup->beginClosing();
        popup->removeFromParent();
    }
}

}  // namespace

void UpgradeLayer::show() { showLevel(RoleAttributeManager::getInstance()->getCurrentLevel()); }

void UpgradeLayer::showLevel(int level) {
    // Announced before the level-up's step is stored: when that step is put back, so is its popup.
    if (DurableStep::active()) DurableStep::onRollback([level] { withdrawLevel(level); });
    // Appended first, so that a free overlay lets showNextLevel take the level in this same call.
    queue().levels.push_back(level);
    showNextLevel();
}

// Forgets the stage and the popup pointer as well as the levels, but does not take a popup off the
// scene.
void UpgradeLayer::resetPendingLevels() {
    queue() = LevelUpQueue();
    services::scheduler()->unschedule(kWatchKey, &watchTarget);
}

// The level being celebrated or shown has left the deque and is not counted.
size_t UpgradeLayer::pendingLevelCount() { return queue().levels.size(); }

int UpgradeLayer::parseUnlockType(const std::string& itemId) {
    if (!isDecimalId(itemId)) return kUnlockNone;
    // "10203" gives 1 and "20405" gives 2, while "45000" gives 4 and is capped to 3. Ids below
    // 10000 give 0.
    const int kind = std::stoi(itemId) / 10000;
    return kind > kUnlockDecoration ? kUnlockDecoration : kind;
}

broloFramework::SceneType UpgradeLayer::parseDecorateType(long itemId) {
    return DecorateDataManager::getInstance()->sceneTypeFromComponentID(itemId);
}

UpgradeLayer* UpgradeLayer::create(int level) { return eng::createWithInit<UpgradeLayer>(level); }

// A level without a row still gets its popup, with the two level numbers but no unlocks and no
// reward.
bool UpgradeLayer::init(int level) {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    level_ = level;
    row_ = RoleAttributeManager::getInstance()->getLevelInfoByLevel(level);
    if (!row_) eng::log("UpgradeLayer: no row for level %d in the level table", level);
    updateUI();
    createRoleSpine();
    if (timeline_) timeline_->play("default", false);
    return true;
}

bool UpgradeLayer::hasReward() const {
    // The coins are widened first, so the sum is made in long long rather than in the amounts' own
    // type.
    return row_ && static_cast<long long>(row_->getCoin()) + row_->getDiamond() >= 1;
}

void UpgradeLayer::updateUI() {
    if (auto* before = findViewByName<eng::ui::TextAtlas*>(root_, "level_befor")) before->setString(std::to_string(level_ - 1));
    if (auto* after = findViewByName<eng::ui::TextAtlas*>(root_, "level_after")) after->setString(std::to_string(level_));
    const std::vector<std::string> items = unlockItems(row_);
    for (int i = 1; i <= kItemSlots; ++i) {
        const std::string n = std::to_string(i);
        auto* icon = findViewByName<eng::Sprite*>(root_, "unlock_icon_" + n);
        auto* name = findViewByName<eng::ui::Text*>(root_, "unlock_name_" + n);
        eng::Node* nodes[] = {icon, name, findViewByName<eng::Node*>(root_, "btn_gonow_" + n),
                              findViewByName<eng::Node*>(root_, "gonow_" + n)};
        // The parts of a slot go together: with two items, everything of slot 3 is hidden.
        if (static_cast<int>(items.size()) < i) {
            for (eng::Node* node : nodes)
                if (node) node->setVisible(false);
            continue;
        }
        const std::string& id = items[i - 1];
        const int kind = parseUnlockType(id);
        // Kind 0 may come from text that stol would throw on, so the number is read only for a
        // real kind.
        const long numericId = kind == kUnlockNone ? 0 : std::stol(id);
        if (icon && kind != kUnlockNone) icon->setTexture(kind == kUnlockDecoration ? kFitmentIcon : kStoreIcon);
        std::string text = recordName(kind, numericId);
        if (text.empty()) text = fallbackName(id);
        if (name) name->setString(text);
    }
    // close() applies the same test before it hands the reward on.
    if (!hasReward()) {
        for (const char* area : {"award_title", "Panel_8"})
            if (eng::Node* node = findViewByName<eng::Node*>(root_, area)) node->setVisible(false);
    }
    if (level_ == 1) progression::routes().startUpgradeGuidance();
}

void UpgradeLayer::createRoleSpine() {
    roleSpine_ = eng::SkeletonAnimation::createWithJsonFile(kSkeletonJson, kSkeletonAtlas, 1.0f);
    if (!roleSpine_) {
        eng::log("UpgradeLayer: %s could not be loaded; no cat", kSkeletonJson);
        return;
    }
    roleSpine_->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
    addToUILayer(roleSpine_, PopupLayer::kTopZ);
    roleSpine_->setAnimation(0, kSittingAnimation, true);
    roleSpine_->setScale(kCatScale);
    // A zero step poses the cat at its final scale, so the bounding box below has its real height.
    roleSpine_->update(0);
    float y = broloFramework::SCREEN_SIZE.height / 2;
    if (eng::Node* anchor = findViewByName<eng::Node*>(root_, "btn_gonow_3")) {
        const eng::Size size = anchor->getContentSize();
        y = anchor->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)).y;
    }
    // Half the box height is taken off: an anchor at y 600 and a box 300 high give 450.
    roleSpine_->setPosition(broloFramework::SCREEN_SIZE.width / 2, y - roleSpine_->getBoundingBox().size.height / 2);

    if (CatInfo* look = CatInfoManager::getInstance()->getCurrentCatInfo())
        RoleAttributeManager::changeCatSkin(roleSpine_, look->get_id());
    // Hidden before the loop, so that the clothes it puts on are not hidden again.
    RoleAttributeManager::hideCatDecorateSlots(roleSpine_);
    for (const auto& worn : DressDataManager::getInstance()->getLatestDressData())
        DressUtils::changeClothesWithSpine(roleSpine_, worn.first, DressUtils::clothesImageBase(worn.first, worn.second),
                                           true);
}

void UpgradeLayer::onEnterTransitionDidFinish() {
    PopupLayer::onEnterTransitionDidFinish();
    if (!timeline_) return;
    eng::ui::Timeline* timeline = timeline_;
    // The callback clears itself first: the looped standby animation reaches a last frame too and
    // would ask for the ad each time round.
    timeline->setLastFrameCallFunc([timeline] {
        timeline->clearLastFrameCallFunc();
        timeline->play(kStandbyAnimation, true);
        ZBAdsManager::getInstance()->showFullAds("level");
    });
    timeline->play(kInAnimation, false);
}

void UpgradeLayer::onExit() {
    PopupLayer::onExit();
    LevelUpQueue& q = queue();
    // Cleared as the popup leaves, so withdrawLevel does not follow a pointer to a popup that is
    // gone.
    if (q.showing == this) q.showing = nullptr;
    // The next queued level-up may show now; the watch starts it on its next round.
    if (q.stage == LevelUpQueue::Stage::Showing) {
        q.stage = LevelUpQueue::Stage::Idle;
        if (!q.levels.empty()) startWatching();
    }
}

void UpgradeLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* widget = dynamic_cast<eng::ui::Widget*>(sender);
    if (type != TouchType::ENDED || !widget || isClosing()) return;
    const std::string& name = widget->getName();
    if (name == "btn_close") {
        playCloseSound();
        close();
    } else if (name.find("gonow") != std::string::npos) {
        ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_common.mp3");
        // The last character is the slot: '2' - '0' is 2 for "btn_gonow_2". goNow checks the
        // range.
        goNow(name.back() - '0');
        close();
    } else if (name == "giftbox") {
        getReward(nullptr);
        widget->setTouchEnabled(false);
    }
}

void UpgradeLayer::goNow(int slot) {
    const std::vector<std::string> items = unlockItems(row_);
    if (slot < 1 || slot > static_cast<int>(items.size())) return;
    const std::string& id = items[slot - 1];
    switch (parseUnlockType(id)) {
        case kUnlockClothes: progression::routes().openDressUp(); break;
        // The shop is the pair of digits before the last two: 20405 / 100 is 204, and 204 % 100 is
        // 4.
        case kUnlockFood: progression::routes().openFoodShop(std::stoi(id) / 100 % 100); break;
        case kUnlockDecoration: progression::routes().openDecoration(parseDecorateType(std::stol(id))); break;
        default: break;
    }
}

bool UpgradeLayer::getReward(const std::function<void()>& callback) {
    rewardTaken_ = true;
    // showInNode may return the popup already up; comparing with this pointer tells it from a new
    // one.
    ModuleSettlementLayer* before = ModuleSettlementLayer::m_pModuleSettlementLayer;
    ModuleSettlementLayer* shown =
        ModuleSettlementLayer::showInNode(row_ ? row_->getCoin() : 0, row_ ? row_->getDiamond() : 0, callback);
    // Paying this level's reward settles what its level-up owed; a popup already shown pays its own.
    const int level = level_;
    // Captures the level and not the popup, which may be gone when the credit comes.
    if (shown && shown != before) shown->setOnCredit([level] { levelRewardDebt::settle(level); });
    return shown;
}

void UpgradeLayer::close() {
    if (!beginClosing()) return;
    // The reward is still due: the popup goes once the reward popup has closed. A reward popup
    // already on screen would drop the call back, and one that cannot show never makes it.
    if (!rewardTaken_ && hasReward() && !ModuleSettlementLayer::m_pModuleSettlementLayer) {
        // The callback's reference keeps this popup alive until the reward popup has closed.
        eng::RefPtr<UpgradeLayer> self(this);
        if (getReward([self] { self->removeFromParent(); })) return;
    }
    removeFromParent();
}
