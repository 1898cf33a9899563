// The candy scene: one level from its start to its end. It builds the interface and the mission
// introduction, starts the board, runs a pass each frame, turns the leftover moves into striped
// candies and opens the popups (pause, extra moves, the result). The board is in
// CandyGameSceneBoard.cpp, the counters and the mission flights in CandyGameSceneMissions.cpp.
#include "Scene/miniGame/Candy/CandyGameScene.h"

#include <cstdio>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/Localization.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Scene/miniGame/Candy/AddGameStepLayer.h"
#include "Scene/miniGame/Candy/CandyLayout.h"
#include "Scene/miniGame/Candy/EndGamePopup.h"
#include "Scene/miniGame/Candy/GameEffectsPopup.h"
#include "Scene/miniGame/Candy/GamePausePopup.h"
#include "Scene/miniGame/Candy/GuidePopup.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/Scene.h"
#include "eng/SpriteFrame.h"
#include "eng/ui/Button.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"

namespace {

// These names are looked up at run time in the resources and in the loaded layouts. The ones
// holding %d take a number from 1 to MissionCfg::kMissionCount for icons and stars, and a candy
// kind for the frames.
constexpr const char* kBackground = "bg.jpg";
constexpr const char* kSheet = "candy.plist";
constexpr const char* kSheetTexture = "candy.pvr.ccz";
constexpr size_t kBatchCapacity = 29;
constexpr const char* kInterfaceLayout = "eliminate.csb";
constexpr const char* kIntroductionLayout = "objectives.csb";
constexpr const char* kMusic = "elimination_bg.mp3";
constexpr const char* kIntroductionSound = "audio/menu_come_in.mp3";
constexpr const char* kStripeSound = "audio/3_star.mp3";
constexpr const char* kMissionFrameFormat = "candy_%dn.png";
constexpr const char* kMissionIconFormat = "candy_icon%d";
constexpr const char* kStarFormat = "satr_%d";
constexpr const char* kLeftoverKey = "sc_change";
constexpr int kMovesTextId = 13010113;

// The candy batch is added at 0, so the background lies below the candies and both layouts lie
// above them.
constexpr int kBackgroundZ = -1;
constexpr int kInterfaceZ = 100;
constexpr float kTallScreenShift = -67;
constexpr float kBoardDrop = 170;           // the board sits this far below the window's middle
constexpr float kBadgeScale = 0.5f;
const eng::Vec2 kBadgeOffset(170, -15);

constexpr int kExtraMoves = 5;
constexpr float kLeftoverInterval = 0.4f;
constexpr int kLeftoverPointsPerLevel = 1000;  // shown only: the score does not change

// The format must take exactly one int. For example, kMissionIconFormat with 2 gives
// "candy_icon2". The buffer holds 47 characters and the terminator, and snprintf cuts a longer
// result short instead of overrunning it.
std::string formatted(const char* format, int value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

eng::Size windowSize() { return eng::Director::getInstance()->getWinSize(); }

// A kind outside the mission range or a frame absent from the cache leaves the sprite with the
// picture it had.
void setFrame(eng::Sprite* sprite, int kind) {
    if (kind < MissionCfg::kFirstKind || kind > MissionCfg::kLastKind) return;
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(
            formatted(kMissionFrameFormat, kind)))
        sprite->setSpriteFrame(frame);
}

}  // namespace

CandyGameScene* CandyGameScene::create() { return eng::createWithInit<CandyGameScene>(); }

eng::Scene* CandyGameScene::createScene() {
    // A game without levels or candies opens no scene: it would have no pause button nor a way back.
    CandyGameScene* layer = create();
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

eng::Scene* CandyGameScene::createSceneWithCustomConfig(CustomLevelConfig config) {
    // Level 0 stands for "no custom level", so such a config is not handed over and the manager
    // keeps what it has. The config must be stored before createScene, because init reads the
    // level through restartGame.
    if (config.level != 0) MissionCfgManager::getInstance()->setCustomLevelConfig(std::move(config));
    return createScene();
}

CandyGameScene::~CandyGameScene() = default;

bool CandyGameScene::init() {
    if (!eng::Layer::init()) return false;
    // The index matches the failed flag: 0 for a win, 1 for a failure, as showResult picks them.
    // Only init reads them, so a replay uses the same two.
    resultLayouts_[0] = EndGamePopup::readLayout(false);
    resultLayouts_[1] = EndGamePopup::readLayout(true);
    return restartGame();
}

void CandyGameScene::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    GuidePopup::show();
}

