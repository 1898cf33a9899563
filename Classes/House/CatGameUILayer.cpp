/*
 * Drives the menu over the house: level display, buttons with their hints, and the camera. While
 * on stage it is a delegate of the task, achievement and diary managers, and the same handlers
 * that answer their news also bring the hints up to date on entry. A photo runs in stages: flash,
 * capture with and without the logo, then the preview once the pictures have arrived. The
 * capturing flag spans all of these stages.
 */
#include "House/CatGameUILayer.h"

#include <cmath>
#include <string>

#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/MoxetaLibrary/partner/PartnerSdkBridge.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "BroloFramework/Utils/LoadingBarProgressTo.h"
#include "Care/CatInfoLayer.h"
#include "Journal/CollectionPage.h"
#include "Journal/DiaryManager.h"
#include "Journal/PhotoPreviewLayer.h"
#include "Progression/AchievementLayer.h"
#include "Progression/DailyBoundsLayer.h"
#include "Progression/DailyTaskLayer.h"
#include "Role/RoleAttributeManager.h"
#include "Scene/miniGame/GameChooseLayer.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/Image.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/RenderTexture.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace {

constexpr const char* kLevelBarName = "class_progress";
constexpr const char* kLevelNumberName = "class_number";
constexpr const char* kMoreGamesButton = "btn_moregame";
// Time for the whole bar; a shorter way takes its share of it.
constexpr float kFullBarSeconds = 1.0f;
constexpr float kFlashSeconds = 0.35f;
constexpr int kFlashBlinks = 2;
constexpr float kLogoScale = 0.7f;
constexpr int kCollectionZ = 100;

// Takes over a composited picture's one reference.
eng::RefPtr<eng::Image> adopt(eng::Image* picture) {
    // The RefPtr adds a reference of its own, taking a new picture from one to two, and the
    // release brings it back to one. A null picture gives an empty RefPtr.
    eng::RefPtr<eng::Image> held(picture);
    if (picture) picture->release();
    return held;
}

}  // namespace

CatGameUILayer::~CatGameUILayer() = default;

bool CatGameUILayer::init() {
    if (!initWithCSBFile(kLayoutFile)) return false;
    levelBar = findViewByName<eng::ui::LoadingBar*>(root_, kLevelBarName);
    // A layout without the bar is logged but does not fail the layer; updateLevelProgress then
    // does nothing.
    if (levelBar)
        levelBar->setPercent(0);
    else
        eng::log("%s: no level bar %s", kLayoutFile, kLevelBarName);
    return true;
}

void CatGameUILayer::onEnter() {
    StudioLayer::onEnter();
    if (eng::ui::Timeline* timeline = timeline_) {
        // When the entrance has played, the standby animation takes over in a loop. The callback
        // removes itself first, otherwise the last frame of each standby round would start the
        // animation again.
        timeline->setLastFrameCallFunc([timeline]() {
            timeline->clearLastFrameCallFunc();
            timeline->play("game_standby", true);
        });
        timeline->play("in", false);
    }
    updateLevelProgress();
    updateLevelNumber();
    TaskManager::getInstance()->addDelegate(this);
    AchievementManager::getInstance()->addDelegate(this);
    DiaryManager::getInstance()->addDelegate(this);
    // The managers report changes only, so the present state is fetched by hand once on entry.
    onTaskStatusChanged();
    onAchievementStatusChanged();
    onDiaryStatusChanged();
    if (eng::Node* more = findViewByName<eng::Node*>(root_, kMoreGamesButton))
        more->setVisible(PartnerSdkBridge::getInstance()->getSwitchState(kSwitchMutualPush));
}

void CatGameUILayer::onExit() {
    DiaryManager::getInstance()->removeDelegate(this);
    TaskManager::getInstance()->removeDelegate(this);
    AchievementManager::getInstance()->removeDelegate(this);
    StudioLayer::onExit();
}

// The result is a percentage: 30 of 120 gives 25. Experience 0 gives 100 at level 3 but 0 at level
// 0, where nothing has been gained yet.
float CatGameUILayer::levelBarTarget(float exp, int targetExp, int level) {
    // Without a target (the top row, or no table) the bar has nothing to fill toward.
    float target = targetExp > 0 ? exp / static_cast<float>(targetExp) * 100 : 0;
    // Experience 0 at a level above 0: the level has just risen.
    if (target == 0 && level != 0) target = 100;
    return target;
}

