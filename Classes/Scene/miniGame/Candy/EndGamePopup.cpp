/*
 * Builds the result popup of a level, pays it out and opens what comes next. init turns the score
 * into coins_ and diamonds_, and showPayout writes them to the labels. A video watched to its end
 * sets doubled_, which changes the labels at once but the purse only in dismiss. Next and replay
 * both go through dismiss: it closes the popup, credits the purse, plays the closing animation and
 * then replaces the scene. Back pops the scene instead and reports to the custom level's callback.
 * Once closing has begun, button touches and ad events are ignored.
 */
#include "Scene/miniGame/Candy/EndGamePopup.h"

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/MoxetaLibrary/partner/PartnerSdkBridge.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/DurableStep.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Scene/miniGame/Candy/CandyGameScene.h"
#include "Scene/miniGame/Candy/CandyLayout.h"
#include "Scene/miniGame/Candy/MissionCfgManager.h"
#include "Scene/miniGame/MiniGameBase.h"
#include "eng/Director.h"
#include "eng/ParticleSystem.h"
#include "eng/ui/Button.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"

const char* const CSB_FILE_ANI_SUCESSS = "game_complete.csb";
const char* const CSB_FILE_ANI_FAILED = "game_defeated.csb";

namespace {

constexpr int kPopupZ = 1000;
constexpr int kFireworksZ = 10;
constexpr float kFireworksDelay = 0.6f;
constexpr const char* kFireworksKey = "sc";
constexpr const char* kFireworks[] = {"fw_921.plist", "fw_831.plist"};
constexpr const char* kDoublePlacement = "double";
constexpr const char* kVideoSwitch = "incentive_ad_2";

// A null root gives null, so the helpers below and updateVideoBtn need no check of their own when
// a layout has no root or lacks a node.
template <class T>
T* find(eng::Node* root, const char* name) {
    return root ? root->findByName<T*>(name) : nullptr;
}

void setAtlas(eng::Node* root, const char* name, const std::string& text) {
    if (auto* label = find<eng::ui::TextAtlas>(root, name)) label->setString(text);
}

void setText(eng::Node* root, const char* name, const std::string& text) {
    if (auto* label = find<eng::ui::Text>(root, name)) label->setString(text);
}

void showNode(eng::Node* root, const char* name, bool visible) {
    if (eng::Node* node = find<eng::Node>(root, name)) node->setVisible(visible);
}

}  // namespace

// The failed given here must match the one given to show, because init builds from read without
// comparing the two.
std::shared_ptr<const eng::ui::LayoutDocument> EndGamePopup::readLayout(bool failed) {
    return eng::ui::sharedLayoutDocument(failed ? CSB_FILE_ANI_FAILED : CSB_FILE_ANI_SUCESSS);
}

// Gives null when init fails, and then no ad is requested. The ad request comes before the popup
// joins the running scene.
EndGamePopup* EndGamePopup::show(int score, bool failed, const eng::ui::LayoutDocument* read) {
    auto* popup = eng::createWith<EndGamePopup>([&](EndGamePopup& p) { return p.init(score, failed, read); });
    if (!popup) return nullptr;
    // Shown on opening, not on leaving: next and replay go straight on to a fresh level.
    ZBAdsManager::getInstance()->showFullAds("success");
    popup->showOnRunningScene(kPopupZ);
    return popup;
}

EndGamePopup::~EndGamePopup() = default;

bool EndGamePopup::init(int score, bool failed, const eng::ui::LayoutDocument* read) {
    setAdListening(AdListening::Shared);
    // Integer division drops the rest: a score of 95000 pays 9 coins and gives 3 diamond draws,
    // and a score below 10000 pays nothing.
    coins_ = score / kScorePerCoin;
    // Drawn once, here, so the number on the label is the number dismiss credits. Drawing again
    // later would let the two differ.
    for (int draw = 0; draw < score / kScorePerDiamondDraw; ++draw)
        if (GameUtils::randomI(0, 9) == 0) ++diamonds_;

    const char* layout = failed ? CSB_FILE_ANI_FAILED : CSB_FILE_ANI_SUCESSS;
    candy::playSound("audio/menu_come_in.mp3");
    candy::playSound(failed ? "audio/mission_fail.mp3" : "audio/mission_complete.mp3");

    if (!(read ? initWithDocument(*read) : initWithCSBFile(layout))) return false;
    if (root_) {
        if (!failed) {
            // Scheduled on the popup 0.6 seconds after a win. A particle file that does not load
            // is skipped and the other still plays; each system removes itself when it finishes.
            scheduleOnce(
                [this](float) {
                    const eng::Size& visible = broloFramework::SCREEN_SIZE;
                    for (const char* file : kFireworks) {
                        eng::ParticleSystem* fireworks = eng::ParticleSystem::create(file);
                        if (!fireworks) continue;
                        fireworks->setAutoRemoveOnFinish(true);
                        fireworks->setPosition(visible.width * 0.5f, visible.height * 0.65f);
                        // Above the layout, which lives in the base's UI band.
                        addToUILayer(fireworks, kRootZ + kFireworksZ);
                    }
                },
                kFireworksDelay, kFireworksKey);
        }
        candy::playOnce(timeline_, kInAnimation, nullptr);
    }

    showPayout(1);
    if (!failed) {
        // Compared before the new score is stored, or every win would count as a record. Equalling
        // the best counts too: 50000 against a best of 50000 shows the record nodes. A failed
        // level neither compares nor stores.
        const bool record = score >= MiniGameBase::getHighestScore(kGameTypeCandy);
        showNode(root_, "Panel_10", record);
        showNode(root_, "highest", record);
        if (record) {
            MiniGameBase::setHighestScore(kGameTypeCandy, score);
            ZBAudioUtil::getInstance()->playEffect("sounds/minigames/newrecord.mp3", false);
        } else {
            ZBAudioUtil::getInstance()->playEffect("sounds/minigames/gameover.mp3", false);
        }
    }
    // Read after the store above, so a new record already shows as the best score.
    setText(root_, "highest_number", candy::decimal(MiniGameBase::getHighestScore(kGameTypeCandy)));
    setText(root_, "score_number", candy::decimal(score));

    // Needs coins_ and diamonds_ in place, since the button stays hidden when there is nothing to
    // double.
    updateVideoBtn();
    setClickForBtns(root_);
    return true;
}