void CandyGameScene::onExit() {
    ZBAudioUtil::getInstance()->stopBackGroundMusic();
    eng::Layer::onExit();
}

// Serves both the first start, from init, and a replay. It first forgets the old level, then
// checks the level record and the candy sheet, then sets the geometry and the empty board, and
// builds the interface last. The board is filled later by startBoard, after the introduction.
bool CandyGameScene::restartGame() {
    // Nothing of the old board may act on the new one: its delayed trails, its leftover-move timer,
    // its swap and its busy flags.
    stopAllActions();
    unschedule(kLeftoverKey);
    board_.reset(0, 0);
    candies_.clear();
    // Starting as busy keeps update from testing for a dead board on its first frame; that frame
    // then sets the flag from the candies' running actions.
    animating_ = true;
    fillNeeded_ = false;
    touchEnabled_ = true;
    spriteBatch_ = nullptr;
    scoreLabel_ = nullptr;
    movesLabel_ = nullptr;
    progressBar_ = nullptr;

    staggerIndex_ = 0;
    for (int& count : missionCounts_) count = 0;
    gameOver_ = false;
    specialsDone_ = false;
    // A flight cut off by the restart will not arrive to lower this count, and update does nothing
    // while it is 1 or more.
    flightsPending_ = 0;
    // These three lists hold plain pointers into the interface, or numbers matched to them, so
    // they are emptied together with the removal of the children.
    missionIcons_.clear();
    iconMissions_.clear();
    stars_.clear();
    removeAllChildren();
    score_ = 0;

    levelRecord_ = MissionCfgManager::getInstance()->getMissionCfg();
    if (!levelRecord_) {
        eng::log("CandyGameScene: %s has no levels; the game does not start", CSV_FILE);
        return false;
    }

    const eng::Size window = windowSize();
    if (eng::Sprite* background = eng::Sprite::create(kBackground)) {
        // Anchored by its top left corner to the window's top left corner, so a picture of another
        // size differs from the window only at the right and the bottom.
        background->setAnchorPoint(eng::Vec2(0, 1));
        background->setPosition(0, window.height);
        addChild(background, kBackgroundZ);
    }
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    spriteBatch_ = eng::SpriteBatchNode::create(kSheetTexture, kBatchCapacity);
    // The candy width is the unit of the board's geometry below, so a width of zero or less stops
    // the start here. The sheet has to be loaded before it is asked for.
    if (!spriteBatch_ || CandySprite::getContentWidth() <= 0) {
        eng::log("CandyGameScene: %s has no candies; the game does not start", kSheet);
        spriteBatch_ = nullptr;
        return false;
    }
    addChild(spriteBatch_, 0);

    // The board's geometry first: an interface without animations starts the board at once.
    const float w = CandySprite::getContentWidth();
    // Cells are w wide with a gap of 1 between them, so seven columns take 7w + 6 and eight rows
    // 8w + 7. With w = 80 in a window of 640 by 1136, the left edge is (640 - 560 - 6) / 2 = 37
    // and the bottom (1136 - 640 - 7) / 2 - 170 = 74.5.
    boardLeft_ = (window.width - kColumns * w - (kColumns - 1)) / 2;
    boardBottom_ = (window.height - kRows * w - (kRows - 1)) / 2 - kBoardDrop;
    // The board and candies_ share one index, row * 7 + column, and must keep the same size of 56:
    // cell() reads candies_ without a range check.
    board_.reset(kColumns, kRows);
    candies_.assign(static_cast<size_t>(kColumns * kRows), nullptr);

    buildInterface();
    eng::SimpleAudioEngine::getInstance()->playBackgroundMusic(kMusic, true);
    return true;
}

