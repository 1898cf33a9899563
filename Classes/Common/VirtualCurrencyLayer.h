#pragma once
// The coin and diamond counter that every priced scene embeds: it redraws on every balance change
// while on stage, opens the exchange from its plus button and flies earned currency in.
#include <map>

#include "BroloFramework/LayerBase/View/StudioLayer.h"
#include "GameData/VirtualCurrencyManager.h"

namespace eng::ui {
class TextAtlas;
}

class VirtualCurrencyLayer : public StudioLayer {
public:
    // Every display carries this name, so other screens find it in the running scene.
    static const char* const kCommonName;

    static VirtualCurrencyLayer* create();
    bool init() override;

    void updateUI();
    void onEnter() override;
    void onExit() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    void localCurrencyChanged(eng::Ref* sender);

    // Five icons fly from `from` (this display's coordinates) to the counter; the last credits the
    // amount unless the caller already has. An amount still uncredited when the display leaves the
    // stage is credited then, so it is never lost.
    void addVirtualCurrencyWithAction(int value, CurrencyType type, const eng::Vec2& from, bool alreadyAdded);

    const eng::Vec2& getTargetPoint() const { return targetPoint_; }
    size_t pendingCreditCount() const { return pendingCredits_.size(); }

private:
    struct Credit {
        CurrencyType type;
        int value;
    };
    void creditOnce(int creditId);

    eng::ui::TextAtlas* coinNumber_ = nullptr;
    eng::ui::TextAtlas* diamondNumber_ = nullptr;
    eng::Node* coinIcon_ = nullptr;
    eng::Node* diamondIcon_ = nullptr;
    eng::Vec2 targetPoint_;
    std::map<int, Credit> pendingCredits_;
    int nextCreditId_ = 0;
};
