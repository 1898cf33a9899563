/*
 * Drives a whole game: a countdown, then boards in table order, over and over, until the energy
 * runs out and the result popup opens. Each board reports back through two callbacks, one scoring
 * a pair and playing its short layouts, the other dropping the board and scheduling the next.
 * update() is the clock that drains the energy, refreshes the display and ends the game; a touch
 * after the preview starts it. The strategy and the clock share scoreData_, and gameOver_ keeps
 * late callbacks from reviving a finished game.
 */
#include "Scene/miniGame/MemoryCard/MemoryCardScene.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Component/helper/BRHelper.h"
#include "Scene/miniGame/MemoryCard/Card.h"
#include "Scene/miniGame/MemoryCard/MemoryCardLevel.h"
#include "Scene/miniGame/MemoryCard/ScoreStrategy.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Easing.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/NumberText.h"
#include "eng/ProgressTimer.h"
#include "eng/Rng.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/UserDefault.h"
#include "eng/ui/Button.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"

namespace {

constexpr const char* kMusic = "sounds/bg/HAPPY_CATCHY.mp3";
constexpr const char* kClickSound = "sounds/ui/bt_common.mp3";
constexpr const char* kEnergyImage = "ui_minigame/game_fanpai/plant.png";
constexpr const char* kHintLayout = "hint.csb";
constexpr const char* kPlusLayout = "plus_minigame.csb";
constexpr const char* kPauseButton = "btn_suspend";
constexpr const char* kBoardName = "memory_board";
constexpr const char* kBoardCleared = "memory_board_cleared";
constexpr const char* kNextBoard = "memory_next_board";

// The board sits a little below the middle, scaled to leave 50 points each side.
constexpr float kBoardSideRoom = 100;
constexpr float kBoardDrop = 80;
constexpr float kBoardStartScale = 2;
constexpr float kBoardScaleSeconds = 0.5f;
// After the preview the board waits this long beyond it before it takes taps.
constexpr float kPreviewSlack = 1;
constexpr float kStopUpdateAfterClear = 0.2f;
constexpr float kNextBoardAfterClear = 0.8f;
constexpr float kBarSeconds = 0.25f;
constexpr float kBarStep = 1;  // percent: smaller changes are not animated
const eng::Vec2 kBarOffset(3, 26);
constexpr float kHintDrop = 190;
constexpr float kHintScale = 0.9f;
constexpr float kPlusRight = 140;
constexpr float kPlusDrop = 90;
constexpr int kPopupZ = 3;
constexpr int kMinFields = 4;
constexpr int kDiamondOdds = 3;  // in 10

ZBAudioUtil* audio() { return ZBAudioUtil::getInstance(); }

// Clamped to int's range: a wider number must not wrap into a small, playable one.
int field(const std::vector<std::string>& fields, size_t index) {
    // A missing column reads as 0, which is how a row of four fields gets its fifth value.
    if (index >= fields.size()) return 0;
    return eng::text::leadingInt(fields[index]);
}

// A short layout played once over the game and removed at the end of "in".
eng::Node* playOnce(const char* file, eng::Node* parent, const eng::Vec2& position, float scale) {
    eng::Node* root = eng::ui::loadLayout(file);
    if (!root) return nullptr;
    root->setPosition(position);
    root->setScale(scale);
    // The size has to be in place before doLayout() arranges the children.
    root->setContentSize(broloFramework::SCREEN_SIZE);
    eng::ui::doLayout(root);
    parent->addChild(root, kPopupZ);
    eng::ui::Timeline* timeline = eng::ui::loadTimeline(file);
    // The end of the timeline is what removes the layout, so without one it would stay over the
    // game for good. It is taken down at once and the caller gets null.
    if (!timeline) {
        root->removeFromParent();
        return nullptr;
    }
    root->runAction(timeline);
    timeline->setLastFrameCallFunc([root, timeline] {
        // Removing the root could free it, along with the timeline that is making this call; the
        // hold puts that off until the callback ends.
        eng::RefPtr<eng::Node> hold(root);
        timeline->clearLastFrameCallFunc();
        root->removeFromParent();
    });
    timeline->play("in", false);
    return root;
}

template <class T>
T* find(eng::Node* root, const char* name) {
    return broloFramework::findViewByName<T*>(root, name);
}

}  // namespace

