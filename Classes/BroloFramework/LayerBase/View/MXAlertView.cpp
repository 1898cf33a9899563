/*
 * Shows a message dialog and reports its confirm press. init only stores the texts and the
 * callback; onEnter writes the texts into the layout, and the end of the transition starts the
 * animation and the sound. Touches come through the button wiring in StudioLayer, and both buttons
 * leave through PopupLayer's close(), whose closing flag stops later presses.
 */
#include "BroloFramework/LayerBase/View/MXAlertView.h"

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/ui/Button.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace {

const char* const kHintLayout = "pop_hint.csb";
const char* const kCookingLayout = "pop_makefood.csb";

}  // namespace

MXAlertView* MXAlertView::show(const std::string& message, const std::string& title, bool useCookingLayout,
                               const Callback& callback) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) {
        eng::log("MXAlertView: no running scene for \"%s\"", message.c_str());
        return nullptr;
    }
    MXAlertView* alert = create(message, title, useCookingLayout, callback);
    if (alert) alert->showOnRunningScene();
    return alert;
}

MXAlertView* MXAlertView::create(const std::string& message, const std::string& title, bool useCookingLayout,
                                 const Callback& callback) {
    return eng::createWith<MXAlertView>(
        [&](MXAlertView& alert) { return alert.init(message, title, useCookingLayout, callback); });
}

bool MXAlertView::init(const std::string& message, const std::string& title, bool useCookingLayout,
                       const Callback& callback) {
    // A layout that cannot be loaded still gives true here; root_ then stays null, so the dialog
    // has neither texts nor buttons.
    if (!initWithCSBFile(useCookingLayout ? kCookingLayout : kHintLayout)) return false;
    title_ = title;
    message_ = message;
    useCookingLayout_ = useCookingLayout;
    callback_ = callback;
    return true;
}

void MXAlertView::onEnter() {
    PopupLayer::onEnter();
    // An empty title keeps the text set in the layout, while the message is written even when
    // empty.
    if (!title_.empty()) {
        if (auto* title = findViewByName<eng::ui::Text*>(root_, "setting_title")) title->setString(title_);
    }
    if (auto* text = findViewByName<eng::ui::Text*>(root_, "Text_1")) text->setString(message_);
}

void MXAlertView::onEnterTransitionDidFinish() {
    PopupLayer::onEnterTransitionDidFinish();
    if (timeline_) timeline_->play(kInAnimation, false);
    ZBAudioUtil::getInstance()->playEffect("sounds/ui/bt_pop.mp3");
}

void MXAlertView::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    // A second press during the closing animation must not answer again.
    if (type != TouchType::ENDED || !button || isClosing()) return;
    if (button->getName() == "btn_confirm") {
        // Taken before the call, so the answer is given once whatever the callback does.
        const Callback answer = std::move(callback_);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        callback_ = nullptr;
        eng::RefPtr<MXAlertView> hold(this);
        if (answer) answer(true);
        // If the callback has already closed the dialog, this second call returns false and does
        // nothing.
        close();
    } else if (button->getName() == "btn_cancel") {
        close();
    }
}
