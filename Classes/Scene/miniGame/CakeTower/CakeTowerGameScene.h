#pragma once
// The cake-tower game: a winged cake slides over the tower and a tap drops it. What overhangs the layer
// below is cut off and falls away; a near-exact drop is perfect and grows the combo. Awards float above
// the tower, and a cake that misses it ends the game through the frame's result popup.
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BroloFramework/LayerBase/View/StudioLayer.h"
#include "BroloFramework/StateReport.h"
#include "Scene/miniGame/CakeTower/CakeNode.h"
#include "Scene/miniGame/MiniGameBase.h"
#include "Scene/miniGame/SpriteWorld.h"
#include "eng/Image.h"
#include "eng/Texture2D.h"

namespace eng {
class EventListenerTouchOneByOne;
class Image;
class Layer;
class Scene;
class Sprite;
class Touch;
class Event;
namespace ui {
class TextAtlas;
}
}  // namespace eng

class CakeTowerGameScene : public StudioLayer, public MiniGameBase, public StateReport {
public:
    static constexpr const char* kLayout = "btn_suspend_ui.csb";
    static constexpr const char* kAwardLayout = "award_cake.csb";
    static constexpr const char* kFallCakeName = "FallCakeName";
    // The cake sliding over the tower, by name, so a tester can find it.
    static constexpr const char* kSlidingCakeName = "sliding_cake";
    static constexpr int kCoinTag = 10111;
    static constexpr int kDiamondTag = 10112;
    // A drop losing less than this is perfect, on a top layer wider than it.
    static constexpr float kPerfectLoss = 10;
    static constexpr float kThrowSpeed = 10;  // m/s, sideways, for a cut-off piece
    static constexpr int kMaxPoints = 32;
    static constexpr int kMaxComboSound = 7;
    // Diamonds only once the score reaches this.
    static constexpr int kDiamondFromScore = 100;
    // The award is reached when the tower's top is this close below it.
    static constexpr float kAwardReach = 170;
    static constexpr int kCloudCount = 3;

    // What a drop of the moving cake M onto the top cake T (lifted to M's level) gives.
    struct Drop {
        bool hit = false;
        bool perfect = false;
        float left = 0;     // where the overlap starts
        float overlap = 0;  // its width
    };
    static Drop judgeDrop(const eng::Rect& moving, const eng::Rect& top);
    // Points of a drop after it set the combo: 1 for none, else 2 a combo up to 32.
    static int pointsFor(int combo);
    // The number n of "sounds/minigames/match%d.mp3" for the combo.
    static int matchSoundFor(int combo);
    // A texture of the image's top-left pixels at the size rounded up, transparent beyond the image;
    // null (and a log line) for a side not above 0 or an image without pixels.
    static eng::Texture2D* createSmallerTexture(const eng::Image* image, const eng::Size& size);

    // Null when the game cannot be built.
    static eng::Scene* createScene();
    static CakeTowerGameScene* create() { return eng::createWithInit<CakeTowerGameScene>(); }

    CakeTowerGameScene();
    ~CakeTowerGameScene() override;

    bool init() override;
    void update(float dt) override;
    void onExit() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;

    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
    virtual void touchMoved(eng::Touch* touch, eng::Event* event);
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);
    virtual void touchcancel(eng::Touch* touch, eng::Event* event);

    void onEndGamePopupCallback(MiniGameBaseEventType event);
    void doSliceAction();

    // The layers dropped, the score, the perfect drops in a row, the coins and diamonds won and what a
    // drop now would give.
    void reportState(StateSink& sink) const override;

    // What dropping the sliding cake now would give; no hit while none slides.
    Drop dropNow() const;
    CakeNode* getMovingCake() const { return movingCake_; }
    CakeNode* getTopCake() const { return topCake_; }
    const eng::Size& getCakeSize() const { return cakeSize_; }
    const std::vector<b2Body*>& getFallingBodies() const { return fallingBodies_; }
    const std::vector<eng::Sprite*>& getClouds() const { return clouds_; }
    SpriteWorld& getWorld() { return *world_; }

private:
    void initPhysics();
    void createCakeItem();
    void createAwardNode();
    void createCloud();
    void removeClouds();
    void addBoxBodyForSprite(eng::Sprite* sprite, bool toLeft);
    void removeB2Body(b2Body* body);
    void doFailureAnimation();
    void doCollectionGoldAnimation();
    void showScoreIncreaseAnimation(int points);
    void showComboAnimation(const eng::Vec2& position);
    void scrollTower();
    void endGame();
    // The picture decoded once a game: every drop cuts a layer from one of a few pictures.
    const eng::Image* decodedPicture(const std::string& path);
    // Decodes the next picture a drop may cut from, one a frame, then loads the result popup's pictures
    // once, so that neither a drop's frame nor the end's reads them.
    void decodeAhead();

    std::unique_ptr<SpriteWorld> world_;
    std::vector<b2Body*> fallingBodies_;
    eng::EventListenerTouchOneByOne* touchListener_ = nullptr;
    int score_ = 0;
    int layers_ = 0;  // dropped onto the tower, the base cake not counted
    eng::ui::TextAtlas* scoreLabel_ = nullptr;
    eng::Layer* gameLayer_ = nullptr;
    CakeNode* topCake_ = nullptr;
    CakeNode* movingCake_ = nullptr;
    eng::Size cakeSize_;
    eng::RefPtr<eng::Texture2D> baseCakeTexture_;
    std::map<std::string, eng::RefPtr<eng::Image>> pictures_;
    CakeOutlines outlines_;
    int decodedAhead_ = 0;  // the base cake's picture, the layers' in order, then the popup's
    std::vector<eng::Sprite*> clouds_;
    bool movingRight_ = false;
    eng::Node* awardNode_ = nullptr;
    eng::ui::Timeline* awardTimeline_ = nullptr;
    bool collecting_ = false;
    int coinsWon_ = 0;
    int diamondsWon_ = 0;
    int combo_ = 0;
    // Set by a miss: no further drop. Set at the end: the result popup is shown once.
    bool failed_ = false;
    bool ended_ = false;
    // Switched off after their picture or layout failed once, so a missing file logs once.
    bool cloudsOff_ = false;
    bool awardsOff_ = false;
};
