#pragma once
// The candy match-three game: one level of 7 x 8 candies. The board swaps neighbours, removes lines
// one group per pass, makes and fires striped candies and colour bombs, fills holes and reshuffles a
// dead board; the scene adds the missions, moves, stars, the end of the level and its popups.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BroloFramework/StateReport.h"
#include "Scene/miniGame/Candy/CandyBoard.h"
#include "Scene/miniGame/Candy/CandySprite.h"
#include "Scene/miniGame/Candy/MissionCfgManager.h"
#include "eng/Actions.h"
#include "eng/Layer.h"
#include "eng/ui/LayoutDocument.h"

namespace eng {
class EventListenerTouchOneByOne;
class ParticleSystem;
class Scene;
class SpriteBatchNode;
class Touch;
class Event;
namespace ui {
class CheckBox;
class LoadingBar;
class Text;
class TextAtlas;
}  // namespace ui
}  // namespace eng

// A curved flight from the node's position to end: the engine's Bezier move with two control points
// bowed to the left.
class BezierParabolaTo {
public:
    static eng::BezierTo* create(float duration, const eng::Vec2& start, const eng::Vec2& end, float height,
                                 float angle);
};

class CandyGameScene : public eng::Layer, public StateReport {
public:
    using CandyList = std::list<CandySprite*>;

    static constexpr int kColumns = 7;
    static constexpr int kRows = 8;

    // Null (logged) when the level table or the candy sheet is empty.
    static CandyGameScene* create();
    static eng::Scene* createScene();
    static eng::Scene* createSceneWithCustomConfig(CustomLevelConfig config);

    ~CandyGameScene() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    // False (logged) when the level table or the candy sheet is empty: nothing is built.
    bool restartGame();
    void showMissonAnimation();
    void pauseGame();
    void restartCallFunc();
    void changeLeftStepsToCandy();

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    CandySprite* candyOfPoint(const eng::Vec2& point) const;

    // The board.
    eng::Vec2 positionOfItem(int row, int column) const;
    void initMatrix();
    void createAndDropCandy(int row, int column);
    void getColChain(CandySprite* candy, CandyList& chain) const;
    void getRowChain(CandySprite* candy, CandyList& chain) const;
    void swapCandy();
    void checkAndRemoveChain();
    void markRemove(CandySprite* candy);
    void removeCandy();
    void explodeCandy(CandySprite* candy);
    void explodeSpecialH(const eng::Vec2& point);
    void explodeSpecialV(const eng::Vec2& point);
    void runScoreAnimation(const eng::Vec2& point, int value);
    void actionEndCallback(eng::Node* node);
    void fillVacancies();
    bool checkDeadGame();
    void showShufflingAnimation();
    void resetGame();
    void checkSpecialCandyAndExplode();

    // The moves, the score, the missions, the board and whether it takes a swap.
    void reportState(StateSink& sink) const override;

    // Cells and state, read by tests and the benchmark.
    CandySprite* candyAt(int row, int column) const;
    // Puts a candy of that kind at rest in its cell, replacing what was there; null when the cell is off
    // the board or the kind has no frame.
    CandySprite* placeCandy(int row, int column, int kind, DisplayMode mode = DISPLAY_MODE_NORMAL);
    void setSwapCandies(CandySprite* source, CandySprite* target, bool verticalSwap);
    CandySprite* getSourceCandy() const;
    CandySprite* getTargetCandy() const;
    bool isAnimating() const { return animating_; }
    void setAnimating(bool animating) { animating_ = animating; }
    bool isFillNeeded() const { return fillNeeded_; }
    bool isTouchEnabled() const { return touchEnabled_; }
    int getComboCounter() const { return board_.comboCounter(); }
    void setMovesLeft(int moves);
    int getFlightsPending() const { return flightsPending_; }
    eng::SpriteBatchNode* getSpriteBatch() const { return spriteBatch_; }

private:
    int indexOf(int row, int column) const { return board_.indexOf(row, column); }
    bool onBoard(int row, int column) const { return board_.onBoard(row, column); }
    CandySprite* cell(int index) const { return candies_[static_cast<size_t>(index)]; }
    // The candy's cell, or -1 when it is not on the board.
    int indexOfCandy(const CandySprite* candy) const;
    // A candy marked through its own flag (by hand, outside the rules) counts as marked.
    void takeCandyMarks();
    // Each candy shows its cell's place and flags.
    void showCells();
    void showPass(const CandyBoard::Pass& pass);
    void showRemoval(const CandyBoard::Removal& removal);
    void showExplosion(CandySprite* candy, int points);
    void showDrop(int row, int column, int kind);
    bool anyCandyRunning() const;
    void dropTo(CandySprite* candy, const eng::Vec2& target, float duration);
    void showStripeLightning(const eng::Vec2& point, bool horizontal);
    void clearBoard();
    void buildInterface();
    void startBoard();
    void updateScoreDisplay();
    void flyToMission(CandySprite* candy);
    void arriveAtMission(eng::Node* icon);
    void showMissionCounts();
    void offerExtraMoves();
    void showResult(bool failed);
    // A new system of the file's settings. Every exploded candy bursts, so each file is read once per
    // scene and copied after that.
    eng::ParticleSystem* makeParticles(const std::string& file);

    eng::SpriteBatchNode* spriteBatch_ = nullptr;
    // The rules' cells, and the candy drawn for each (null for a hole).
    CandyBoard board_;
    std::vector<CandySprite*> candies_;
    float boardLeft_ = 0;
    float boardBottom_ = 0;
    bool touchEnabled_ = true;
    eng::Vec2 lastRemovedPosition_;
    bool animating_ = true;
    bool fillNeeded_ = false;
    int movesLeft_ = 0;
    int lastSeenMoves_ = 0;
    int score_ = 0;
    int passScore_ = 0;
    int staggerIndex_ = 0;
    int flightsPending_ = 0;
    eng::ui::TextAtlas* scoreLabel_ = nullptr;
    const MissionCfg* levelRecord_ = nullptr;
    int missionCounts_[MissionCfg::kMissionCount] = {0, 0, 0};
    bool gameOver_ = false;
    bool specialsDone_ = false;
    eng::ui::Text* movesLabel_ = nullptr;
    std::vector<eng::Sprite*> missionIcons_;
    // The mission (1 to 3) of each icon: a layout may lack one.
    std::vector<int> iconMissions_;
    eng::ui::LoadingBar* progressBar_ = nullptr;
    std::vector<eng::ui::CheckBox*> stars_;
    eng::EventListenerTouchOneByOne* touchListener_ = nullptr;
    std::map<std::string, eng::RefPtr<eng::ParticleSystem>> particleSettings_;
    // The result popup's layouts, won and failed, read with the level: its end only builds one.
    std::shared_ptr<const eng::ui::LayoutDocument> resultLayouts_[2];
};
