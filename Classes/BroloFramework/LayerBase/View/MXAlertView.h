#pragma once
// The game's two-button message dialog. Confirm reports true through the callback and closes;
// cancel only closes. The answer is reported at most once.
#include <functional>
#include <string>

#include "BroloFramework/LayerBase/View/PopupLayer.h"

class MXAlertView : public PopupLayer {
public:
    using Callback = std::function<void(bool)>;

    // Added to the running scene above everything; null (and logged) without a running scene.
    static MXAlertView* show(const std::string& message, const std::string& title, bool useCookingLayout,
                             const Callback& callback);
    static MXAlertView* create(const std::string& message, const std::string& title, bool useCookingLayout,
                               const Callback& callback);
    virtual bool init(const std::string& message, const std::string& title, bool useCookingLayout,
                      const Callback& callback);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    // The key goes on to the layer below.
    bool onBackKeyDown() override { return false; }
    void onButtonClick(eng::Ref* sender, TouchType type) override;

private:
    std::string message_;
    std::string title_;
    bool useCookingLayout_ = false;
    Callback callback_;
};