eng::Scene* MemoryCardScene::createScene(std::shared_ptr<ScoreStrategyBase> strategy) {
    eng::Scene* scene = eng::Scene::create();
    // If the game cannot be created, the caller still gets a scene, though an empty one.
    if (MemoryCardScene* game = create(std::move(strategy))) scene->addChild(game);
    return scene;
}

MemoryCardScene* MemoryCardScene::create(std::shared_ptr<ScoreStrategyBase> strategy) {
    return eng::createWith<MemoryCardScene>(
        [&](MemoryCardScene& game) { return game.initWithScoreStrategy(std::move(strategy)); });
}

bool MemoryCardScene::initWithScoreStrategy(std::shared_ptr<ScoreStrategyBase> strategy) {
    if (!eng::Layer::init()) return false;
    // Never null from here on, which is why onPair() calls it without a test.
    strategy_ = strategy ? std::move(strategy) : std::make_shared<ScoreStrategy>();
    initLevelDataList();
    initUi();
    GameUtils::showCountDownAnimation(this, [this] {
        newGame();
        audio()->playBackGroundMusic(kMusic);
        audio()->resumeBackgroundMusic();
    });
    // The clock stays off through the countdown and the first preview, so no energy is lost before
    // the player can act.
    unscheduleUpdate();
    return true;
}

std::vector<LevelData> MemoryCardScene::parseLevelTable(const std::string& text) {
    std::vector<LevelData> levels;
    std::string whole = text;
    int lineNumber = 0;
    for (std::string line : GameUtils::split(whole, "\n")) {
        ++lineNumber;
        // Trimmed by the cut, which also drops a carriage return.
        const std::vector<std::string> fields = GameUtils::split(line, ",");
        // The fifth field is optional; blank lines and shorter rows drop out here.
        if (fields.size() < kMinFields) continue;
        // The order of the columns is the order of the members: "4,5,3,2" is 4 rows, 5 columns, a
        // drain of 3 per second, a preview of 2 seconds and a fifth value of 0.
        const LevelData level{field(fields, 0), field(fields, 1), field(fields, 2), field(fields, 3), field(fields, 4)};
        // A header of words reads as zeros and falls out here.
        if (level.rows <= 0 || level.cols <= 0) continue;
        if (level.rows > MemoryCardLevel::kMaxSide || level.cols > MemoryCardLevel::kMaxSide) {
            eng::log("MemoryCardScene: %s:%d: a %d x %d board is beyond %d x %d; skipped", kLevelTable, lineNumber,
                     level.rows, level.cols, MemoryCardLevel::kMaxSide, MemoryCardLevel::kMaxSide);
            continue;
        }
        // The same parity rule as in MemoryCardLevel: a row let through here but refused there
        // would leave the game without a board. A negative drain would fill the energy instead of
        // using it up.
        if ((level.rows * level.cols) % 2 != 0 || level.drain < 0) continue;
        levels.push_back(level);
    }
    return levels;
}

void MemoryCardScene::initLevelDataList() {
    const std::string text = eng::FileUtils::getInstance()->getStringFromFile(kLevelTable);
    levels_ = parseLevelTable(text);
    levelCount_ = static_cast<int>(levels_.size());
    if (levelCount_ == 0) eng::log("MemoryCardScene: %s holds no playable level; no board is built", kLevelTable);
}

