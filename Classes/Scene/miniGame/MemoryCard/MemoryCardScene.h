#pragma once
// The memory-card game: boards one after another while the energy drains, points and energy for
// matches in a row, a small ranking of scores, and the frame's pause and result popups.
#include <memory>
#include <string>
#include <vector>

#include "BroloFramework/StateReport.h"
#include "Scene/miniGame/MemoryCard/LevelData.h"
#include "Scene/miniGame/MemoryCard/ScoreStrategyBase.h"
#include "Scene/miniGame/MiniGameBase.h"
#include "eng/Layer.h"

class MemoryCardLevel;
namespace eng {
class ProgressTimer;
class Scene;
namespace ui {
class TextAtlas;
class Timeline;
}  // namespace ui
}  // namespace eng

class MemoryCardScene : public eng::Layer, public MiniGameBase, public StateReport {
public:
    static constexpr const char* kLevelTable = "ui_minigame/game_fanpai/leveldata.csv";
    static constexpr const char* kLayout = "game_kapai.csb";
    static constexpr const char* kNewScoreKey = "NewScore";
    static constexpr const char* kRankKeyPrefix = "RankScore";
    static constexpr int kRankSize = 3;
    static constexpr int kPointsPerCoin = 1000;
    static constexpr int kPointsPerDiamondDraw = 3000;

    // A new scene holding a new game; the chooser pushes it, a restart replaces the running scene.
    static eng::Scene* createScene(std::shared_ptr<ScoreStrategyBase> strategy);
    static MemoryCardScene* create(std::shared_ptr<ScoreStrategyBase> strategy);

    // The valid rows of the table text, in order: an even number of cards and a drain not below 0.
    static std::vector<LevelData> parseLevelTable(const std::string& text);
    // Stores the score as the newest and returns the ranking stored after it, highest first.
    static std::vector<int> storeRanking(int score);
    // Three draws in ten win a diamond; one draw per whole 3000 points.
    static int drawDiamonds(int score);

    virtual bool initWithScoreStrategy(std::shared_ptr<ScoreStrategyBase> strategy);
    virtual void initLevelDataList();
    virtual void initUi();
    virtual void newGame();
    virtual void nextLevel();
    void update(float dt) override;
    void onExit() override;

    void onEndGamePopupCallback(MiniGameBaseEventType event);
    void uiClick(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    // The board from 1, its cards face up, the pairs matched on it and the score.
    void reportState(StateSink& sink) const override;

    int getLevelCount() const { return levelCount_; }

private:
    void loadHintCSB();
    void loadplusCSB();
    void onPair(CardData* first, CardData* second);
    void onBoardCleared();
    void showEnergy();
    void gameOver();

    int levelIndex_ = -1;
    int levelCount_ = 0;
    std::vector<LevelData> levels_;
    LevelData currentLevel_;
    MemoryCardLevel* currentBoard_ = nullptr;  // a child while in play
    std::shared_ptr<ScoreStrategyBase> strategy_;
    ScoreData scoreData_;
    eng::Node* root_ = nullptr;
    eng::ui::Timeline* timeline_ = nullptr;
    eng::ui::TextAtlas* scoreLabel_ = nullptr;
    eng::ui::TextAtlas* levelLabel_ = nullptr;
    int lastShownScore_ = 0;
    float lastBarPercent_ = 0;
    eng::ProgressTimer* energyBar_ = nullptr;
    // Set once the energy runs out: the board and the start-on-touch listeners stop for good.
    bool gameOver_ = false;
};