void CatGameUILayer::updateLevelProgress() {
    if (!levelBar) return;
    RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    const float target = levelBarTarget(cat->getCurrentExp(), cat->getNextLevelTargetExp(), cat->getCurrentLevel());
    const float current = levelBar->getPercent();
    // An earlier fill may still be running and would pull the bar toward its old target. The new
    // one starts from wherever the bar stands now.
    levelBar->stopAllActions();
    // The time follows the distance: from 25 to 75 takes half a second.
    eng::FiniteTimeAction* fill = LoadingBarProgressTo::create(std::fabs(target - current) / 100 * kFullBarSeconds, target);
    // A full bar stands for a completed level, so it fills up and then runs back to empty for the
    // next one.
    if (target >= 100)
        levelBar->runAction(eng::Sequence::create(fill, LoadingBarProgressTo::create(kFullBarSeconds, 0)));
    else
        levelBar->runAction(fill);
}

void CatGameUILayer::updateLevelNumber() {
    if (auto* number = findViewByName<eng::ui::Text*>(root_, kLevelNumberName))
        number->setString(std::to_string(RoleAttributeManager::getInstance()->getCurrentLevel()));
}

void CatGameUILayer::onButtonClick(eng::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    // Holds the layer until the end of the method, since an opened page or the delegate might
    // remove it, and buttonClickDelegate is still read afterwards.
    eng::RefPtr<CatGameUILayer> keep(this);
    auto* button = dynamic_cast<eng::Node*>(sender);
    // A sender that is no node gives an empty name, which matches no button, yet the delegate is
    // still told.
    const std::string name = button ? button->getName() : std::string();
    if (name == "btn_class") {
        CatInfoLayer::show();
    } else if (name == "btn_daily") {
        DailyBoundsLayer::showInNode(getParent(), kDailyShowAlways, nullptr);
    } else if (name == "btn_task") {
        DailyTaskLayer::show();
    } else if (name == "btn_photos") {
        ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_camera.mp3", false);
        startCapture();
    } else if (name == "btn_achievement") {
        AchievementLayer::show();
    } else if (name == "btn_game") {
        GameChooseLayer::show();
    } else if (name == "btn_diary") {
        ZBAnalysis::getInstance()->sendEvent("kClick_Diary", "");
        CollectionPage::showCollectionPage(kCollectionCat, kCollectionZ, nullptr);
    } else if (name == kMoreGamesButton) {
        // The switch is asked again, as it may have changed since onEnter decided whether to show
        // the button.
        if (PartnerSdkBridge::getInstance()->getSwitchState(kSwitchMutualPush))
            PartnerSdkBridge::getInstance()->showChannelMoreGames();
    }
    // Called for each finished click, after the menu's own action, including clicks on buttons not
    // handled above.
    if (buttonClickDelegate) buttonClickDelegate(sender, type);
}

void CatGameUILayer::onTaskStatusChanged() {
    TaskManager* tasks = TaskManager::getInstance();
    const int finished = tasks->getFinishedTaskNumber();
    if (auto* text = findViewByName<eng::ui::Text*>(root_, "Text_1"))
        text->setString(std::to_string(finished) + "/" + std::to_string(kDailyTaskCount));
    // The finished mark appears from the fifth task on.
    if (eng::Node* done = findViewByName<eng::Node*>(root_, "btn_task_c")) done->setVisible(finished > 4);
    eng::Node* button = findViewByName<eng::Node*>(root_, "btn_task");
    if (!button) return;
    // The hint stays while a reward is still to be collected, even when the tasks themselves are
    // done.
    if (tasks->isEveryTaskRewardGotten())
        GameUtils::removeGuidance(button);
    else
        GameUtils::addGuidanceToNode(button, true);
}

void CatGameUILayer::onAchievementStatusChanged() {
    eng::Node* button = findViewByName<eng::Node*>(root_, "btn_achievement");
    if (!button) return;
    // The hint goes only when each reached achievement has been looked at, not when it is reached.
    if (AchievementManager::getInstance()->isAllReachedAchievementViewed())
        GameUtils::removeGuidance(button);
    else
        GameUtils::addGuidanceToNode(button, false);
}

void CatGameUILayer::onAchievementReached() {
    GameUtils::showCelebrateAnimation(false, []() { AchievementLayer::show(); });
}

