/*
 * Runs the game on two lists of Box2D bodies, whole items and cut halves, whose sprites share one
 * layer. init builds the scene, but update is scheduled only once the count-down calls startPlay;
 * each frame then steps the world, starts a wave if none is pending and removes what left the
 * screen. Touch moves lead to doSliceAction, which swaps a fruit for two halves or, for a bomb,
 * empties the field. Lost lives are settled in judgeGameEnd, which schedules update again or ends
 * the game. pendingFruits_ counts an item from its scheduling to its removal, so code that empties
 * the lists directly must reset it.
 */
#include "Scene/miniGame/PhysicsGameSupport.h"
#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "Scene/miniGame/FruitGame/FruitGameScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "BroloFramework/Utils/ShakeAction.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/Rng.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/SpriteFrame.h"
#include "eng/Touch.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"

namespace {

constexpr const char* kMusic = "sounds/bg/Mountain View.mp3";
constexpr const char* kThrowSound = "content/miniGame/fruitGame/throw.mp3";
constexpr const char* kSliceSound = "content/miniGame/fruitGame/splatter.mp3";
constexpr const char* kComboSound = "content/miniGame/fruitGame/combo.mp3";
constexpr const char* kBoomSound = "sounds/minigames/boom.mp3";
constexpr const char* kBackground = "content/miniGame/fruitGame/bg.jpg";
constexpr const char* kAtlas = "content/miniGame/fruitGame/fruit.plist";
constexpr const char* kAtlasImage = "content/miniGame/fruitGame/fruit.png";
constexpr const char* kJuice = "content/miniGame/fruitGame/%s.plist";
constexpr const char* kTrailImage = "content/miniGame/fruitGame/steak.png";
constexpr const char* kPauseButton = "btn_suspend";
constexpr const char* kLifeBox = "fruits%d";
constexpr float kItemScale = 1.5f;
constexpr float kTrailFade = 0.35f, kTrailSegment = 1, kTrailWidth = 20;
constexpr float kJuiceSpread = 30;  // degrees either side of the swipe
constexpr float kThrowDelayUnit = 0.2f;  // a throw waits 0 to 9 of these
constexpr float kBombShakeSeconds = 0.5f, kBombShakeStrength = 20;
constexpr float kEndFadeSeconds = 0.5f;
constexpr float kDiamondDrawMax = 9, kDiamondBelow = 2;

ZBAudioUtil* audio() { return ZBAudioUtil::getInstance(); }
void playEffect(const char* path) { audio()->playEffect(path, false); }
eng::Size screen() { return broloFramework::SCREEN_SIZE; }

// For the two kinds named here doSliceAction stops after the halves and loads no particle file.
bool hasJuice(const std::string& kind) { return kind != "banana" && kind != "durian"; }

}  // namespace

const std::array<const char*, 9> FruitGameScene::kFruitKinds = {
    "apple", "banana", "blueberry", "durian", "hamimelon", "pawpaw", "pineapple", "strawberry", "watermelon"};

// Leans the throw towards the middle, in proportion to the distance from it. On a screen 800 wide,
// x = 0 gives 12 m/s to the right, x = 400 gives 0 and x = 800 gives 12 m/s to the left; the rise
// passes through unchanged.
b2Vec2 FruitGameScene::throwVelocity(float x, float screenWidth, int rise) {
    const float half = screenWidth / 2;
    return b2Vec2((x - half) / half * -kLeanSpeed, static_cast<float>(rise));
}

eng::Scene* FruitGameScene::createScene() { return physicsgame::sceneWith<FruitGameScene>("FruitGameScene"); }

FruitGameScene::FruitGameScene() = default;

FruitGameScene::~FruitGameScene() = default;

// Only a missing layout makes this fail. Without the atlas or the score label the game still runs,
// since launchItem and the score updates each check for null.
bool FruitGameScene::init() {
    if (!initWithCSBFile(kLayout) || !getRootNode()) {
        eng::log("FruitGameScene: %s could not be loaded", kLayout);
        return false;
    }
    // Items and halves go on this layer, while the swipe trail, splashes and explosion are added
    // to the scene itself. clearWorld can therefore drop all the layer's children without touching
    // those effects.
    gameLayer_ = eng::Layer::create();
    addChild(gameLayer_, 0);
    setBackground(kBackground);
    if (!eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas, kAtlasImage))
        eng::log("FruitGameScene: %s could not be loaded; no fruit can be thrown", kAtlas);
    scoreLabel_ = findViewByName<eng::ui::TextAtlas*>(root_, "score");
    if (scoreLabel_) scoreLabel_->setString("0");
    else eng::log("FruitGameScene: %s has no score label", kLayout);
    for (int i = 0; i < kLives; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, kLifeBox, i + 1);
        lifeBoxes_[static_cast<size_t>(i)] = findViewByName<eng::ui::CheckBox*>(root_, name);
    }
    initPhysics();
    touchListener_ = physicsgame::listenForTouches(this);
    // update needs world_, so initPhysics has to run before this callback can schedule it.
    GameUtils::showCountDownAnimation(this, [this] { startPlay(); });
    return true;
}

