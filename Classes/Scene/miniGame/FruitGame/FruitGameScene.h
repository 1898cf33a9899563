#pragma once
// The fruit-slicing game: after a count-down, waves of one to five fruits (one in ten a bomb) are thrown
// up from the bottom; a swipe slices them into flying halves. A quick burst of more than two adds a
// bonus; a whole fruit that gets away costs one of three lives, a sliced bomb one and the whole screen.
#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "BroloFramework/LayerBase/View/StudioLayer.h"
#include "BroloFramework/StateReport.h"
#include "Scene/miniGame/MiniGameBase.h"
#include "Scene/miniGame/SpriteWorld.h"

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Layer;
class MotionStreak;
class Scene;
class Sprite;
class Touch;
namespace ui {
class CheckBox;
class TextAtlas;
}  // namespace ui
}  // namespace eng

class FruitGameScene : public StudioLayer, public MiniGameBase, public StateReport {
public:
    static constexpr const char* kLayout = "btn_suspend_fruits_ui.csd.csb";
    static constexpr const char* kBombLayout = "bomb_motion.csb";
    static constexpr const char* kBomb = "bomb";
    static constexpr const char* kThrowKey = "createSchedule_%d";
    static constexpr const char* kBurstKey = "ResetComboSchedule";
    static constexpr int kItemTag = 10025;
    static constexpr int kHalfTag = 10026;
    static constexpr int kLives = 3;
    static constexpr int kMostInWave = 5;
    static constexpr float kBurstSeconds = 0.1f;
    // A burst of more than this many slices adds itself again; the effect shows at most kShownBurst.
    static constexpr int kBonusAbove = 2;
    static constexpr int kShownBurst = 5;
    // A finger move shorter than this slices nothing.
    static constexpr float kShortestSlice = 5;
    static constexpr int kPointsPerCoin = 25;
    static constexpr int kPointsPerDiamondDraw = 50;
    static constexpr float kItemTorque = 2000;
    static constexpr float kHalfSpeed = 20;  // m/s, along the swipe's normal
    static constexpr float kLeanSpeed = 12;  // m/s, sideways towards the middle at the screen's edge
    static constexpr int kLowestRise = 31;   // m/s, upwards; the highest is kLowestRise + 9

    static const std::array<const char*, 9> kFruitKinds;

    // What a finished game pays: one coin per 25 points, one diamond draw per 50.
    static int coinsFor(int score) { return score / kPointsPerCoin; }
    static int diamondDrawsFor(int score) { return score / kPointsPerDiamondDraw; }
    // The starting velocity in m/s of an item thrown from x pixels on a screen that wide.
    static b2Vec2 throwVelocity(float x, float screenWidth, int rise);

    // Null when the game cannot be built.
    static eng::Scene* createScene();
    static FruitGameScene* create() { return eng::createWithInit<FruitGameScene>(); }

    FruitGameScene();
    ~FruitGameScene() override;

    bool init() override;
    void update(float dt) override;
    void onExit() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;

    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
    virtual void touchMoved(eng::Touch* touch, eng::Event* event);
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);
    virtual void touchcancel(eng::Touch* touch, eng::Event* event);

    void onEndGamePopupCallback(MiniGameBaseEventType event);
    // Adds one item of that kind to the wave and throws it now.
    void throwItem(const std::string& kind);
    void doSliceAction(b2Body* body, float angle);

    // The lives, the score, the whole fruits and bombs in the air and those of the wave still to come down.
    void reportState(StateSink& sink) const override;

    const std::vector<b2Body*>& getFruitBodies() const { return fruitBodies_; }
    const std::vector<b2Body*>& getFragmentBodies() const { return fragmentBodies_; }
    SpriteWorld& getWorld() { return *world_; }

private:
    void initPhysics();
    void startPlay();
    void createFruitItem();
    // Throws an item already counted in the wave; an empty kind draws one.
    void launchItem(const std::string& kind);
    void addBoxBodyForSprite(eng::Sprite* sprite);
    void addBoxBodyForFragmeng(eng::Sprite* sprite, float angle, bool second);
    void removeB2Body(b2Body* body);
    void evaluateBurst();
    void showComboAnimation(const eng::Vec2& position, int count);
    void clearGameStatus();
    void clearWorld();
    void cancelThrows();
    void showBombAnimation(const eng::Vec2& position);
    void updateUI();
    void judgeGameEnd();
    void endGame();

    std::unique_ptr<SpriteWorld> world_;
    int pendingFruits_ = 0;
    std::vector<b2Body*> fruitBodies_;
    std::vector<b2Body*> fragmentBodies_;
    eng::MotionStreak* streak_ = nullptr;
    eng::EventListenerTouchOneByOne* touchListener_ = nullptr;
    int burstCount_ = 0;
    eng::Vec2 lastSlicePosition_;
    int score_ = 0;
    eng::ui::TextAtlas* scoreLabel_ = nullptr;
    int lives_ = kLives;
    eng::Layer* gameLayer_ = nullptr;
    std::array<eng::ui::CheckBox*, kLives> lifeBoxes_{};
    // Throws of the current wave, for cancelling the ones still to come.
    int waveSize_ = 0;
    // Set by a sliced bomb, so the swipe that sliced it stops walking the cleared list.
    bool bombCleared_ = false;
    bool ended_ = false;
};
