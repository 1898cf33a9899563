/*
 * Draws the free-reward store and runs its two flows, watching a video and collecting a prize. A
 * watch button records the item's name and requests the video; the reward callback then raises
 * that item's stored count and the shared video budget. Once the count reaches the target the
 * panel swaps to its get button, and collect pays the prize and resets the counter in one durable
 * step. updateUI redraws the panels from the stored state after each change and starts or stops
 * the countdown.
 */
#include "Progression/AdsRewardLayer.h"

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/ClothesInfo.h"
#include "GameData/ClothesInfoManager.h"
#include "GameData/DurableStep.h"
#include "GameData/FoodInfoManager.h"
#include "GameData/InfoBase.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Progression/AdsRewardDataManager.h"
#include "Common/PopupSupport.h"
#include "Progression/RewardedVideoBudget.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Ref.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace {

const char* const kLayout = "freestore.csb";
const char* const kDressPrizeLayout = "get_win.csb";
const char* const kPlacement = "gift";
const char* const kLeavingAd = "closeFree";
const char* const kWaitPanel = "Panel_2";
const char* const kWaitTimerKey = "free_store_wait";
// Below the reward popups that open over the store.
constexpr int kPopupZ = PopupLayer::kTopZ - 10;
constexpr int kPressedMarkTag = 5555;  // the "new" mark a pressed button loses
constexpr int64_t kBudgetWindow = RewardedVideoBudget::kWindowSeconds;

bool videoReady() { return ZBAdsManager::getInstance()->isRewardAvailable(kPlacement); }

// Whether the item has something to pay: a food or clothes product that exists (and is still locked).
bool hasProduct(const std::string& name, const std::string& product) {
    if (name == AdsRewardDataManager::kFreeFood)
        return !product.empty() && FoodInfoManager::getInstance()->getFoodInfo(InfoBase::parseInt(product));
    if (name == AdsRewardDataManager::kFreeDress) {
        ClothesInfo* clothes = product.empty() ? nullptr
                                               : ClothesInfoManager::getInstance()->getClothesInfo(InfoBase::parseInt(product));
        return clothes && !clothes->isUnlock();
    }
    return true;
}

bool drawsProduct(const std::string& name) {
    return name == AdsRewardDataManager::kFreeFood || name == AdsRewardDataManager::kFreeDress;
}

}  // namespace

void AdsRewardLayer::show(eng::Node* parent) {
    AdsRewardLayer* popup = create();
    if (!popup) return;
    if (parent)
        parent->addChild(popup, kPopupZ);
    else
        popup->showOnRunningScene(kPopupZ);
}

AdsRewardLayer* AdsRewardLayer::create() {
    return eng::createWithInit<AdsRewardLayer>();
}

bool AdsRewardLayer::init() {
    if (!initWithCSBFile(kLayout) || !root_) {
        eng::log("%s: free-reward store layout missing", kLayout);
        return false;
    }
    // The day window is read once here and then kept in the two fields, which getNextAdsTime and
    // dealWithRewardAction work from.
    const RewardedVideoBudget::Window window = RewardedVideoBudget::loadWindow(RewardedVideoBudget::nowSeconds());
    dayWindowStart = window.start;
    clickCount = window.count;
    popup::setShown(findViewByName<eng::Node*>(root_, kWaitPanel), false);
    setAdListening(AdListening::Shared);
    setLeavingAd(kLeavingAd);
    return true;
}

bool AdsRewardLayer::isRewardAdsReady() {
    return RewardedVideoBudget::isReady(RewardedVideoBudget::nowSeconds(), kCooldownSeconds, videoReady);
}

// Works out the wait from the budget's last stamp. Over the video limit it runs to the end of the
// budget window, otherwise to the end of the 60-second cooldown: 45 seconds after the stamp 15
// remain, and after more than 60 the answer is 0. The limit is tested first, so that a finished
// cooldown cannot hide it.
int AdsRewardLayer::getNextAdsTime() const {
    const int64_t elapsed = RewardedVideoBudget::nowSeconds() - RewardedVideoBudget::lastStampSeconds();
    if (clickCount > RewardedVideoBudget::kMostVideosBeforeRefusal) return static_cast<int>(kBudgetWindow - elapsed);
    if (dayWindowStart == 0) return 0;
    if (elapsed > kCooldownSeconds) return 0;
    return static_cast<int>(kCooldownSeconds - elapsed);
}

void AdsRewardLayer::onEnter() {
    PopupLayer::onEnter();
    if (timeline_) timeline_->play(kInAnimation, false);
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_pop.mp3");
    updateUI();
}

void AdsRewardLayer::onExit() {
    // The countdown calls back into this layer, so it is dropped on leaving the stage; updateUI in
    // the next onEnter starts it again if a wait remains.
    unscheduleAllCallbacks();
    PopupLayer::onExit();
}