void FruitGameScene::initPhysics() { world_ = std::make_unique<SpriteWorld>(); }

void FruitGameScene::startPlay() {
    scheduleUpdate();
    audio()->playBackGroundMusic(kMusic);
    audio()->resumeBackgroundMusic();
}

void FruitGameScene::onExit() {
    leaveMiniGameStage();
    StudioLayer::onExit();
}

void FruitGameScene::update(float dt) {
    world_->step(dt);
    // Throws still waiting on their delay are counted too, so a new wave starts only when the last
    // one has been thrown and each of its items sliced or gone.
    if (pendingFruits_ == 0) createFruitItem();
    const float width = screen().width;
    bool lifeLost = false;
    std::vector<b2Body*> gone;
    for (const std::vector<b2Body*>* list : {&fruitBodies_, &fragmentBodies_}) {
        const std::vector<b2Body*> bodies = *list;
        for (b2Body* body : bodies) {
            eng::Sprite* sprite = SpriteWorld::follow(body);
            // An item starts at height 0, which still counts as on screen, so a fresh throw isn't
            // taken for a lost one.
            if (!sprite || (sprite->getPositionY() >= 0 && sprite->getPositionX() <= width)) continue;
            gone.push_back(body);
            // Halves carry kHalfTag and so cost nothing, and neither does a bomb that falls
            // unsliced. Several fruits lost in one frame each cost a life, so lives_ can drop
            // below zero.
            if (sprite->getTag() == kItemTag && sprite->getName() != kBomb) {
                --lives_;
                lifeLost = true;
            }
        }
    }
    // Removal waits until both lists have been walked. It also has to come before judgeGameEnd,
    // which may end the game and destroy all listed bodies, leaving dead pointers in gone.
    for (b2Body* body : gone) removeB2Body(body);
    if (lifeLost) judgeGameEnd();
}

void FruitGameScene::createFruitItem() {
    const int count = GameUtils::randomI(1, kMostInWave);
    waveSize_ = count;
    for (int i = 0; i < count; ++i) {
        const int delay = GameUtils::randomI(0, 9);
        // Counted now rather than at the throw; otherwise the next update would find zero pending
        // and start another wave on top of this one.
        ++pendingFruits_;
        char key[32];
        std::snprintf(key, sizeof key, kThrowKey, i);
        scheduleOnce([this](float) { launchItem(""); }, static_cast<float>(delay) * kThrowDelayUnit, key);
    }
}

// Raises the count itself because launchItem expects its item to be counted already and takes one
// off if nothing can be thrown.
void FruitGameScene::throwItem(const std::string& kind) {
    ++pendingFruits_;
    launchItem(kind);
}

void FruitGameScene::launchItem(const std::string& kind) {
    std::string pick = kind;
    if (pick.empty()) {
        std::array<const char*, 9> kinds = kFruitKinds;
        plat::Rng::URBG random;
        std::shuffle(kinds.begin(), kinds.end(), random);
        pick = kinds.front();
        // A drawn fruit is replaced by a bomb in one case out of ten. A kind named by the caller
        // skips the whole draw.
        if (GameUtils::randomI(0, 9) == 0) pick = kBomb;
    }
    eng::Sprite* item = eng::Sprite::createWithSpriteFrameName(pick + ".png");
    if (!item) {
        // Counted as thrown and gone, so the wave still ends.
        eng::log("FruitGameScene: no frame %s.png; nothing thrown", pick.c_str());
        --pendingFruits_;
        return;
    }
    item->setName(pick);
    item->setTag(kItemTag);
    item->setScale(kItemScale);
    item->setPosition(0, 0);
    gameLayer_->addChild(item);
    // Only the sprite's height is used for the body's start; the x position is drawn afresh in
    // there.
    addBoxBodyForSprite(item);
}

