#pragma once
// The shared reward-received popup: a big picture, a currency icon with a count or a title instead,
// and the offer to double the reward by a video. It credits nothing: the caller does, told once
// whether the reward was doubled.
#include <string>

#include "Progression/RewardTipPopup.h"

class GetTipNode : public RewardTipPopup {
public:
    // Every call adds a new popup on the running scene; popups shown in a row stack.
    static void show(std::string bigIcon, std::string smallIcon, std::string title, int count,
                     const Callback& callback);
    static GetTipNode* create(const std::string& bigIcon, const std::string& smallIcon, const std::string& title,
                              int count, const Callback& callback);
    bool init(const std::string& bigIcon, const std::string& smallIcon, const std::string& title, int count,
              const Callback& callback);

    void onEnterTransitionDidFinish() override;
    void updateUI();

protected:
    void onPanelTouched() override;

private:
    std::string bigIcon_;
    std::string smallIcon_;
    std::string title_;
    int count_ = 0;
};
