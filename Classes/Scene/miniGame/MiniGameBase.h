#pragma once
// The pause and result popups shared by the memory-card, cake-tower and fruit games, the high score of
// every mini-game, and the payout of a finished game, doubled when the player watched the video.
// A mix-in: a game scene derives from its layer first and from this second.
#include <functional>
#include <memory>
#include <string>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/MoxetaLibrary/ads/MXAdsDelegate.h"
#include "eng/Node.h"
#include "eng/ui/LayoutDocument.h"
#include "eng/ui/Timeline.h"
#include "eng/ui/Widget.h"

// The mini-games; the number is also the suffix of the game's high-score key.
enum GameType : int {
    kGameTypeCandy = 1,
    kGameTypeFruit = 2,
    kGameTypeMemoryCard = 3,
    kGameTypeCakeTower = 4,
};

// What the player chose in a popup of the frame.
enum MiniGameBaseEventType : int {
    kMiniGameResume = 1,   // "btn_play"
    kMiniGameRestart = 2,  // "btn_restart", "btn_replay"
    kMiniGameLeave = 3,    // "btn_out", "btn_back"
};

class MiniGameBase : private MXAdsDelegate {
public:
    using PopupCallback = std::function<void(MiniGameBaseEventType)>;

    static constexpr const char* kRecordKeyPrefix = "USER_RECORD_PREFIX_";
    static constexpr const char* kSuspendLayout = "game_suspend.csb";
    static constexpr const char* kResultLayout = "game_complete_2.csb";
    // Ad-load events of this kind may make the doubling video available.
    static constexpr int kVideoLoadedKind = kAdsTypeVideo;

    // Reads the result popup's layout with the game, so the frame that ends the game only builds it.
    MiniGameBase();
    ~MiniGameBase();
    MiniGameBase(const MiniGameBase&) = delete;
    MiniGameBase& operator=(const MiniGameBase&) = delete;

    // The pause popup; the scene pauses its own play.
    void showSuspendUI(const PopupCallback& callback);
    // The result popup: stores a new record (a score equal to the best counts), offers the doubling
    // video and credits the coins and diamonds when the player picks an action.
    void showGameEndUI(GameType type, int score, int coins, int diamonds, const PopupCallback& callback);

    // The best score of the game, 0 before the first; written only by setHighestScore (callers compare).
    static int getHighestScore(GameType type);
    static void setHighestScore(GameType type, int score);

    // "btn_double" shows only with something to double and the video, the host and the switch all ready.
    void updateVideoBtn();
    // Every button at the node and below it reports to onUINodeClick.
    void setClickCallbackForBtns(eng::Node* node);
    virtual void onUINodeClick(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    // For the game scene's exit: the frame stops listening to ads, and a popup still up takes its
    // banner with it, since its closing animation may never end once the scene is gone.
    void leaveMiniGameStage();

    // The popup on screen (null when none), for the scenes and tests.
    eng::Node* getPopupRoot() const;
    bool isDoubled() const { return doubled_; }

private:
    void onAdsLoaded(int adsType) override;
    void onAdsRewarded(int adsType, std::string placement, int amount, bool skipped) override;

    // Loads the layout over the running scene, in place of an earlier popup of the frame.
    bool loadPopup(const char* file, const eng::ui::LayoutDocument* read = nullptr);
    void removePopup();
    void playStandbyAfterIn();
    void showAmounts(int factor);
    void closePopup(MiniGameBaseEventType event);
    void creditRewards();

    PopupCallback callback_;
    // Kept past the layout cache, which a save at the game's end empties.
    std::shared_ptr<const eng::ui::LayoutDocument> resultLayout_;
    // Its first action button takes the popup's single answer; the rest of its taps are ignored.
    eng::RefPtr<PopupLayer> popupRoot_;
    // Run on the popup's layout, whose removal would otherwise free it under the frame.
    eng::RefPtr<eng::ui::Timeline> popupTimeline_;
    bool doubled_ = false;
    int coins_ = 0;
    int diamonds_ = 0;
    bool listening_ = false;
};