// The start is rounded down to a whole metre, but the lean is worked out from the unrounded pixel
// x. The rise is a draw of 1 to 10 plus 30, so 31 to 40 m/s.
void FruitGameScene::addBoxBodyForSprite(eng::Sprite* sprite) {
    const float width = screen().width;
    const int x = GameUtils::randomI(1, static_cast<int>(width));
    const b2Vec2 at(std::floor(static_cast<float>(x) / SpriteWorld::kPixelsPerMetre),
                    sprite->getPositionY() / SpriteWorld::kPixelsPerMetre);
    b2Body* body = world_->addBody(sprite, at);
    body->ApplyTorque(kItemTorque, true);
    body->SetLinearVelocity(throwVelocity(static_cast<float>(x), width, GameUtils::randomI(1, 10) + kLowestRise - 1));
    playEffect(kThrowSound);
    fruitBodies_.push_back(body);
}

// The halves get opposite spins and opposite velocities. For a swipe straight to the right the
// angle is 0 and away is (0, 20), so the second half flies up and the first down.
void FruitGameScene::addBoxBodyForFragmeng(eng::Sprite* sprite, float angle, bool second) {
    b2Body* body = world_->addBody(sprite, SpriteWorld::toMetres(sprite->getPositionX(), sprite->getPositionY()),
                                   sprite->getRotation() * SpriteWorld::kRadiansPerDegree);
    body->ApplyTorque(second ? -kItemTorque : kItemTorque, true);
    const b2Vec2 away(kHalfSpeed * std::sin(angle), kHalfSpeed * std::cos(angle));
    body->SetLinearVelocity(second ? away : -away);
    fragmentBodies_.push_back(body);
}

// Takes one body out of the world, its list and the layer. Only a whole item lowers
// pendingFruits_, whether it was sliced or left the screen, and that is what lets the wave finish;
// halves were never counted.
void FruitGameScene::removeB2Body(b2Body* body) {
    // The sprite has to be read from the body before the body is destroyed, and the reference
    // keeps it valid until it is removed at the end.
    eng::RefPtr<eng::Sprite> sprite(SpriteWorld::spriteOf(body));
    world_->destroyBody(body);
    auto fruit = std::find(fruitBodies_.begin(), fruitBodies_.end(), body);
    if (fruit != fruitBodies_.end()) {
        fruitBodies_.erase(fruit);
        --pendingFruits_;
    } else {
        fragmentBodies_.erase(std::remove(fragmentBodies_.begin(), fragmentBodies_.end(), body), fragmentBodies_.end());
    }
    if (sprite) sprite->removeFromParent();
}

bool FruitGameScene::touchBegan(eng::Touch* touch, eng::Event*) {
    if (!streak_) {
        streak_ = eng::MotionStreak::create(kTrailFade, kTrailSegment, kTrailWidth, eng::Color3B::WHITE, kTrailImage);
        if (streak_) addChild(streak_, PopupLayer::kTopZ);
    }
    if (streak_) streak_->setPosition(convertToNodeSpace(touch->getLocation()));
    // A new touch starts its burst from zero, so slices of an earlier swipe don't count towards
    // it.
    burstCount_ = 0;
    return true;
}

void FruitGameScene::touchMoved(eng::Touch* touch, eng::Event*) {
    const eng::Vec2 delta = touch->getDelta();
    if (streak_) streak_->setPosition(streak_->getPosition() + delta);
    if (std::hypot(delta.x, delta.y) < kShortestSlice) return;
    const float angle = std::atan2(delta.y, delta.x);
    bombCleared_ = false;
    // Slicing erases from fruitBodies_, so the walk runs over a copy. Entries of the copy may be
    // destroyed on the way, which is why each is looked up in the live list before it is used.
    const std::vector<b2Body*> bodies = fruitBodies_;
    for (b2Body* body : bodies) {
        // An item sliced earlier in this walk is gone from the list.
        if (std::find(fruitBodies_.begin(), fruitBodies_.end(), body) == fruitBodies_.end()) continue;
        eng::Sprite* sprite = SpriteWorld::spriteOf(body);
        if (!sprite) continue;
        const eng::Size size = sprite->getContentSize();
        // Testing in the sprite's own space takes its rotation and scale into account, so the
        // unscaled content size is the right box.
        const eng::Vec2 local = sprite->convertToNodeSpace(touch->getLocation());
        if (!eng::Rect(0, 0, size.width, size.height).containsPoint(local)) continue;
        doSliceAction(body, angle);
        if (bombCleared_) return;
    }
}