// Only the labels change. coins_ and diamonds_ keep the single payout, and dismiss applies the
// factor itself; multiplying the fields here as well would pay four times after a video. With 9
// coins a factor of 2 writes "/18".
void EndGamePopup::showPayout(int factor) {
    setAtlas(root_, "number_c", "/" + candy::decimal(coins_ * factor));
    setAtlas(root_, "number_d", "/" + candy::decimal(diamonds_ * factor));
}

void EndGamePopup::onEnter() { PopupLayer::onEnter(); }

void EndGamePopup::onExit() { PopupLayer::onExit(); }

void EndGamePopup::updateVideoBtn() {
    auto* button = find<eng::ui::Button>(root_, "btn_double");
    if (!button) return;
    auto* ads = ZBAdsManager::getInstance();
    const bool available = ads->isRewardAvailable(kDoublePlacement);
    const bool tips = ads->needShowAdsTips();
    const bool switchOn = PartnerSdkBridge::getInstance()->getSwitchState(kVideoSwitch);
    // All four conditions must hold: a payout above zero, a video ready for this placement, the
    // ads tip setting and the partner switch.
    button->setVisible(coins_ + diamonds_ > 0 && available && tips && switchOn);
}

// Walks the whole tree below node, so buttons nested in panels get the handler too. onButtonClick
// then tells them apart by name.
void EndGamePopup::setClickForBtns(eng::Node* node) {
    // Each button's one touch handler, in place of the base's, which would add the layout's own sounds.
    if (!node) return;
    if (auto* button = dynamic_cast<eng::ui::Button*>(node))
        button->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { onButtonClick(sender, type); });
    for (eng::Node* child : node->getChildren()) setClickForBtns(child);
}

void EndGamePopup::onButtonClick(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::ENDED || isClosing()) return;
    auto* button = static_cast<eng::Node*>(sender);
    const std::string& name = button->getName();
    // popScene, the callback or dismiss may drop the last reference to the popup. This one keeps
    // it, and the button that name refers to, alive until the handler returns.
    eng::RefPtr<EndGamePopup> hold(this);
    auto* levels = MissionCfgManager::getInstance();
    if (name == "btn_next") {
        // The level after the last one is 1 again. The number is saved before dismiss, which may
        // build the fresh scene at once. In a custom level saveMissionLevel stores nothing.
        int level = levels->getMissionLevel() + 1;
        if (level > MissionCfgManager::kLastLevel) level = 1;
        levels->saveMissionLevel(level);
        dismiss();
    } else if (name == "btn_replay") {
        dismiss();
    } else if (name == "btn_back") {
        beginClosing();
        eng::Director::getInstance()->popScene();
        // A copy, because the callback may change the stored config while it runs. The config is
        // cleared only after the call.
        const CustomLevelConfig custom = *levels->getCustomLevelConfig();
        if (custom.finishCallback) {
            custom.finishCallback(true);
            levels->setCustomLevelConfig(CustomLevelConfig());
        }
    } else if (name == "btn_double") {
        // This only starts the video; the doubling waits for onAdsRewarded.
        ZBAdsManager::getInstance()->showRewardAds(kDoublePlacement);
        button->setVisible(false);
    }
}

void EndGamePopup::dismiss() {
    // A second call stops here, before the purse is touched again. From this point onAdsRewarded
    // ignores rewards, so the factor read below is final.
    if (!beginClosing()) return;
    // Money first, and once: the payout is gone from the popup as soon as it is in the purse.
    const int factor = doubled_ ? 2 : 1;
    auto* purse = VirtualCurrencyManager::getInstance();
    {
        // Both currencies reach the disk in one commit.
        DurableStep step("the candy game's payout");
        if (coins_ > 0) purse->addGold(coins_ * factor);
        if (diamonds_ > 0) purse->addDiamond(diamonds_ * factor);
        step.commit();
    }
    coins_ = diamonds_ = 0;

    // Not the base's "play out, then remove": the end of "out" also opens the fresh level.
    auto next = [this]() {
        // removeFromParent may release the popup while this function still runs, so it holds a
        // reference to itself.
        eng::RefPtr<EndGamePopup> hold(this);
        eng::Director::getInstance()->replaceScene(
            CandyGameScene::createSceneWithCustomConfig(*MissionCfgManager::getInstance()->getCustomLevelConfig()));
        removeFromParent();
    };
    // When the closing animation cannot be played, the scene is replaced at once, so the player is
    // not left on a closed popup.
    if (!candy::playOnce(timeline_, animationPrefix_ + kOutAnimation, next)) next();
}

// A video may finish loading after the popup has opened, so the button is judged again then. Other
// ad types do not matter to it.
void EndGamePopup::onAdsLoaded(int adsType) {
    if (adsType == kAdsTypeVideo && !isClosing()) updateVideoBtn();
}

// A skipped video leaves the single payout. A reward that arrives after closing has begun is
// dropped, because dismiss has already settled the amounts.
void EndGamePopup::onAdsRewarded(int, std::string, int, bool skipped) {
    if (isClosing()) return;
    doubled_ = !skipped;
    if (doubled_) showPayout(2);
}
