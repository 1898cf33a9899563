/*
 * Ties the widgets of the settings layout to the audio, privacy, partner and language services.
 * init finds the widgets and updateUI sets them from the audio state; after that, taps arrive in
 * onButtonClick and onCheckBoxClick and slider moves in onVolumeChanged, which pass them to the
 * service concerned. A new volume applies while the slider moves and is saved in onExit, where the
 * banner put up by onEnter goes too. A language choice stores its code, reloads the resources
 * through changeLanguage and then closes the popup.
 */
#include "Journal/SettingLayer.h"

#include "BroloFramework/Localization.h"
#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/MoxetaLibrary/partner/PartnerSdkBridge.h"
#include "BroloFramework/MoxetaLibrary/privacy/MXPrivacyManager.h"
#include "BroloFramework/MoxetaLibrary/systemfunction/ZBSystemFunction.h"
#include "House/GameApplication.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"
#include "eng/UserDefault.h"
#include "eng/ui/Button.h"
#include "eng/ui/Slider.h"

namespace {

const char* const kLayout = "setting_inland.csb";
const char* const kAdPlacement = "main";
const char* const kCommonSound = "sounds/ui/bt_common.mp3";

// Only the settings add the doctor's folder, after the launch's.
const char* const kDoctorFolder = "/doctor";

void playEffect(const char* path) { ZBAudioUtil::getInstance()->playEffect(path); }

}  // namespace

SettingLayer* SettingLayer::showInNode(eng::Node* parent) {
    if (!parent) return nullptr;
    SettingLayer* layer = create();
    if (!layer) return nullptr;
    parent->addChild(layer, kZOrder);
    playEffect("sounds/ui/bt_pop.mp3");
    return layer;
}

SettingLayer* SettingLayer::create() { return eng::createWithInit<SettingLayer>(); }

bool SettingLayer::init() {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    setLeavingAd(kAdPlacement);
    // A widget the layout lacks is left null and skipped by updateUI; without a slider nothing
    // calls onVolumeChanged.
    music_ = findViewByName<eng::ui::CheckBox*>(root_, "btn_music");
    effect_ = findViewByName<eng::ui::CheckBox*>(root_, "btn_effect");
    volume_ = findViewByName<eng::ui::Slider*>(root_, "volume");
    updateUI();
    return true;
}

void SettingLayer::updateUI() {
    auto* audio = ZBAudioUtil::getInstance();
    // A selected box means the channel is off.
    if (music_) music_->setSelected(!audio->getBgMusicState());
    if (effect_) effect_->setSelected(!audio->getEffectState());
    if (!volume_) return;
    volume_->setMaxPercent(100);
    // One slider serves both channels but starts from the music volume alone: 0.5 puts it at 50.
    volume_->setPercent(static_cast<int>(audio->getBgVolume() * 100));
    // Attached after the position is set, so the first placement cannot come back through
    // onVolumeChanged as if the player had moved it.
    volume_->addEventListener([this](eng::Ref*, eng::ui::Slider::EventType type) {
        if (type == eng::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) onVolumeChanged();
    });
}

void SettingLayer::onVolumeChanged() {
    const float volume = static_cast<float>(volume_->getPercent()) / 100.0f;
    eng::log("_pAudioSlider------->  slide %f", volume);
    // Each setter acts only while its channel is on, so a silenced channel keeps its volume.
    ZBAudioUtil::getInstance()->setBgMusicVolume(volume);
    ZBAudioUtil::getInstance()->setEffectMusicVolume(volume);
}

void SettingLayer::onEnter() {
    PopupLayer::onEnter();
    playEntry();
    ZBAdsManager::getInstance()->showBannerAds(kAdPlacement);
}

void SettingLayer::onExit() {
    // Saved here rather than in the close button's branch, so that leaving after a language choice
    // or a removal by the parent stores the volume too.
    ZBAudioUtil::getInstance()->saveAudioConfig();
    ZBAdsManager::getInstance()->removeBannerAds();
    PopupLayer::onExit();
}

void SettingLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    if (type != TouchType::ENDED || !button || isClosing()) return;
    const std::string& name = button->getName();
    if (name == "btn_close") {
        // Closing begins before the sound and the exit animation, so that taps arriving while the
        // popup plays out stop at the isClosing() test above.
        beginClosing();
        playCloseSound();
        // The player's own close shows no full-screen ad.
        playOutThenRemove();
    } else if (name == "btn_rateus") {
        ZBSystemFunction().rateUs();
        playEffect(kCommonSound);
    } else if (name == "btn_visitus") {
        ZBSystemFunction().showOfficalWebsite();
        playEffect(kCommonSound);
    } else if (name == "user_protocol") {
        MXPrivacyManager::getInstance()->showUserProtocolDetail();
    } else if (name == "privacy_policy") {
        MXPrivacyManager::getInstance()->showPrivacyDetail();
    } else if (name == "kids_user_protocol") {
        MXPrivacyManager::getInstance()->showKidsUserProtocolDetail();
    } else if (name == "kids_privacy_policy") {
        MXPrivacyManager::getInstance()->showKidsPrivacyDetail();
    } else if (name == "user_center") {
        PartnerSdkBridge::getInstance()->showUserCenter();
    }
}

void SettingLayer::onCheckBoxClick(eng::Ref* sender, CheckBoxType type) {
    auto* box = dynamic_cast<eng::ui::CheckBox*>(sender);
    if (!box || isClosing()) return;
    const std::string& name = box->getName();
    auto* audio = ZBAudioUtil::getInstance();
    // Selected stands for silence, as in updateUI: a selected box closes its channel and a cleared
    // one opens it.
    const bool selected = type == CheckBoxType::SELECTED;
    if (name == "btn_music") {
        if (selected) {
            audio->closeBgMusic();
        } else {
            audio->openBgMusic();
        }
    } else if (name == "btn_effect") {
        if (selected) {
            audio->closeAllEffect();
        } else {
            audio->openAllEffect();
        }
    } else if (name == "option_c" || name == "option_e") {
        chooseLanguage(box);
    }
}

void SettingLayer::chooseLanguage(eng::ui::CheckBox* chosen) {
    chosen->setTouchEnabled(false);
    // The two boxes act as one choice: both are cleared, then the chosen one is set, so a tap on
    // the language already in use leaves it selected instead of empty.
    for (const char* name : {"option_c", "option_e"})
        if (auto* box = findViewByName<eng::ui::CheckBox*>(root_, name)) box->setSelected(false);
    chosen->setSelected(true);
    auto* store = eng::UserDefault::getInstance();
    // Stored first because changeLanguage takes no argument and works for the language in the
    // store.
    store->setStringForKey(broloFramework::Localization::kLanguageCodeKey, chosen->getName() == "option_c" ? "zh" : "en");
    store->flush();
    changeLanguage();
    close();
}

void SettingLayer::changeLanguage() {
    // The cache is emptied before the search paths change; a picture cached under the same name
    // could otherwise still show the former language.
    eng::Director::getInstance()->getTextureCache()->removeAllTextures();
    auto* localization = broloFramework::Localization::getInstance();
    localization->clearSearchPath();
    // Every folder of the launch again: with fewer, layouts and pictures go missing until a restart.
    std::vector<std::string> folders = GameApplication::resourceFolders();
    // folders is a copy, so this addition does not reach the launch's own list.
    folders.push_back(kDoctorFolder);
    localization->setSearchPaths(folders);
}