void CatGameUILayer::onDiaryStatusChanged() {
    eng::Node* button = findViewByName<eng::Node*>(root_, "btn_diary");
    if (!button) return;
    DiaryManager* diary = DiaryManager::getInstance();
    // Unlike the other two buttons this one shows a number, the count of unread entries.
    if (diary->isAllUnlockedDiaryViewed())
        GameUtils::removeGuidance(button);
    else
        GameUtils::addNumberGuidanceToNode(button, diary->getUnViewedDiaryNum(), true);
}

void CatGameUILayer::startCapture() {
    // One photo at a time: a second tap during the flash would capture the flash itself.
    if (capturing) return;
    // Cleared in showPhotoPreview alone, so each way out of showPhotoFrame has to end there or the
    // camera button would stay dead.
    capturing = true;
    const eng::Size visible = broloFramework::SCREEN_SIZE;
    eng::LayerColor* flash = eng::LayerColor::create(eng::Color4B(255, 255, 255, 180), visible.width, visible.height);
    // A layer ignores its anchor when placed unless told otherwise; the centre anchor and centre
    // position below rely on this line.
    flash->setIgnoreAnchorPointForPosition(false);
    flash->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    flash->setPosition(visible.width / 2, visible.height / 2);
    flash->setVisible(false);
    addToUILayer(flash, 0);
    // The capture waits for the blinking to end, and the flash removes itself last.
    flash->runAction(eng::Sequence::create(eng::Blink::create(kFlashSeconds, kFlashBlinks),
                                           eng::CallFunc::create([this]() { showPhotoFrame(); }),
                                           eng::RemoveSelf::create()));
}

void CatGameUILayer::showPhotoFrame() {
    const eng::Size visible = broloFramework::SCREEN_SIZE;
    if (logoSprite) {
        // Anchored at its lower right corner, the logo ends 10 units from the right edge and 50
        // above the bottom, whatever its size.
        logoSprite->setAnchorPoint(eng::Vec2(1, 0));
        logoSprite->setScale(kLogoScale);
        logoSprite->setPosition(visible.width - 10, 50);
    }
    // This hook and afterCapture enclose both captures, so the two photos show the same scene. The
    // second hook runs before the failure check, so whatever the first one changed can be restored
    // even without a photo.
    if (beforeCapture) beforeCapture();
    // Composited off the frame, as a phone's GPU pass would be; the preview opens once both are in, and
    // until then the photo is still being taken.
    eng::RefPtr<eng::RenderTexture> plain(GameUtils::captureScreenWithSize(captureLayers, visible, nullptr, true));
    eng::RefPtr<eng::RenderTexture> marked;
    // Tried only after the plain capture worked, as a photo with the logo alone would be of no
    // use.
    if (logoSprite && plain) marked = GameUtils::captureScreenWithSize(captureLayers, visible, logoSprite.get(), true);
    if (afterCapture) afterCapture();
    if (!plain) {
        // Drops the photos of an earlier capture, so that the preview step sees the failure and
        // does not show an old picture.
        photo = photoWithLogo = nullptr;
        showPhotoPreview(nullptr);
        return;
    }
    // The pictures arrive later, perhaps after the menu was closed. The callbacks therefore own
    // the layer, the second capture and the texture until they have run.
    eng::RefPtr<CatGameUILayer> self(this);
    eng::RefPtr<eng::Texture2D> shown(plain->getTexture());
    plain->whenComposited([self, marked, shown](eng::Image* picture) {
        self->photo = adopt(picture);
        // Without a logo, or when its capture failed, the second photo is the first.
        if (!marked) {
            self->photoWithLogo = self->photo;
            self->showPhotoPreview(shown.get());
            return;
        }
        // Asked for only when the first picture is in, so photo is already set when the preview
        // opens.
        marked->whenComposited([self, shown](eng::Image* stamped) {
            self->photoWithLogo = adopt(stamped);
            self->showPhotoPreview(shown.get());
        });
    });
}

void CatGameUILayer::showPhotoPreview(eng::Texture2D* shown) {
    // Reset before the check below, so that a failed photo does not block the next try.
    capturing = false;
    if (!photo) {
        eng::log("side menu: the photo could not be taken");
        return;
    }
    // The preview takes over a reference of each, the house keeps its own.
    photo->retain();
    // Without a logo both pointers name the same picture, which is then retained twice, matching
    // the two references the preview takes over.
    photoWithLogo->retain();
    PhotoPreviewLayer::showPhotoPreviewLayer(eng::Director::getInstance()->getRunningScene(), photo.get(),
                                             photoWithLogo.get(), shown);
}
