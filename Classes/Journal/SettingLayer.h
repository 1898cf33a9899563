#pragma once
// The settings popup: music and effects on or off, one volume for both, the language, and the
// rating, website, agreement, privacy and user-centre pages. Switches are stored at once, the
// volume when the popup leaves.
#include <string>
#include <vector>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/StateReport.h"

namespace eng::ui {
class Slider;
}

class SettingLayer : public PopupLayer, public StateReport {
public:
    // A journal screen on stage: "journal" names it.
    void reportState(StateSink& sink) const override { sink.field("journal", "SettingLayer"); }

    static constexpr int kZOrder = 200;

    // Null (nothing added) when the layout cannot be loaded.
    static SettingLayer* showInNode(eng::Node* parent);
    static SettingLayer* create();
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override { PopupLayer::onEnterTransitionDidFinish(); }
    void onExit() override;
    void onExitTransitionDidStart() override { PopupLayer::onExitTransitionDidStart(); }
    // The key goes on to the layer below.
    bool onBackKeyDown() override { return false; }
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    void onCheckBoxClick(eng::Ref* sender, CheckBoxType type) override;

    void updateUI();
    // Reloads the pictures, the strings and the search paths for the stored language.
    static void changeLanguage();
    // close() is the base's: after a language change the popup leaves with the full-screen ad.

private:
    void chooseLanguage(eng::ui::CheckBox* chosen);
    void onVolumeChanged();

    eng::ui::CheckBox* music_ = nullptr;
    eng::ui::CheckBox* effect_ = nullptr;
    eng::ui::Slider* volume_ = nullptr;
};