void FruitGameScene::touchEnded(eng::Touch*, eng::Event*) {
    if (!streak_) return;
    streak_->removeFromParent();
    streak_ = nullptr;
}

void FruitGameScene::touchcancel(eng::Touch* touch, eng::Event* event) { touchEnded(touch, event); }

// Scores and splits a fruit, or sets off a bomb. The body passed in is destroyed in both cases, so
// callers must not use it afterwards.
void FruitGameScene::doSliceAction(b2Body* body, float angle) {
    playEffect(kSliceSound);
    eng::Sprite* sprite = SpriteWorld::spriteOf(body);
    if (!sprite || sprite->getName().empty() || sprite->getTag() != kItemTag) return;
    // Copied before anything is removed: the bomb's sprite is gone by the time the explosion is
    // placed, and evaluateBurst uses the point later for the combo hint.
    lastSlicePosition_ = sprite->getPosition();
    if (sprite->getName() == kBomb) {
        // With update stopped no new wave can start during the explosion; judgeGameEnd schedules
        // it again if lives remain.
        unscheduleUpdate();
        clearGameStatus();
        bombCleared_ = true;
        showBombAnimation(lastSlicePosition_);
        return;
    }
    ++score_;
    ++burstCount_;
    // The first slice starts the 0.1 second window and later ones don't extend it, so a long swipe
    // may be split into several bursts.
    if (!isScheduled(kBurstKey)) scheduleOnce([this](float) { evaluateBurst(); }, kBurstSeconds, kBurstKey);
    if (scoreLabel_) scoreLabel_->setString(std::to_string(score_));

    // Position, rotation and kind are copied because removeB2Body may free the sprite, and both
    // halves are built from them.
    const eng::Vec2 position = sprite->getPosition();
    const float rotation = sprite->getRotation();
    const std::string kind = sprite->getName();
    removeB2Body(body);
    for (int half = 1; half <= 2; ++half) {
        eng::Sprite* piece = eng::Sprite::createWithSpriteFrameName(kind + "_" + std::to_string(half) + ".png");
        if (!piece) continue;
        piece->setPosition(position);
        piece->setRotation(rotation);
        piece->setTag(kHalfTag);
        gameLayer_->addChild(piece);
        piece->setScale(kItemScale);
        addBoxBodyForFragmeng(piece, angle, half == 2);
    }
    if (!hasJuice(kind)) return;
    char file[96];
    std::snprintf(file, sizeof file, kJuice, kind.c_str());
    if (eng::ParticleSystem* juice = eng::ParticleSystem::create(file)) {
        juice->setAngle(angle * SpriteWorld::kDegreesPerRadian);
        juice->setAngleVar(kJuiceSpread);
        juice->setPosition(position);
        // A splash per slice would otherwise stay in the tree for the rest of the game.
        juice->setAutoRemoveOnFinish(true);
        addChild(juice, PopupLayer::kTopZ - 1);
    }
}

void FruitGameScene::evaluateBurst() {
    // Each slice has already scored its point, so the bonus doubles the burst: 4 slices give 4 + 4
    // = 8 points, while 2 give just 2. A burst of 7 pays 7 more but shows 5.
    if (burstCount_ > kBonusAbove) {
        eng::log("-------------X%d  combo", burstCount_);
        score_ += burstCount_;
        if (scoreLabel_) scoreLabel_->setString(std::to_string(score_));
        showComboAnimation(lastSlicePosition_, std::min(burstCount_, kShownBurst));
        playEffect(kComboSound);
    }
    burstCount_ = 0;
}

void FruitGameScene::showComboAnimation(const eng::Vec2& position, int count) {
    eng::Node* hint = physicsgame::showHintOnce(this, position, PopupLayer::kTopZ, "good");
    if (auto* label = hint ? findViewByName<eng::ui::TextAtlas*>(hint, "AtlasLabel_1") : nullptr)
        label->setString(std::to_string(count));
}

// Destroys the bodies directly instead of through removeB2Body, so pendingFruits_ keeps its old
// value. A caller that plays on has to reset it, as showBombAnimation does.
void FruitGameScene::clearWorld() {
    for (std::vector<b2Body*>* list : {&fruitBodies_, &fragmentBodies_}) {
        for (b2Body* body : *list) world_->destroyBody(body);
        list->clear();
    }
    gameLayer_->removeAllChildren();
}

