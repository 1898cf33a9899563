#pragma once
// The bedroom's suggestion of a mini-game while the cat sleeps; confirming it opens the chooser.
#include <functional>

#include "BroloFramework/LayerBase/View/PopupLayer.h"

class GameTipLayer : public PopupLayer {
public:
    using DismissCallback = std::function<void()>;

    static constexpr const char* kLayout = "pop_hint_minigame.csb";

    // Null, and nothing shown, while a tutorial runs.
    static GameTipLayer* show(eng::Node* parent);
    static GameTipLayer* create();
    bool init() override;

    virtual DismissCallback getDismissCallback() const { return dismissCallback_; }
    // Runs once the tip has finished closing.
    virtual void setDismissCallback(const DismissCallback& callback) { dismissCallback_ = callback; }

    void onEnter() override;
    void onExit() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    // The key goes on to the layers below.
    bool onBackKeyDown() override { return false; }
    void dismiss();

private:
    DismissCallback dismissCallback_;
};
