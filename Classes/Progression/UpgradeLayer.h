#pragma once
// The level-up popup: after the celebration, the old and new level, up to three unlocked items with
// go-now buttons, the cat seated in its look and dress, and the gift box of the level's reward.
// Level-ups wait in a queue while the shared overlay is busy and show one at a time, each with its
// own level's row.
#include <functional>
#include <string>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/ScreenGlobals.h"

class LevelConfigInfo;

namespace eng {
class SkeletonAnimation;
}

class UpgradeLayer : public PopupLayer {
public:
    enum UnlockKind { kUnlockNone = 0, kUnlockClothes = 1, kUnlockFood = 2, kUnlockDecoration = 3 };

    // Queues the level the cat has just reached; shown after the celebration once the overlay is free.
    static void show();
    static void showLevel(int level);
    static UpgradeLayer* create(int level);
    bool init(int level);

    // Forgets the queued level-ups (a fresh engine).
    static void resetPendingLevels();
    static size_t pendingLevelCount();

    // The kind of an unlock item id: its ten-thousands digit, 3 and above being decorations; an id
    // that is not a decimal number is kind 0.
    static int parseUnlockType(const std::string& itemId);
    // The room whose decoration screen holds the item, as the decoration catalogue files it.
    static broloFramework::SceneType parseDecorateType(long itemId);

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Swallowed while the popup is shown.
    bool onBackKeyDown() override { return true; }
    void onButtonClick(eng::Ref* sender, TouchType type) override;

    // Opens the level's reward popup; false when it could not show.
    bool getReward(const std::function<void()>& callback);
    // Leaves at once, without "out" or a sound, or hands itself to the reward popup while the
    // level's reward is still due; the first call only.
    void close();

    int getLevel() const { return level_; }
    bool isRewardTaken() const { return rewardTaken_; }
    eng::SkeletonAnimation* getRoleSpine() const { return roleSpine_; }

private:
    void updateUI();
    void createRoleSpine();
    void goNow(int slot);
    bool hasReward() const;

    int level_ = 0;
    const LevelConfigInfo* row_ = nullptr;
    bool rewardTaken_ = false;
    eng::SkeletonAnimation* roleSpine_ = nullptr;
};