bool AdsRewardLayer::onBackKeyDown() {
    closeAdsRewardLayer();
    return true;
}

void AdsRewardLayer::updateUI() {
    const bool ready = videoReady();
    for (const std::string& name : AdsRewardDataManager::getInstance()->getRewardItemName()) drawPanel(name, ready);
    const int wait = getNextAdsTime();
    if (wait <= 0) {
        popup::setShown(findViewByName<eng::Node*>(root_, kWaitPanel), false);
        unschedule(kWaitTimerKey);
    } else if (!isScheduled(kWaitTimerKey)) {
        // Scheduled only when not yet running, since updateUI is also called on ad events and
        // payouts. The wait panel is not shown here but by the callback itself.
        schedule([this](float dt) { updateCountDownTime(dt); }, 1.0f, kWaitTimerKey);
    }
}

void AdsRewardLayer::drawPanel(const std::string& name, bool ready) {
    eng::Node* panel = findViewByName<eng::Node*>(findViewByName<eng::Node*>(root_, "daily"), name);
    AdsRewardDataManager* data = AdsRewardDataManager::getInstance();
    AdsRewardItemData* item = data->getRewardItem(name);
    if (!panel || !item) {
        eng::log("%s: no panel daily/%s", kLayout, name.c_str());
        return;
    }
    const int target = item->get_target();
    const int count = data->getItemCurrentCount(name);
    // May draw and store a product on the way, so the food pictured below and the one collect pays
    // later come from the same stored id.
    const std::string product = drawsProduct(name) ? data->getRewardProductID(name) : std::string();
    // Nothing to pay (an empty shop, every clothes item owned): the count shows, no button does.
    const bool payable = data->canGetItemReward(name) && hasProduct(name, product);
    auto* get = findViewByName<eng::ui::Widget*>(panel, "btn_get");
    auto* watch = findViewByName<eng::ui::Widget*>(panel, "btn_watch");
    popup::setShown(get, payable && count >= target);
    popup::setShown(watch, payable && count < target);
    // Being visible is not enough: the button stays disabled until a video is available and the
    // wait is over. updateUI runs again when an ad loads or the countdown ends.
    if (watch) watch->setEnabled(ready && getNextAdsTime() <= 0);
    if (auto* number = findViewByName<eng::ui::Text*>(panel, "number"))
        number->setString(std::to_string(count) + "/" + std::to_string(target));
    // 3 of 5 videos fill the bar to 60. A target of 0 or less counts as full, which also avoids
    // dividing by zero.
    if (auto* plan = findViewByName<eng::ui::LoadingBar*>(panel, "plan"))
        plan->setPercent(target > 0 ? count * 100.0f / target : 100.0f);
    if (name == AdsRewardDataManager::kFreeFood && !product.empty())
        if (auto* icon = findViewByName<eng::Sprite*>(panel, "icon")) icon->setTexture(popup::foodPicture(product));
}

void AdsRewardLayer::updateCountDownTime(float) {
    popup::setShown(findViewByName<eng::Node*>(root_, kWaitPanel), true);
    const int wait = getNextAdsTime();
    // A wait of 3725 seconds splits into 1 hour, 2 minutes and 5 seconds.
    const int hours = wait / 3600, minutes = wait % 3600 / 60, seconds = wait % 60;
    auto setText = [this](const char* name, int value) {
        if (auto* text = findViewByName<eng::ui::Text*>(root_, name)) text->setString(std::to_string(value));
    };
    setText("time", hours);
    setText("minute", minutes);
    setText("sec", seconds);
    // A wait of 0 or less leaves no positive part, so the countdown also ends here when a tick
    // comes late.
    if (hours + minutes + seconds > 0) return;
    // Stopped before the redraw, so that updateUI can schedule a fresh countdown if it finds a
    // wait left.
    unschedule(kWaitTimerKey);
    updateUI();
}

void AdsRewardLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (type != TouchType::ENDED || !button || isClosing()) return;
    // Closing may drop the last reference to the layer while this handler is still running; the
    // hold keeps it alive to the end.
    eng::RefPtr<AdsRewardLayer> hold(this);
    if (button->getChildByTag(kPressedMarkTag)) button->removeChildByTag(kPressedMarkTag);
    const std::string& name = button->getName();
    // The buttons have the same names in every panel, so the parent's name tells which item was
    // pressed. It matches the item's name in the table because drawPanel looks the panels up by
    // it.
    const std::string item = button->getParent() ? button->getParent()->getName() : std::string();
    if (name == "btn_close") {
        close();
    } else if (name == "btn_watch") {
        ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_common.mp3");
        // Set before the request, because onAdsRewarded ignores any answer while the name is
        // empty. A refused request clears it again, so a later answer cannot be counted for this
        // item.
        watchingItemName = item;
        if (!ZBAdsManager::getInstance()->showRewardAds(kPlacement)) watchingItemName.clear();
    } else if (name == "btn_get") {
        collect(item);
    }
}