// Goes through the same key numbers that createFruitItem gave out: a wave of 3 used 0, 1 and 2.
void FruitGameScene::cancelThrows() {
    for (int i = 0; i < waveSize_; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, kThrowKey, i);
        unschedule(key);
    }
}

void FruitGameScene::clearGameStatus() {
    clearWorld();
    cancelThrows();
}

void FruitGameScene::showBombAnimation(const eng::Vec2& position) {
    --lives_;
    // The cleared items and cancelled throws will never count themselves down, and without this
    // reset update would wait forever to start the next wave.
    pendingFruits_ = 0;
    eng::Node* blast = eng::ui::loadLayout(kBombLayout);
    eng::ui::Timeline* timeline = blast ? eng::ui::loadTimeline(kBombLayout) : nullptr;
    if (!timeline) {
        // Without the explosion nothing would ever restart the game.
        eng::log("FruitGameScene: %s could not be played; the bomb is judged at once", kBombLayout);
        judgeGameEnd();
        return;
    }
    blast->runAction(timeline);
    playEffect(kBoomSound);
    timeline->setLastFrameCallFunc([this, blast, timeline] {
        // Keeps the explosion alive past its removal from the scene, as this callback is still
        // running from its timeline.
        eng::RefPtr<eng::Node> hold(blast);
        timeline->clearLastFrameCallFunc();
        blast->removeFromParent();
        judgeGameEnd();
    });
    timeline->play("in", false);
    blast->setPosition(position);
    addChild(blast, PopupLayer::kTopZ);
    runAction(Shake::create(kBombShakeSeconds, kBombShakeStrength));
}

void FruitGameScene::updateUI() {
    for (size_t i = 0; i < lifeBoxes_.size(); ++i) {
        eng::ui::CheckBox* box = lifeBoxes_[i];
        if (!box) continue;
        // Box i stands for life i + 1: with 2 lives left the first two are selected and the third
        // is not.
        box->setSelected(lives_ >= static_cast<int>(i) + 1);
        box->setTouchEnabled(false);
    }
}

// Update is stopped first and scheduled again only if a life is left. The ended_ check keeps a
// later call from paying out and opening the result popup twice.
void FruitGameScene::judgeGameEnd() {
    updateUI();
    unscheduleUpdate();
    if (ended_) return;
    if (lives_ >= 1) {
        scheduleUpdate();
        return;
    }
    endGame();
}

void FruitGameScene::endGame() {
    ended_ = true;
    audio()->pauseBackgroundMusic();
    // A score of 120 pays 4 coins and gives 2 diamond draws, both rounded down; a draw wins one
    // diamond when its number is below 2.
    const int coins = coinsFor(score_);
    int diamonds = 0;
    for (int draw = diamondDrawsFor(score_); draw > 0; --draw)
        if (GameUtils::randomF(0, kDiamondDrawMax, 2) < kDiamondBelow) ++diamonds;
    clearWorld();
    // Throws still to come would appear under the result popup.
    cancelThrows();
    // Captured by value along with coins and diamonds, so the popup's three figures agree even if
    // score_ changes during the fade.
    const int score = score_;
    runAction(eng::Sequence::create(eng::FadeOut::create(kEndFadeSeconds), eng::CallFunc::create([this, score, coins, diamonds] {
        showGameEndUI(kGameTypeFruit, score, coins, diamonds,
                      [this](MiniGameBaseEventType event) { onEndGamePopupCallback(event); });
    })));
}

void FruitGameScene::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* widget = dynamic_cast<eng::ui::Widget*>(sender);
    if (type != TouchType::ENDED || !widget || widget->getName() != kPauseButton) return;
    // Once over, a resume would start the waves again under the result popup.
    if (ended_) return;
    // Stops the frame loop, and with it the physics and new waves, until the popup's answer
    // schedules update again.
    unscheduleUpdate();
    audio()->pauseBackgroundMusic();
    showSuspendUI([this](MiniGameBaseEventType event) { onEndGamePopupCallback(event); });
}

// Serves both the pause and the result popup, handing on how to resume this game and how to build
// a new scene.
void FruitGameScene::onEndGamePopupCallback(MiniGameBaseEventType event) {
    physicsgame::answerPopup(event, [this] { scheduleUpdate(); }, createScene);
}

void FruitGameScene::reportState(StateSink& sink) const {
    sink.field("fruit_lives", std::to_string(lives_));
    sink.field("fruit_score", std::to_string(score_));
    sink.field("fruit_in_air", std::to_string(fruitBodies_.size()));
    sink.field("fruit_wave_left", std::to_string(pendingFruits_));
}