void MemoryCardScene::initUi() {
    root_ = eng::ui::loadLayout(kLayout);
    if (!root_) {
        eng::log("MemoryCardScene: %s could not be loaded", kLayout);
        return;
    }
    root_->setContentSize(broloFramework::SCREEN_SIZE);
    eng::ui::doLayout(root_);
    addChild(root_);
    timeline_ = eng::ui::loadTimeline(kLayout);
    if (timeline_) {
        root_->runAction(timeline_);
        timeline_->play("in", false);
    }
    if (auto* pause = find<eng::ui::Button>(root_, kPauseButton))
        pause->addTouchEventListener([this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { uiClick(sender, type); });
    scoreLabel_ = find<eng::ui::TextAtlas>(root_, "score");
    levelLabel_ = find<eng::ui::TextAtlas>(root_, "txt");
    auto* barFrame = find<eng::Sprite>(root_, "plant_bg_11");
    eng::Sprite* barImage = eng::Sprite::create(kEnergyImage);
    // The drain works on scoreData_ alone and showEnergy() tests the bar before using it, so a
    // missing picture costs only the display.
    if (!barFrame || !barImage) {
        eng::log("MemoryCardScene: no energy bar (plant_bg_11 or %s missing)", kEnergyImage);
        return;
    }
    energyBar_ = eng::ProgressTimer::create(barImage);
    energyBar_->setType(eng::ProgressTimer::Type::BAR);
    // A midpoint at x = 0 with change along x only makes a horizontal bar that shrinks towards its
    // left end.
    energyBar_->setMidpoint(eng::Vec2(0, 0));
    energyBar_->setBarChangeRate(eng::Vec2(1, 0));
    energyBar_->setPercentage(100);
    const eng::Size frame = barFrame->getContentSize();
    energyBar_->setPosition(eng::Vec2(frame.width / 2, frame.height / 2) + kBarOffset);
    barFrame->addChild(energyBar_);
}

void MemoryCardScene::newGame() {
    // One before the first row, because nextLevel() steps forward before it reads: -1 becomes 0
    // and the label shows 1.
    levelIndex_ = -1;
    nextLevel();
}

void MemoryCardScene::nextLevel() {
    // A board cleared just before the energy ran out has no successor.
    if (gameOver_ || levelCount_ == 0) return;
    // After the last row the table starts again: with 10 levels, index 9 is followed by 0 and the
    // label goes from 10 back to 1.
    levelIndex_ = levelIndex_ + 1 >= levelCount_ ? 0 : levelIndex_ + 1;
    if (levelLabel_) levelLabel_->setString(std::to_string(levelIndex_ + 1));
    // Kept as a copy because update() reads the drain from it even when no board is there.
    currentLevel_ = levels_[static_cast<size_t>(levelIndex_)];
    MemoryCardLevel* board = MemoryCardLevel::create(currentLevel_);
    if (!board) return;

    board->setName(kBoardName);
    const eng::Size screen = broloFramework::SCREEN_SIZE;
    // Only the width decides the scale. A board 1520 wide gets a factor of 1 on a screen of 1620
    // and 0.5 on one of 810, where it covers 760.
    const float f = screen.width / (board->getContentSize().width + kBoardSideRoom);
    // A layer ignores its anchor by default; with the anchor in force, the position and the
    // growing or shrinking both work from the middle.
    board->setIgnoreAnchorPointForPosition(false);
    board->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The drop is scaled with the board, so it keeps its proportion to the cards on any screen
    // width.
    board->setPosition(screen.width / 2, screen.height / 2 - kBoardDrop * f);
    board->setScale(kBoardStartScale);
    board->runAction(eng::ScaleTo::create(kBoardScaleSeconds, f));
    addChild(board);

    // The preview plays under this lock; the drain waits for the first touch after it.
    BRHelper::getInstance()->lockScreen(this);
    // The wait is counted from the building of the board: a preview of 3 unlocks at 4 s, and a
    // board without preview at 1 s.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(static_cast<float>(currentLevel_.preview) + kPreviewSlack), eng::CallFunc::create([this] {
            BRHelper::getInstance()->unlockScreen(this);
            auto* startOnTouch = eng::EventListenerTouchOneByOne::create();
            startOnTouch->onTouchBegan = [this](eng::Touch*, eng::Event*) {
                // A touch under the result popup must not start the clock again.
                if (!gameOver_) scheduleUpdate();
                // The touch is not claimed, so the tap that starts the drain can also turn a card.
                return false;
            };
            getEventDispatcher()->addEventListenerWithSceneGraphPriority(startOnTouch, this);
        })));

    currentBoard_ = board;
    board->registerCallFunc([this](CardData* first, CardData* second) { onPair(first, second); },
                            [this] { onBoardCleared(); });
}

void MemoryCardScene::onPair(CardData* first, CardData* second) {
    // Scoring comes first, because both layouts then read the combo from the user defaults under
    // the strategy's key.
    strategy_->execute(&scoreData_, first, second);
    loadHintCSB();
    loadplusCSB();
}

void MemoryCardScene::onBoardCleared() {
    if (currentBoard_) {
        // The board is held until currentBoard_ is null, so gameOver() and reportState() never
        // meet a pointer to a freed board.
        eng::RefPtr<MemoryCardLevel> hold(currentBoard_);
        currentBoard_->removeFromParent();
        currentBoard_ = nullptr;
    }
    // The energy drains for another 0.2 s after a cleared board and then stands still until a
    // touch starts the clock again. The next board comes 0.6 s after that stop.
    scheduleOnce([this](float) { unscheduleUpdate(); }, kStopUpdateAfterClear, kBoardCleared);
    scheduleOnce([this](float) { nextLevel(); }, kNextBoardAfterClear, kNextBoard);
}

