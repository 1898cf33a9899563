#pragma once
// The house's side menu: the cat's level bar and number, the buttons to the profile, sign-in, tasks,
// photo, achievements, mini-games, diary and more games, their badges, and the photo of the house.
// Every click goes on to the screen that holds the menu once the menu has handled it.
#include <functional>
#include <vector>

#include "BroloFramework/LayerBase/View/StudioLayer.h"
#include "Journal/DiaryDelegate.h"
#include "Progression/AchievementManager.h"
#include "Progression/TaskManager.h"
#include "eng/Ref.h"

namespace eng {
class Image;
class Sprite;
class Texture2D;
namespace ui {
class LoadingBar;
}
}  // namespace eng

class CatGameUILayer : public StudioLayer, public DailyTaskDelegate, public AchievementDelegate, public DiaryDelegate {
public:
    using Hook = std::function<void()>;

    static constexpr const char* kLayoutFile = "btn_ui_1.csb";
    static constexpr const char* kLogoImage = "ui_public/loading/logo.png";
    static constexpr int kDailyTaskCount = 5;

    static CatGameUILayer* create() { return eng::createWithInit<CatGameUILayer>(); }
    ~CatGameUILayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;

    void onTaskStatusChanged() override;
    void onAchievementStatusChanged() override;
    void onAchievementReached() override;
    void onDiaryStatusChanged() override;

    virtual Hook getBeforeCapture() const { return beforeCapture; }
    virtual void setBeforeCapture(const Hook& hook) { beforeCapture = hook; }
    virtual Hook getAfterCapture() const { return afterCapture; }
    virtual void setAfterCapture(const Hook& hook) { afterCapture = hook; }
    virtual std::vector<eng::Node*> getCaptureLayers() const { return captureLayers; }
    virtual void setCaptureLayers(const std::vector<eng::Node*>& layers) { captureLayers = layers; }
    virtual eng::Sprite* getLogo() const { return logoSprite.get(); }
    virtual void setLogo(eng::Sprite* logo) { logoSprite = logo; }

    void setButtonClickDelegate(const ClickCallback& callback) { buttonClickDelegate = callback; }

    void updateLevelProgress();
    void updateLevelNumber();
    // The bar's target in percent: experience over the next level's target, full right after a rise.
    static float levelBarTarget(float exp, int targetExp, int level);

    void startCapture();
    void showPhotoFrame();
    bool isCapturing() const { return capturing; }
    // The last photo, without and with the logo; both null until one was taken.
    eng::Image* getPhoto() const { return photo.get(); }
    eng::Image* getPhotoWithLogo() const { return photoWithLogo.get(); }

private:
    Hook beforeCapture;
    Hook afterCapture;
    eng::ui::LoadingBar* levelBar = nullptr;
    ClickCallback buttonClickDelegate;
    std::vector<eng::Node*> captureLayers;
    eng::RefPtr<eng::Sprite> logoSprite;
    bool capturing = false;
    eng::RefPtr<eng::Image> photo;
    eng::RefPtr<eng::Image> photoWithLogo;

    // shown: the plain capture's texture, which holds the photo's pixels.
    void showPhotoPreview(eng::Texture2D* shown);
};
