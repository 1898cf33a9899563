#pragma once
// The candy game's pause: resume, replay the level in place, or leave. The game goes on beneath it.
#include <functional>

#include "eng/Layer.h"

extern const char* const CSB_FILE_PAUSE;

class GamePausePopup : public eng::Layer {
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

    eng::Node* root_ = nullptr;
    std::function<void()> replay_;
    // The first button closes the popup; taps during the fade are ignored.
    bool closing_ = false;
};