void MemoryCardScene::loadHintCSB() {
    const eng::Size screen = broloFramework::SCREEN_SIZE;
    eng::Node* hint = playOnce(kHintLayout, this, eng::Vec2(screen.width / 2, screen.height - kHintDrop), kHintScale);
    if (!hint) return;
    auto* single = find<eng::Sprite>(hint, "hint_icon");
    auto* run = find<eng::Sprite>(hint, "hint_icon2");
    auto* runLength = find<eng::ui::TextAtlas>(hint, "AtlasLabel_1");
    // All three are hidden first, so a combo of 0 leaves none of them showing. The casts give the
    // list a single element type.
    for (eng::Node* node : {static_cast<eng::Node*>(single), static_cast<eng::Node*>(run), static_cast<eng::Node*>(runLength)})
        if (node) node->setVisible(false);
    const int combo = eng::UserDefault::getInstance()->getIntegerForKey(ScoreStrategy::kComboKey, 0);
    // A combo of 1 shows the single icon; a combo of 3 shows the other icon with the number 3.
    if (combo == 1) {
        if (single) single->setVisible(true);
    } else if (combo >= 2) {
        if (run) run->setVisible(true);
        if (runLength) {
            runLength->setVisible(true);
            runLength->setString(std::to_string(combo));
        }
    }
}

void MemoryCardScene::loadplusCSB() {
    const eng::Size screen = broloFramework::SCREEN_SIZE;
    eng::Node* plus =
        playOnce(kPlusLayout, this, eng::Vec2(screen.width / 2 + kPlusRight, screen.height - kPlusDrop), 1);
    if (!plus) return;
    auto* icon = find<eng::Sprite>(plus, "plus_score");
    auto* points = find<eng::ui::TextAtlas>(plus, "AtlasLabel_2");
    if (icon) icon->setVisible(false);
    if (points) points->setVisible(false);
    const int combo = eng::UserDefault::getInstance()->getIntegerForKey(ScoreStrategy::kComboKey, 0);
    // Without a combo the layout still plays to its end and is removed, with nothing of the two
    // visible.
    if (combo <= 0) return;
    if (icon) icon->setVisible(true);
    if (points) {
        points->setVisible(true);
        // The amount is worked out here from the combo, not taken from scoreData_, so a change to
        // how the strategy awards points has to be repeated here.
        points->setString(std::to_string(combo * ScoreStrategy::kPointsPerCombo));
    }
}

void MemoryCardScene::update(float dt) {
    // Truncated: a frame that loses part of a unit loses a whole one.
    scoreData_.energy = static_cast<int>(static_cast<float>(scoreData_.energy) - static_cast<float>(currentLevel_.drain) * dt);
    // A long frame could take the energy below 0, and the strategy writes to the same record. The
    // clamp keeps the range that showEnergy() turns into 0 to 100 percent.
    scoreData_.energy = std::clamp(scoreData_.energy, 0, ScoreData::kFullEnergy);
    showEnergy();
    // The label is rewritten only on a change. Points won while the clock is stopped appear with
    // the next update.
    if (scoreData_.score != lastShownScore_) {
        if (scoreLabel_) scoreLabel_->setString(std::to_string(scoreData_.score));
        lastShownScore_ = scoreData_.score;
    }
    // The energy is a whole number, so below 1 means 0 after the clamp. gameOver() stops the
    // clock, which keeps this from firing again on the next frame.
    if (scoreData_.energy < 1) gameOver();
}

void MemoryCardScene::showEnergy() {
    const float percent = static_cast<float>(scoreData_.energy) / ScoreData::kFullEnergy * 100;
    // The last animated value is kept on a skip, so small losses add up: from 80, a drop to 79.2
    // is passed over and one to 78.9 moves the bar.
    if (std::abs(percent - lastBarPercent_) <= kBarStep) return;
    if (energyBar_) energyBar_->runAction(eng::EaseBackOut::create(eng::ProgressTo::create(kBarSeconds, percent)));
    lastBarPercent_ = percent;
}