void CandyGameScene::buildInterface() {
    eng::Node* ui = candy::loadSized(kInterfaceLayout, broloFramework::SCREEN_SIZE);
    if (!ui) return;
    if (broloFramework::IPHONE_X) ui->setPosition(0, kTallScreenShift);
    addChild(ui, kInterfaceZ);
    eng::ui::Timeline* timeline = candy::attachTimeline(ui, kInterfaceLayout);
    // When the opening animation plays, its end leads to the mission introduction. When it cannot
    // play, the call at the end of this method does so instead, once the moves and the mission
    // counts are set.
    const bool intro = candy::playOnce(timeline, "in", [this, timeline]() {
        timeline->play("standby", true);
        showMissonAnimation();
    });

    scoreLabel_ = ui->findByName<eng::ui::TextAtlas*>("score");
    if (scoreLabel_) scoreLabel_->setString("0");
    movesLabel_ = ui->findByName<eng::ui::Text*>("left_moves");
    progressBar_ = ui->findByName<eng::ui::LoadingBar*>("LoadingBar_1");
    if (auto* moves = ui->findByName<eng::ui::Text*>("moves"))
        moves->setString(broloFramework::Localization::getInstance()->getString(kMovesTextId));

    const CustomLevelConfig custom = *MissionCfgManager::getInstance()->getCustomLevelConfig();
    eng::Node* residue = ui->findByName("residue_bg");
    if (custom.level != 0 && residue && residue->getParent()) {
        if (eng::Sprite* badge = eng::Sprite::create(custom.badgeImage)) {
            badge->setAnchorPoint(eng::Vec2(0.5f, 0));
            badge->setScale(kBadgeScale);
            // The badge becomes a sibling of residue_bg, so that node's position can be used
            // directly as a base for the offset.
            badge->setPosition(residue->getPosition() + kBadgeOffset);
            residue->getParent()->addChild(badge);
        }
    }
    if (auto* level = ui->findByName<eng::ui::TextAtlas*>("AtlasLabel_1"))
        level->setString(candy::decimal(MissionCfgManager::getInstance()->getMissionLevel()));

    if (progressBar_) progressBar_->setPercent(0);
    setMovesLeft(levelRecord_->getMoves());
    if (auto* pause = ui->findByName<eng::ui::Button*>("btn_suspend"))
        pause->addClickEventListener([this](eng::Ref*) { pauseGame(); });

    const std::vector<MissonItem> missions = levelRecord_->getMissions();
    // Node names count from 1 while missions and missionCounts_ count from 0, hence i - 1. The
    // record must supply at least kMissionCount missions, as the index is not checked.
    for (int i = 1; i <= MissionCfg::kMissionCount; ++i) {
        const MissonItem& mission = missions[static_cast<size_t>(i - 1)];
        if (auto* icon = ui->findByName<eng::Sprite*>(formatted(kMissionIconFormat, i))) {
            // The two lists grow together, so equal positions belong together. If the layout lacks
            // icon 2, iconMissions_ holds 1 and 3.
            missionIcons_.push_back(icon);
            iconMissions_.push_back(i);
            if (eng::Node* done = icon->getChildByName("btn_done")) done->setVisible(false);
            candy::showText(icon, "quantity", candy::decimal(mission.count));
            setFrame(icon, mission.kind);
            icon->setUserData(mission.kind);
            // Set only for a mission that has an icon. One without an icon stays at 0 and so does
            // not hold the level open in update.
            missionCounts_[i - 1] = mission.count;
        }
        if (auto* star = ui->findByName<eng::ui::CheckBox*>(formatted(kStarFormat, i))) {
            stars_.push_back(star);
            star->setSelected(false);
        }
    }
    if (!intro) showMissonAnimation();
}

// Shows the same missions as the interface in a layer of its own, then removes that layer and
// starts the board, either when the animation ends or at once when it cannot play.
void CandyGameScene::showMissonAnimation() {
    eng::Node* intro = candy::loadSized(kIntroductionLayout, broloFramework::SCREEN_SIZE);
    if (!intro) return;
    candy::playSound(kIntroductionSound);
    addChild(intro, kInterfaceZ);
    const std::vector<MissonItem> missions = levelRecord_->getMissions();
    for (int i = 1; i <= MissionCfg::kMissionCount; ++i) {
        auto* icon = intro->findByName<eng::Sprite*>(formatted(kMissionIconFormat, i));
        if (!icon) continue;
        const MissonItem& mission = missions[static_cast<size_t>(i - 1)];
        candy::showText(icon, "quantity", candy::decimal(mission.count));
        setFrame(icon, mission.kind);
    }
    eng::ui::Timeline* timeline = candy::attachTimeline(intro, kIntroductionLayout);
    const bool playing = candy::playOnce(timeline, "in", [this, intro]() {
        intro->removeFromParent();
        startBoard();
    });
    if (!playing) {
        intro->removeFromParent();
        startBoard();
    }
}

