/*
 * Runs a small state machine for the wheel's entry button, driven by a half-second tick. While the
 * tick is scheduled it compares the clock with the stored time of the last free spin; once the
 * badge is due, it turns the marker on and stops itself. Entering the stage or the start of a spin
 * in the opened wheel schedules it again, and tapping the button opens the wheel and takes the
 * marker off.
 */
#include "Progression/FortuneWheelUI.h"

#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/InfoBase.h"
#include "Progression/FortuneWheel.h"
#include "eng/Log.h"
#include "eng/Ref.h"
#include "eng/UserDefault.h"
#include "eng/ui/Timeline.h"

namespace {
const char* const kLayout = "btn_raffle_ui.csb";
const char* const kButton = "btn_raffle";
const char* const kBadgeTimerKey = "raffle_badge_timer";
const char* const kFreeSpinKey = "key_timer";
constexpr float kTickSeconds = 0.5f;
constexpr int kOpenedFrame = 30;
}  // namespace

FortuneWheelUI* FortuneWheelUI::create() {
    return eng::createWith<FortuneWheelUI>([](FortuneWheelUI& entry) { return entry.initlize(); });
}

bool FortuneWheelUI::initlize() {
    if (!initWithCSBFile(kLayout) || !root_) {
        eng::log("%s: wheel entry layout missing", kLayout);
        return false;
    }
    lockGetFree_ = findViewByName<eng::Node*>(root_, "lock_getfree");
    button_ = findViewByName<eng::Node*>(root_, kButton);
    if (lockGetFree_) lockGetFree_->setVisible(false);
    if (timeline_) timeline_->play("in", false);
    return true;
}

void FortuneWheelUI::onEnter() {
    StudioLayer::onEnter();
    startTimer();
}

void FortuneWheelUI::startTimer() {
    // The key keeps this to one tick, so both onEnter and the spin callback may call it at any
    // time.
    if (!isScheduled(kBadgeTimerKey)) schedule([this](float dt) { checkBadge(dt); }, kTickSeconds, kBadgeTimerKey);
}

void FortuneWheelUI::checkBadge(float) {
    const int64_t lastFree =
        InfoBase::parseInt64(eng::UserDefault::getInstance()->getStringForKey(kFreeSpinKey, "0"));
    // Both sides are in seconds and the comparison is strict: a last spin at 1000 shows the badge
    // from 15401 on. A missing key reads as 0, so a player without a stored spin gets the badge at
    // the first tick.
    if (GameUtils::currentTimeMillis() / 1000 > lastFree + kBadgeSeconds) {
        unschedule(kBadgeTimerKey);
        if (timeline_) timeline_->play("standby", true);
        if (button_) GameUtils::addGuidanceToNode(button_, true);
        if (lockGetFree_) lockGetFree_->setVisible(true);
        return;
    }
    if (timeline_) timeline_->pause();
    if (button_) GameUtils::removeGuidance(button_);
}

void FortuneWheelUI::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (type != TouchType::ENDED || !button || button->getName() != kButton) return;
    eng::RefPtr<FortuneWheelUI> self(this);
    // The callback holds a reference, so this entry stays alive for as long as the wheel keeps the
    // callback.
    FortuneWheel::show([self] { self->startTimer(); });
    if (timeline_) timeline_->gotoFrameAndPause(kOpenedFrame);
    if (lockGetFree_) lockGetFree_->setVisible(false);
    if (button_) GameUtils::removeGuidance(button_);
}