std::vector<int> MemoryCardScene::storeRanking(int score) {
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey(kNewScoreKey, score);
    const auto rankKey = [](int place) { return std::string(kRankKeyPrefix) + std::to_string(place); };
    // Only the two best are read: the new score can push out the third at most.
    std::vector<int> ranking = {score, store->getIntegerForKey(rankKey(0).c_str(), 0),
                                store->getIntegerForKey(rankKey(1).c_str(), 0)};
    std::sort(ranking.begin(), ranking.end(), std::greater<int>());
    // kRankSize must not exceed the three candidates, or the index would run past the vector.
    for (int place = 0; place < kRankSize; ++place)
        store->setIntegerForKey(rankKey(place).c_str(), ranking[static_cast<size_t>(place)]);
    store->flush();
    return ranking;
}

int MemoryCardScene::drawDiamonds(int score) {
    int diamonds = 0;
    // Whole multiples of kPointsPerDiamondDraw count and a remainder gives no draw. A draw wins on
    // the remainders 0, 1 and 2, which makes three in ten.
    for (int draw = 0; draw < score / kPointsPerDiamondDraw; ++draw)
        if (plat::Rng::rand() % 10 < kDiamondOdds) ++diamonds;
    return diamonds;
}

void MemoryCardScene::gameOver() {
    // Set before anything else, because nextLevel(), the touch listener and the resume branch all
    // test it.
    gameOver_ = true;
    eng::log("MemoryCardScene: game over with %d points, longest run %d", scoreData_.score, scoreData_.maxContinuous);
    // Taps under the result popup must neither turn cards nor score.
    if (currentBoard_) currentBoard_->stopTouches();
    storeRanking(scoreData_.score);
    unscheduleUpdate();
    audio()->pauseBackgroundMusic();
    // Integer division: points short of a full coin are dropped.
    const int coins = scoreData_.score / kPointsPerCoin;
    const int diamonds = drawDiamonds(scoreData_.score);
    showGameEndUI(kGameTypeMemoryCard, scoreData_.score, coins, diamonds,
                  [this](MiniGameBaseEventType event) { onEndGamePopupCallback(event); });
}

void MemoryCardScene::uiClick(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    if (type != eng::ui::Widget::TouchEventType::ENDED || !button || button->getName() != kPauseButton) return;
    // Stopping the clock freezes the energy while the popup is open; the resume branch of
    // onEndGamePopupCallback() starts it and the music again.
    unscheduleUpdate();
    audio()->pauseBackgroundMusic();
    showSuspendUI([this](MiniGameBaseEventType event) { onEndGamePopupCallback(event); });
}

void MemoryCardScene::onEndGamePopupCallback(MiniGameBaseEventType event) {
    switch (event) {
        case kMiniGameResume:
            audio()->playEffect(kClickSound);
            // The result popup shares this callback, so the clock of a finished game needs the
            // test here as well.
            if (!gameOver_) scheduleUpdate();
            audio()->resumeBackgroundMusic();
            break;
        case kMiniGameRestart:
            audio()->stopBackGroundMusic();
            audio()->playEffect(kClickSound);
            // A restart builds a fresh scene, so no score, energy or board is carried over, and it
            // uses ScoreStrategy whichever strategy this game was given. Replacing instead of
            // pushing leaves the scene below in place for popScene() when the player leaves.
            eng::Director::getInstance()->replaceScene(createScene(std::make_shared<ScoreStrategy>()));
            break;
        case kMiniGameLeave:
            audio()->stopBackGroundMusic();
            audio()->playEffect(kClickSound);
            eng::Director::getInstance()->popScene();
            break;
    }
}

void MemoryCardScene::onExit() {
    eng::Layer::onExit();
    leaveMiniGameStage();
}

void MemoryCardScene::reportState(StateSink& sink) const {
    sink.field("memory_board", std::to_string(levelIndex_ + 1));
    sink.field("memory_score", std::to_string(scoreData_.score));
    sink.field("memory_energy", std::to_string(scoreData_.energy));
    // Between two boards there is none to describe, so the report ends after the first three
    // fields.
    if (!currentBoard_) return;
    const LevelData& level = currentBoard_->getLevelData();
    // Cells of cleared pairs come back null from getCard() and do not count.
    int faceUp = 0;
    for (int row = 0; row < level.rows; ++row)
        for (int column = 0; column < level.cols; ++column)
            if (const Card* card = currentBoard_->getCard(row, column); card && card->getCardState() == ICard::kFrontShown)
                ++faceUp;
    sink.field("memory_face_up", std::to_string(faceUp));
    // Cleared pairs, not remaining ones: a 4 x 5 board with 14 cards left gives (20 - 14) / 2 = 3.
    sink.field("memory_pairs", std::to_string((level.rows * level.cols - currentBoard_->getCardsLeft()) / 2));
}