// Fills the board and starts the per-frame update. Until this point no pass runs and no touch
// listener has been added on a first start.
void CandyGameScene::startBoard() {
    initMatrix();
    scheduleUpdate();
    // A replay starts the board again; one listener serves every start.
    if (touchListener_) return;
    touchListener_ = eng::EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
    touchListener_->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) { onTouchMoved(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

// Holes are null entries and are skipped. A single running action on one candy is enough to keep
// the whole board busy.
bool CandyGameScene::anyCandyRunning() const {
    for (const CandySprite* candy : candies_)
        if (candy && candy->getNumberOfRunningActions() > 0) return true;
    return false;
}

// Takes at most one step a frame, in a fixed order: wait for mission flights, look for a dead
// board, wait for moving candies, fill holes, run a removal pass. Only when the pass leaves
// nothing moving, no holes to fill and no flight pending does it go on to the end of the move and
// of the level.
void CandyGameScene::update(float) {
    if (flightsPending_ >= 1) return;
    // animating_ still has its value from before this frame here, so the search for a possible
    // swap is skipped while the board was last known to be moving.
    if (!animating_ && checkDeadGame()) {
        unscheduleUpdate();
        showShufflingAnimation();
    }
    // This can only clear the flag, not set it: once false it stays so until other code starts
    // something. Touches follow it on the next line.
    if (animating_) animating_ = anyCandyRunning();
    touchEnabled_ = !animating_;
    if (animating_) return;
    // Reached only when no candy is running an action, so explosions finish before the holes are
    // filled. The return leaves the next pass to a later frame.
    if (fillNeeded_) {
        fillVacancies();
        fillNeeded_ = false;
        return;
    }
    checkAndRemoveChain();
    if (animating_ || fillNeeded_ || flightsPending_ != 0) return;
    // A board at rest comes here every frame; remembering the count shows the effect once per
    // change of moves, with the combo reached by then.
    if (movesLeft_ != lastSeenMoves_) {
        lastSeenMoves_ = movesLeft_;
        GameEffectsPopup::show(board_.comboCounter());
    }
    bool missionOpen = false;
    for (int count : missionCounts_) missionOpen = missionOpen || count > 0;
    if (missionOpen) {
        // With a mission open, play goes on while moves remain. After the result has been shown,
        // gameOver_ keeps the offer from coming back.
        if (movesLeft_ > 0 || gameOver_) return;
        offerExtraMoves();
        return;
    }
    // With all missions met, the leftover moves are spent first, one per call, then the specials
    // on the board are fired, and only then is the win shown. Each step may start new passes, and
    // this point is reached again when they have settled.
    if (movesLeft_ > 0) {
        changeLeftStepsToCandy();
    } else if (!specialsDone_) {
        // Points grow with the combo, 50 for the first candy, 100 for the second and so on, so
        // each firing starts again at 50.
        board_.resetCombo();
        checkSpecialCandyAndExplode();
    } else if (!gameOver_) {
        showResult(false);
    }
}

void CandyGameScene::showResult(bool failed) {
    EndGamePopup::show(score_, failed, resultLayouts_[failed ? 1 : 0].get());
    // update reads this flag before showing a result or an offer, which keeps the popup from being
    // opened again on each frame at rest.
    gameOver_ = true;
}

void CandyGameScene::offerExtraMoves() {
    // The update stops while the offer is open; otherwise each frame at rest would add another
    // one. Both the failed creation and the close callback must schedule it again.
    unscheduleUpdate();
    AddGameStepLayer* offer = AddGameStepLayer::create(false);
    if (!offer) {
        scheduleUpdate();
        showResult(true);
        return;
    }
    addChild(offer, PopupLayer::kTopZ);
    offer->closeCallback = [this](bool watched) {
        // With 0 moves left, accepting gives 5 and play goes on with the same board and missions.
        // Declining ends the level as failed.
        if (watched) setMovesLeft(movesLeft_ + kExtraMoves);
        scheduleUpdate();
        if (!watched) showResult(true);
    };
}

void CandyGameScene::changeLeftStepsToCandy() {
    if (movesLeft_ == 0) return;
    // The draw below repeats until it hits a plain candy, so at least one must exist or the loop
    // would not end. Holes, stripes and colour bombs do not count.
    int normal = 0;
    for (int index = 0; index < board_.cellCount(); ++index) {
        const CandyCell& c = board_.cell(index);
        normal += !c.isHole() && !c.isSpecial() ? 1 : 0;
    }
    if (normal == 0) {
        // Every candy is special already: no cell is left to draw, so the leftover moves end here.
        eng::log("CandyGameScene: no plain candy for %d leftover moves", movesLeft_);
        setMovesLeft(0);
        // Matching the two counts keeps update from showing the combo effect for this change. The
        // next frame at rest goes on to fire the specials.
        lastSeenMoves_ = movesLeft_;
        return;
    }
    unscheduleUpdate();
    int index = 0;
    do {
        index = GameUtils::randomI(0, board_.cellCount() - 1);
    } while (board_.cell(index).isHole() || board_.cell(index).isSpecial());
    // With seven columns, odd and even indices alternate along rows and columns like a chessboard.
    // Index 8 (row 1, column 1) becomes horizontal, index 9 beside it vertical.
    const DisplayMode stripe = index % 2 == 1 ? DISPLAY_MODE_VERTICAL : DISPLAY_MODE_HORIZONTAL;
    // The rules' cell and the sprite each keep a mode, so both are changed. The sprite is not
    // null, because the drawn cell is not a hole.
    board_.setDisplayMode(index, stripe);
    CandySprite* candy = cell(index);
    candy->setDisplayMode(stripe);
    candy::playSound(kStripeSound);
    // At level 3 the number shown is 3000.
    runScoreAnimation(candy->getPosition(),
                      MissionCfgManager::getInstance()->getMissionLevel() * kLeftoverPointsPerLevel);
    // The key lets restartGame cancel this timer, which would otherwise wake the update on a board
    // not yet filled.
    scheduleOnce([this](float) { scheduleUpdate(); }, kLeftoverInterval, kLeftoverKey);
    setMovesLeft(movesLeft_ - 1);
    lastSeenMoves_ = movesLeft_;
}

void CandyGameScene::pauseGame() {
    GamePausePopup::show([this]() { restartCallFunc(); });
}

void CandyGameScene::restartCallFunc() {
    // restartGame does not stop the per-frame update itself. Left running, it would work on a
    // board of holes during the introduction; startBoard schedules it again.
    unscheduleUpdate();
    restartGame();
}

bool CandyGameScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // A busy board keeps its swap: the first pass after it needs source and target.
    if (!touchEnabled_) return false;
    // Touching a gap or a hole stores -1 as the source, so the moves that follow find no source
    // candy and do nothing.
    board_.setSwap(indexOfCandy(candyOfPoint(convertTouchToNodeSpace(touch))), -1);
    return true;
}

// The point is in the layer's space, which the candies share because their batch is added without
// an offset. Null means a gap, a hole or a place off the board.
CandySprite* CandyGameScene::candyOfPoint(const eng::Vec2& point) const {
    for (CandySprite* candy : candies_) {
        if (!candy) continue;
        const eng::Size& size = candy->getContentSize();
        const eng::Vec2& p = candy->getPosition();
        // The position is the candy's centre: at (100, 200) with a size of 80 it covers x from 60
        // to 140 and y from 160 to 240.
        if (eng::Rect(p.x - size.width / 2, p.y - size.height / 2, size.width, size.height).containsPoint(point))
            return candy;
    }
    return nullptr;
}

// Swaps as soon as the finger enters the area of one of the four neighbours, without waiting for
// it to lift. Inside the source candy or on a diagonal nothing happens.
void CandyGameScene::onTouchMoved(eng::Touch* touch, eng::Event*) {
    CandySprite* source = getSourceCandy();
    if (!source || !touchEnabled_ || movesLeft_ < 1) return;
    const eng::Vec2 p = convertTouchToNodeSpace(touch);
    const eng::Vec2 at = source->getPosition();
    const float hw = source->getContentSize().width / 2, hh = source->getContentSize().height / 2;
    // corner is the lower left corner of the neighbour's area, and the two steps lead to its cell.
    // Rows count upwards, so up is +1.
    struct Direction {
        eng::Vec2 corner;
        int dRow, dColumn;
        bool vertical;
    };
    // For a source at (100, 200) with hw = hh = 40, the areas start at (60, 240) above, (60, 80)
    // below, (-20, 160) to the left and (140, 160) to the right, each 80 by 80.
    const Direction directions[] = {
        {{at.x - hw, at.y + hh}, 1, 0, true},
        {{at.x - hw, at.y - 3 * hh}, -1, 0, true},
        {{at.x - 3 * hw, at.y - hh}, 0, -1, false},
        {{at.x + hw, at.y - hh}, 0, 1, false},
    };
    for (const Direction& d : directions) {
        if (!eng::Rect(d.corner.x, d.corner.y, 2 * hw, 2 * hh).containsPoint(p)) continue;
        // The source is kept and only the target is added. Pair and direction must both be set
        // before swapCandy, since the direction decides which stripe a line of four becomes.
        board_.setSwap(board_.source(), indexOfCandy(candyAt(source->getRow() + d.dRow, source->getCol() + d.dColumn)));
        board_.setVerticalSwap(d.vertical);
        swapCandy();
        return;
    }
}
