#pragma once
// What the files of the house screen share: names in its layouts, its camera masks and a few one-line
// actions that more than one of its parts takes.
#include "BroloFramework/ScreenGlobals.h"
#include "eng/Camera.h"
#include "eng/Types.h"

namespace house {

constexpr const char* kCourtyardButton = "btn_courtyard";
constexpr const char* kStoreButton = "btn_store";
constexpr const char* kBedroomNestBone = "bedroom_nest_1";
constexpr const char* kButtonSound = "sounds/ui/bt_common.mp3";
constexpr float kCatBelowMiddle = 150;  // the cat stands this far below the screen's middle
constexpr unsigned short kWorldMask = static_cast<unsigned short>(eng::CameraFlag::USER2);
constexpr unsigned short kScreenMask = static_cast<unsigned short>(eng::CameraFlag::DEFAULT);

void play(const char* file);
void sendEvent(const char* name);
bool isGuidenceEnd();
void openDressUp();
void openCooking();

inline eng::Vec2 catHome() {
    return eng::Vec2(broloFramework::SCREEN_SIZE.width / 2, broloFramework::SCREEN_SIZE.height / 2 - kCatBelowMiddle);
}

}  // namespace house
