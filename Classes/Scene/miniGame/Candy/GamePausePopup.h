#pragma once
// The candy game's pause: resume, replay the level in place, or leave. The game goes on beneath it.
#include <functional>

#include "BroloFramework/LayerBase/View/PopupLayer.h"

extern const char* const CSB_FILE_PAUSE;

class GamePausePopup : public PopupLayer {
public:
    static constexpr float kFadeOutTime = 0.8f;

    static GamePausePopup* show(const std::function<void()>& replay);

    ~GamePausePopup() override;
    bool init(const std::function<void()>& replay);
    void onEnter() override;
    void onExit() override;
    void dismiss();

private:
    void onButton(const std::string& name);

    std::function<void()> replay_;
};
