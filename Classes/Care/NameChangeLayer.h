#pragma once
// The popup in which the player names the cat: an edit box where the layout's text field stands,
// a confirm that stores a non-empty name and hands it to the caller, and a close button.
#include <functional>
#include <string>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "eng/ui/EditBox.h"

class NameChangeLayer : public PopupLayer, public eng::ui::EditBoxDelegate {
public:
    using DismissCallback = std::function<void(const std::string& name)>;

    static constexpr int kMaxNameLength = 50;
    // The edit box's node name, for scripts that type a name.
    static constexpr const char* kEditBoxName = "name_box";

    static void show(const DismissCallback& callback, bool showClose);
    static NameChangeLayer* create();
    ~NameChangeLayer() override;
    bool init() override;
    void updateUI();

    void setDismissCallback(const DismissCallback& callback) { callback_ = callback; }
    void setCloseBtnVisiable(bool visible);

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override { PopupLayer::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { PopupLayer::onExitTransitionDidStart(); }
    // The key goes on to the screen below.
    bool onBackKeyDown() override { return false; }
    void onButtonClick(eng::Ref* sender, TouchType type) override;

    void editBoxTextChanged(eng::ui::EditBox* editBox, const std::string& text) override {}
    void editBoxReturn(eng::ui::EditBox* editBox) override {}

    // Reloads the texts of another language; nothing calls it yet.
    void changeLanguage();


private:
    DismissCallback callback_;
    eng::ui::EditBox* editBox_ = nullptr;  // a child of the text field's parent
    eng::ui::Widget* closeButton_ = nullptr;
};