void AdsRewardLayer::collect(const std::string& name) {
    AdsRewardDataManager* data = AdsRewardDataManager::getInstance();
    AdsRewardItemData* item = data->getRewardItem(name);
    // A second store may have paid the item already.
    if (!item || data->getItemCurrentCount(name) < item->get_target()) return;
    const int amount = item->get_rewardcount();
    const std::string product = drawsProduct(name) ? data->getRewardProductID(name) : std::string();
    if (!hasProduct(name, product)) {
        eng::log("AdsRewardLayer: %s has nothing to pay", name.c_str());
        updateUI();
        return;
    }
    std::string flyIn;
    ClothesInfo* dress = nullptr;
    {
        // The prize and the emptied counter reach the disk together: paid once, never lost.
        DurableStep step("free reward " + name);
        if (name == AdsRewardDataManager::kFreeDress) {
            ClothesInfoManager* clothes = ClothesInfoManager::getInstance();
            dress = clothes->getClothesInfo(InfoBase::parseInt(product));
            // Unlocking comes before clearCurrentRewardItemData, whose draw for the next round
            // reads the locked clothes and must no longer find this one.
            if (dress) clothes->unlockClothes(dress->get_id());
        } else if (name == AdsRewardDataManager::kFreeGold) {
            VirtualCurrencyManager::getInstance()->addGold(amount);
            flyIn = popup::kAwardCoinIcon;
        } else if (name == AdsRewardDataManager::kFreeDiamond) {
            VirtualCurrencyManager::getInstance()->addDiamond(amount);
            flyIn = popup::kAwardDiamondIcon;
        } else if (name == AdsRewardDataManager::kFreeFood) {
            FoodInfoManager::getInstance()->updateOwnedFoodCount(InfoBase::parseInt(product), amount);
            flyIn = popup::foodPicture(product);
        }
        data->clearCurrentRewardItemData(name);
        // If the commit fails no prize is animated; the panels are only redrawn from the store.
        if (!step.commit()) {
            updateUI();
            return;
        }
    }
    if (dress) showDressPrize(dress);
    if (!flyIn.empty()) GameUtils::showRewardGetAnimation(flyIn, amount);
    updateUI();
}

void AdsRewardLayer::showDressPrize(ClothesInfo* info) {
    eng::Node* prize = eng::ui::loadLayout(kDressPrizeLayout);
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!prize || !scene) return;
    eng::ui::doLayout(prize);
    if (auto* text = broloFramework::findViewByName<eng::ui::Text*>(prize, "Text_8")) text->setString(info->get_name());
    eng::ui::Timeline* timeline = eng::ui::loadTimeline(kDressPrizeLayout);
    // Placed on the scene rather than on this layer, so the prize can outlast a store that is
    // closed meanwhile.
    scene->addChild(prize, PopupLayer::kTopZ);
    if (!timeline) {
        eng::log("%s: no timeline, the prize stays until tapped away", kDressPrizeLayout);
        return;
    }
    prize->runAction(timeline);
    timeline->setLastFrameCallFunc([prize, timeline] {
        timeline->clearLastFrameCallFunc();
        prize->removeFromParent();
    });
    timeline->play("in", false);
}

void AdsRewardLayer::onAdsLoaded(int adsType) {
    if (adsType != kAdsTypeBanner && !isClosing()) updateUI();
}

void AdsRewardLayer::onAdsRewarded(int, std::string placement, int, bool skipped) {
    // Only the answer to this store's own request counts, and only for the item being watched.
    if (watchingItemName.empty() || placement != kPlacement) return;
    if (skipped) {
        // A skipped video adds nothing to the count or the budget, and the item has to be chosen
        // again.
        watchingItemName.clear();
        return;
    }
    dealWithRewardAction();
}

void AdsRewardLayer::dealWithRewardAction() {
    if (watchingItemName.empty()) return;
    AdsRewardDataManager::getInstance()->increaseItemSuccessCount(watchingItemName, 1);
    // Emptied right after counting, so a repeated callback for the same video stops at the check
    // above and adds nothing.
    watchingItemName.clear();
    RewardedVideoBudget::Window window{dayWindowStart, clickCount};
    RewardedVideoBudget::record(window, RewardedVideoBudget::nowSeconds());
    // Copied back before the redraw, since getNextAdsTime reads these fields to work out the wait.
    dayWindowStart = window.start;
    clickCount = window.count;
    updateUI();
}

void AdsRewardLayer::closeAdsRewardLayer() {
    // The back key leaves without the close sound.
    if (beginClosing()) leave();
}
