/*
 * Runs a stacking game: a cake slides over the tower, a touch drops it, and the part that overlaps
 * the top cake becomes the new top. update supplies whatever is absent (sliding cake, award,
 * clouds) and steps the physics of falling pieces. doSliceAction judges the drop and either adds a
 * layer or starts the failure. A miss sets failed_ and throws a copy of the cake; when that copy
 * has fallen below the layer's origin, removeB2Body calls endGame. Tower, clouds, award and pieces
 * share gameLayer_, which scrolls down as the tower grows.
 */
#include "Scene/miniGame/PhysicsGameSupport.h"
#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "Scene/miniGame/CakeTower/CakeTowerGameScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Scene/miniGame/CakeTower/CakeNode.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"

namespace {

constexpr const char* kMusic = "sounds/bg/HAPPY_CATCHY.mp3";
constexpr const char* kDropSound = "content/miniGame/splatter.mp3";
constexpr const char* kThrowSound = "content/miniGame/throw.mp3";
constexpr const char* kMatchSound = "sounds/minigames/match%d.mp3";
constexpr const char* kBackground = "content/miniGame/cakeTower/bg.png";
constexpr const char* kDeskImage = "content/miniGame/cakeTower/desk.png";
constexpr const char* kBaseCake = "res-normal/content/miniGame/cakeTower/1.jpg";
constexpr const char* kBaseCakeTexture = "content/miniGame/cakeTower/baseCake.jpg";
constexpr const char* kLayerImage = "content/miniGame/cakeTower/%d.jpg";
constexpr const char* kCloudImage = "content/miniGame/cakeTower/yun.png";
constexpr const char* kScoreFont = "content/miniGame/cakeTower/scoreFontImage.png";
constexpr const char* kPauseButton = "btn_suspend";
constexpr int kLayerImages = 7;  // "1.jpg" to "7.jpg"
constexpr int kTowerZ = 50;
constexpr int kCloudZ = 0;
constexpr float kScrollSeconds = 0.2f;
constexpr float kScorePopDrop = 200;
constexpr int kScoreFontWidth = 82, kScoreFontHeight = 96;
constexpr float kScorePopSeconds = 1;
constexpr float kAwardFlight = 100;
constexpr float kAwardFlightSeconds = 0.5f;
constexpr int kAwardLowestCakes = 10, kAwardHighestCakes = 15;
constexpr int kStillCloudOdds = 6;  // one cloud in six stays where it appears
constexpr int kBytesPerPixel = 4;   // the engine decodes every picture to RGBA8888

ZBAudioUtil* audio() { return ZBAudioUtil::getInstance(); }
void playEffect(const char* path) { audio()->playEffect(path, false); }
eng::Size screen() { return broloFramework::SCREEN_SIZE; }

// Parses a layout now, so the frame that shows it only builds the tree; a missing one logs there.
void readAhead(const char* layout) {
    if (eng::FileUtils::getInstance()->fullPathForFilename(layout).empty()) return;
    eng::ui::LayoutDocument document;
    eng::ui::readLayoutDocument(layout, document);
}

}  // namespace

// Works on horizontal overlap. With the moving cake at 100 to 400 and the top at 150 to 450, left
// is 150, overlap is 250 and the loss is 50. A drop is perfect when that loss is below
// kPerfectLoss.
CakeTowerGameScene::Drop CakeTowerGameScene::judgeDrop(const eng::Rect& moving, const eng::Rect& top) {
    Drop drop;
    if (!moving.intersectsRect(top)) return drop;
    drop.left = std::max(moving.getMinX(), top.getMinX());
    drop.overlap = std::min(moving.getMaxX(), top.getMaxX()) - drop.left;
    // Touching edges intersect, but leave nothing to stand on.
    if (drop.overlap <= 0) return drop;
    drop.hit = true;
    // A top no wider than kPerfectLoss can never give a perfect drop; without the first test even
    // a sliver of overlap would count as one there.
    drop.perfect = top.size.width > kPerfectLoss && top.size.width - drop.overlap < kPerfectLoss;
    return drop;
}

// Combos 0, 1, 2 and 3 give 1, 2, 4 and 6 points, with kMaxPoints as the ceiling.
int CakeTowerGameScene::pointsFor(int combo) { return combo == 0 ? 1 : std::min(combo * 2, kMaxPoints); }

// Combo 0 and combo 1 share the first sound, and long combos stay on the last one.
int CakeTowerGameScene::matchSoundFor(int combo) { return std::clamp(combo, 1, kMaxComboSound); }

eng::Texture2D* CakeTowerGameScene::createSmallerTexture(const eng::Image* image, const eng::Size& size) {
    // Rounded up so that the texture is never narrower than the cake: 250.4 becomes 251.
    const int width = static_cast<int>(std::ceil(size.width));
    const int height = static_cast<int>(std::ceil(size.height));
    if (width <= 0 || height <= 0) {
        eng::log("CakeTowerGameScene: cannot cut a cake of %g x %g", size.width, size.height);
        return nullptr;
    }
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0 || !image->getData()) {
        eng::log("CakeTowerGameScene: no picture to cut a cake from (%s)", image ? image->getFilePath().c_str() : "none");
        return nullptr;
    }
    // Beyond the picture the cake stays transparent.
    const int columns = std::min(width, image->getWidth());
    const int rows = std::min(height, image->getHeight());
    // The two row lengths differ, so rows are copied one by one. A cut 251 wide from a picture 400
    // wide uses rows of 1004 bytes against 1600 in the source, starting at the picture's first
    // column.
    const size_t rowBytes = static_cast<size_t>(width) * kBytesPerPixel;
    const size_t imageRowBytes = static_cast<size_t>(image->getWidth()) * kBytesPerPixel;
    std::vector<unsigned char> pixels(rowBytes * static_cast<size_t>(height), 0);
    for (int row = 0; row < rows; ++row)
        std::memcpy(pixels.data() + rowBytes * static_cast<size_t>(row),
                    image->getData() + imageRowBytes * static_cast<size_t>(row),
                    static_cast<size_t>(columns) * kBytesPerPixel);
    auto* texture = new eng::Texture2D();
    if (!texture->initWithData(pixels.data(), pixels.size(), eng::PixelFormat::RGBA8888, width, height,
                               eng::Size(static_cast<float>(width), static_cast<float>(height)))) {
        texture->release();
        return nullptr;
    }
    // Callers get a texture they do not own and must hold a reference to keep it beyond the
    // current frame.
    texture->autorelease();
    return texture;
}

eng::Scene* CakeTowerGameScene::createScene() { return physicsgame::sceneWith<CakeTowerGameScene>("CakeTowerGameScene"); }

CakeTowerGameScene::CakeTowerGameScene() = default;

CakeTowerGameScene::~CakeTowerGameScene() = default;

bool CakeTowerGameScene::init() {
    if (!initWithCSBFile(kLayout) || !getRootNode()) {
        eng::log("CakeTowerGameScene: %s could not be loaded", kLayout);
        return false;
    }
    audio()->playBackGroundMusic(kMusic);
    // endGame and the pause button leave the music paused, so starting a new game also has to
    // resume it.
    audio()->resumeBackgroundMusic();
    setBackground(kBackground);
    gameLayer_ = eng::Layer::create();
    addToContentLayer(gameLayer_);
    scoreLabel_ = findViewByName<eng::ui::TextAtlas*>(root_, "score");
    if (scoreLabel_) scoreLabel_->setString("0");
    else eng::log("CakeTowerGameScene: %s has no score label", kLayout);

    float deskTop = 0;
    if (eng::Sprite* desk = eng::Sprite::create(kDeskImage)) {
        desk->setAnchorPoint(eng::Vec2(0.5f, 0));
        desk->setPosition(screen().width / 2, 0);
        gameLayer_->addChild(desk, kTowerZ);
        deskTop = desk->getPositionY() + desk->getContentSize().height;
    }
    // A base cake is required: createCakeItem, dropNow and scrollTower all measure from topCake_.
    topCake_ = CakeNode::create(kBaseCake, false, &outlines_);
    if (!topCake_) {
        eng::log("CakeTowerGameScene: no base cake (%s)", kBaseCake);
        return false;
    }
    topCake_->setAnchorPoint(eng::Vec2(0.5f, 0));
    topCake_->setPosition(screen().width / 2, deskTop);
    gameLayer_->addChild(topCake_, kTowerZ);
    // The starting size for the sliding cake and for the picture each layer is cut from.
    cakeSize_ = topCake_->getContentSize();
    // What the first update and the end would otherwise read from disk in their frames.
    baseCakeTexture_ = eng::Director::getInstance()->getTextureCache()->addImage(kBaseCakeTexture);
    readAhead(CakeNode::kWingLayout);
    readAhead(kResultLayout);

    initPhysics();
    touchListener_ = physicsgame::listenForTouches(this);
    scheduleUpdate();
    return true;
}

void CakeTowerGameScene::initPhysics() { world_ = std::make_unique<SpriteWorld>(); }

void CakeTowerGameScene::onExit() {
    leaveMiniGameStage();
    StudioLayer::onExit();
}

void CakeTowerGameScene::update(float dt) {
    // The frame that makes a cake does enough already.
    if (!movingCake_) createCakeItem();
    else decodeAhead();
    // Comes after the cake is made, because the award's height is measured from the sliding cake
    // when there is one.
    if (!awardNode_) createAwardNode();
    // At most one cloud is added per frame, so the sky fills over several frames.
    if (clouds_.size() < kCloudCount) createCloud();
    world_->step(dt);
    std::vector<b2Body*> gone;
    const std::vector<b2Body*> bodies = fallingBodies_;
    for (b2Body* body : bodies) {
        eng::Sprite* sprite = SpriteWorld::follow(body);
        // The height is in gameLayer_ coordinates, where 0 is the foot of the desk, so the limit
        // moves down with the tower. Bodies are only collected here, since removeB2Body changes
        // fallingBodies_ and may end the game.
        if (sprite && sprite->getPositionY() < 0) gone.push_back(body);
    }
    for (b2Body* body : gone) {
        removeB2Body(body);
        // The end stops the update, and the world with it.
        if (ended_) return;
    }
    removeClouds();
}

void CakeTowerGameScene::removeClouds() {
    const float width = screen().width;
    std::vector<eng::Sprite*> kept;
    for (eng::Sprite* cloud : clouds_) {
        const eng::Size size = cloud->getContentSize();
        // Tested in world coordinates because the layer scrolls under the clouds.
        const eng::Vec2 centre = cloud->getParent()->convertToWorldSpace(cloud->getPosition());
        // Nothing is removed for being too high, as clouds start above the screen. On a screen
        // 1000 wide, a cloud 200 wide goes once its centre passes -100 or 1100.
        if (centre.y < -size.height / 2 || centre.x < -size.width / 2 || centre.x > width + size.width / 2) {
            cloud->removeFromParent();
            continue;
        }
        kept.push_back(cloud);
    }
    clouds_.swap(kept);
}

void CakeTowerGameScene::createCakeItem() {
    const int side = GameUtils::randomI(0, 1);
    if (!baseCakeTexture_) {
        baseCakeTexture_ = eng::Director::getInstance()->getTextureCache()->addImage(kBaseCakeTexture);
        if (!baseCakeTexture_) {
            eng::log("CakeTowerGameScene: %s could not be loaded; no cake to drop", kBaseCakeTexture);
            return;
        }
    }
    // The cut is made from the full decoded picture, not from the previous cut, and replaces
    // baseCakeTexture_. When it fails, the wider texture stays in use.
    if (cakeSize_.width < baseCakeTexture_->getContentSize().width) {
        if (const eng::Image* image = decodedPicture(kBaseCakeTexture)) {
            if (eng::Texture2D* smaller = createSmallerTexture(image, cakeSize_)) baseCakeTexture_ = smaller;
        }
    }
    CakeNode* cake = CakeNode::createWithTexture(baseCakeTexture_.get(), eng::Rect::ZERO, true, &outlines_);
    if (!cake) return;
    movingCake_ = cake;
    cake->setName(kSlidingCakeName);
    const float width = screen().width;
    cake->setAnchorPoint(eng::Vec2(0.5f, 0));
    // The bottom centre starts on the left or right screen edge, exactly at the height of the top
    // cake's upper edge; dropNow counts on that height.
    cake->setPosition(width * static_cast<float>(side), topCake_->getPositionY() + topCake_->getContentSize().height);
    gameLayer_->addChild(cake, kTowerZ);
    movingRight_ = side == 0;

    const float seconds = GameUtils::randomF(2, 3, 2);
    const eng::Vec2 away(side == 0 ? width : -width, 0);
    // Runs at each end of the path, so movingRight_ always tells the present direction, which
    // doFailureAnimation uses to throw a missed cake onwards.
    auto turn = [this] { movingRight_ = !movingRight_; };
    cake->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(seconds, away), eng::CallFunc::create(turn), eng::MoveBy::create(seconds, -away),
        eng::CallFunc::create(turn))));
}

void CakeTowerGameScene::createAwardNode() {
    // One failed load turns awards off for good; otherwise update would retry and log in every
    // frame.
    if (awardsOff_) return;
    const int draw = GameUtils::randomI(0, 9);
    // Draws 0 to 5 are six of ten, so once the score reaches kDiamondFromScore an award is a
    // diamond 60% of the time, and before that always a coin.
    const bool diamond = score_ >= kDiamondFromScore && draw <= 5;
    eng::Node* award = eng::ui::loadLayout(kAwardLayout);
    if (!award) {
        eng::log("CakeTowerGameScene: %s could not be loaded; no awards", kAwardLayout);
        awardsOff_ = true;
        return;
    }
    awardNode_ = award;
    awardTimeline_ = eng::ui::loadTimeline(kAwardLayout);
    if (awardTimeline_) {
        award->runAction(awardTimeline_);
        awardTimeline_->play("standby", true);
    }
    award->setTag(diamond ? kDiamondTag : kCoinTag);
    // The layout holds both pictures, so the one not drawn is hidden.
    if (eng::Node* other = findViewByName<eng::Node*>(award, diamond ? "coin" : "diamond")) other->setVisible(false);
    const int cakes = GameUtils::randomI(kAwardLowestCakes, kAwardHighestCakes);
    const CakeNode* level = movingCake_ ? movingCake_ : topCake_;
    award->setPosition(screen().width / 2,
                       level->getPositionY() + kAwardReach + static_cast<float>(cakes) * level->getContentSize().height);
    gameLayer_->addChild(award, PopupLayer::kTopZ);
}

void CakeTowerGameScene::createCloud() {
    if (cloudsOff_) return;
    eng::Sprite* cloud = eng::Sprite::create(kCloudImage);
    if (!cloud) {
        eng::log("CakeTowerGameScene: %s could not be loaded; no clouds", kCloudImage);
        // Stops update from retrying and logging a missing picture in every frame.
        cloudsOff_ = true;
        return;
    }
    const eng::Size size = cloud->getContentSize();
    const eng::Size view = screen();
    const float x = GameUtils::randomF(-size.width, view.width + size.width, 2);
    // Between one and two screen heights up, so a new cloud starts out of sight and comes into
    // view as the layer scrolls down.
    const float y = GameUtils::randomF(view.height, 2 * view.height, 2);
    cloud->setPosition(gameLayer_->convertToNodeSpace(eng::Vec2(x, y)));
    gameLayer_->addChild(cloud, kCloudZ);
    clouds_.push_back(cloud);
    if (GameUtils::randomI(0, kStillCloudOdds - 1) == 0) return;

    const int side = GameUtils::randomI(0, 1);
    cloud->setPosition(side == 0 ? view.width : 0, y);
    const float cloudY = cloud->getPositionY();
    eng::MoveTo* toRight = eng::MoveTo::create(GameUtils::randomF(5, 10, 2), eng::Vec2(view.width + size.width, cloudY));
    eng::MoveTo* toLeft = eng::MoveTo::create(GameUtils::randomF(5, 10, 2), eng::Vec2(-size.width, cloudY));
    cloud->runAction(eng::RepeatForever::create(side == 0 ? eng::Sequence::create(toLeft, toRight)
                                                          : eng::Sequence::create(toRight, toLeft)));
}

bool CakeTowerGameScene::touchBegan(eng::Touch*, eng::Event*) { return true; }

void CakeTowerGameScene::touchMoved(eng::Touch*, eng::Event*) {}

void CakeTowerGameScene::touchEnded(eng::Touch*, eng::Event*) { doSliceAction(); }

void CakeTowerGameScene::touchcancel(eng::Touch*, eng::Event*) { doSliceAction(); }

void CakeTowerGameScene::doSliceAction() {
    // Between a drop and the next update there is no sliding cake, so a quick second touch does
    // nothing.
    if (!movingCake_ || failed_ || ended_) return;
    playEffect(kDropSound);
    // Halts the slide but not the wings; after a miss this node stays in the scene and would
    // otherwise go on moving.
    movingCake_->stopAllActions();
    const eng::Rect moving = movingCake_->getBoundingBox();
    // Not lifted to the sliding cake's level as in dropNow; only its horizontal values are used
    // below.
    const eng::Rect top = topCake_->getBoundingBox();
    const Drop drop = dropNow();
    if (!drop.hit) {
        doFailureAnimation();
        return;
    }
    // How far into the moving cake the kept part begins: 50 for a cake at 100 landing on a top
    // that starts at 150, and 0 when the overhang is on the right.
    const float offset = drop.left - moving.getMinX();

    char path[64];
    std::snprintf(path, sizeof path, kLayerImage, GameUtils::randomI(1, kLayerImages));
    const eng::Image* image = decodedPicture(path);
    eng::Texture2D* texture = image ? createSmallerTexture(image, cakeSize_) : nullptr;
    if (!texture) {
        eng::log("CakeTowerGameScene: no cake layer from %s; the drop misses", path);
        doFailureAnimation();
        return;
    }
    const float textureWidth = texture->getContentSize().width;
    const float textureHeight = texture->getContentSize().height;
    const float levelY = topCake_->getPositionY() + topCake_->getContentSize().height;
    const eng::Rect layerRect = drop.perfect ? eng::Rect(0, 0, top.size.width, textureHeight)
                                             : eng::Rect(offset, 0, drop.overlap, textureHeight);
    // Made before score, combo and tower change, so a failure up to here can still be treated as a
    // plain miss.
    CakeNode* layer = CakeNode::createWithTexture(texture, layerRect, false, &outlines_);
    if (!layer) {
        doFailureAnimation();
        return;
    }
    // A perfect drop snaps to the top cake's left edge, which hides the small error; other layers
    // stay where they overlap.
    const float layerX = drop.perfect ? top.getMinX() : drop.left;
    if (drop.perfect) {
        ++combo_;
    } else {
        // The moving cake is never wider than the top one, so it overhangs on one side only.
        const bool overhangRight = offset == 0;
        // A cake at 200 to 500 on a top at 150 to 450 overlaps by 250, so the piece starts at 450
        // and shows the texture from 250 on. A cake at 100 to 400 on the same top loses its left
        // 50, so the piece starts at 100 and shows the texture from 0.
        const float pieceX = overhangRight ? drop.left + drop.overlap : moving.getMinX();
        const float pieceWidth = textureWidth - drop.overlap;
        if (pieceWidth > 0) {
            eng::Sprite* piece = eng::Sprite::createWithTexture(
                texture, eng::Rect(pieceX - moving.getMinX(), 0, pieceWidth, textureHeight), false);
            piece->setAnchorPoint(eng::Vec2(0, 0));
            piece->setPosition(pieceX, levelY);
            gameLayer_->addChild(piece, kTowerZ);
            // The piece flies off on the side where it overhung.
            addBoxBodyForSprite(piece, !overhangRight);
        }
        combo_ = 0;
    }
    // Comes after the combo update, so the first perfect drop already earns 2 points and any other
    // drop 1.
    const int points = pointsFor(combo_);
    char sound[64];
    std::snprintf(sound, sizeof sound, kMatchSound, matchSoundFor(combo_));
    playEffect(sound);
    score_ += points;
    ++layers_;
    if (scoreLabel_) scoreLabel_->setString(std::to_string(score_));

    // Layers are anchored at the left, unlike the base cake, because layerX is a left edge. Both
    // anchors are at the bottom, so adding the height to a cake's y gives its upper edge either
    // way.
    layer->setAnchorPoint(eng::Vec2(0, 0));
    layer->setPosition(layerX, levelY);
    gameLayer_->addChild(layer, kTowerZ);
    cakeSize_ = eng::Size(drop.overlap, moving.size.height);
    eng::RefPtr<CakeNode> hold(movingCake_);
    movingCake_->removeFromParent();
    // A null sliding cake is what makes the next update create another one.
    movingCake_ = nullptr;
    topCake_ = layer;
    // Must follow the change of topCake_, whose upper edge it measures.
    scrollTower();
    showScoreIncreaseAnimation(points);
    if (drop.perfect)
        showComboAnimation(eng::Vec2(top.getMidX(), layer->getPositionY() + layer->getContentSize().height / 2));
    // Collected once the new layer's upper edge comes within kAwardReach of the award's lower
    // edge.
    if (awardNode_ && layer->getPositionY() + layer->getContentSize().height + kAwardReach >=
                          awardNode_->getPositionY() - awardNode_->getContentSize().height / 2)
        doCollectionGoldAnimation();
}

// Returns a picture owned by pictures_, so the pointer stays good while its entry is there;
// callers must not release it. Later requests for the same path skip the decoding.
const eng::Image* CakeTowerGameScene::decodedPicture(const std::string& path) {
    auto found = pictures_.find(path);
    if (found != pictures_.end()) return found->second.get();
    eng::RefPtr<eng::Image> image(new eng::Image());
    image->release();  // the RefPtr holds the only reference
    // A picture that does not decode is tried again at the next drop.
    if (!image->initWithImageFile(path)) return nullptr;
    return pictures_.emplace(path, image).first->second.get();
}

void CakeTowerGameScene::decodeAhead() {
    // One step per call spreads the work over the frames in which a cake slides: 0 is the base
    // cake, 1 to 7 are the layer pictures, 8 is the result popup, and at 9 nothing is left.
    if (decodedAhead_ > kLayerImages + 1) return;
    const int next = decodedAhead_++;
    if (next > kLayerImages) {
        // A tree built and dropped: the result popup's pictures then wait in the texture cache.
        if (!eng::FileUtils::getInstance()->fullPathForFilename(kResultLayout).empty())
            eng::ui::loadLayout(kResultLayout);
        return;
    }
    char layer[64];
    std::snprintf(layer, sizeof layer, kLayerImage, next);
    const std::string path = next == 0 ? kBaseCakeTexture : layer;
    // A missing picture is left to the drop that asks for it, which logs it.
    if (!eng::FileUtils::getInstance()->fullPathForFilename(path).empty()) decodedPicture(path);
}

// Shared by doSliceAction and reportState, so the reported outcome is the one a touch at that
// moment would get.
CakeTowerGameScene::Drop CakeTowerGameScene::dropNow() const {
    if (!movingCake_ || !topCake_ || failed_ || ended_) return {};
    // The top cake lifted to the sliding cake's level.
    eng::Rect top = topCake_->getBoundingBox();
    // A top cake at y 200 and 100 high is compared as if at 300, where the sliding cake runs;
    // unlifted, the two would merely touch.
    top.origin.y += top.size.height;
    return judgeDrop(movingCake_->getBoundingBox(), top);
}

void CakeTowerGameScene::scrollTower() {
    const float half = screen().height / 2;
    const float edge =
        gameLayer_->convertToWorldSpace(eng::Vec2(0, topCake_->getPositionY() + topCake_->getContentSize().height)).y;
    // Keeps the tower's upper edge no higher than mid-screen: with half at 960 and the edge at
    // 1000, the layer moves down by 40. A low tower does not scroll.
    if (edge > half) gameLayer_->runAction(eng::MoveBy::create(kScrollSeconds, eng::Vec2(0, -(edge - half))));
}

void CakeTowerGameScene::addBoxBodyForSprite(eng::Sprite* sprite, bool toLeft) {
    b2Body* body = world_->addBody(sprite, SpriteWorld::toMetres(sprite->getPositionX(), sprite->getPositionY()));
    body->SetLinearVelocity(b2Vec2(toLeft ? -kThrowSpeed : kThrowSpeed, 0));
    playEffect(kThrowSound);
    // update follows only the bodies in this list; one left out would never be removed or, for a
    // missed cake, end the game.
    fallingBodies_.push_back(body);
}

void CakeTowerGameScene::doFailureAnimation() {
    // Blocks further drops while the cake falls. movingCake_ stays set, so update makes no new
    // cake either.
    failed_ = true;
    movingCake_->hideCakeContent();
    if (touchListener_) touchListener_->setEnabled(false);
    eng::Sprite* cake = eng::Sprite::createWithTexture(movingCake_->getTexture());
    if (!cake) return;
    const eng::Rect box = movingCake_->getBoundingBox();
    cake->setPosition(box.getMidX(), box.getMinY());
    // The name is how removeB2Body tells the missed cake, which ends the game, from a cut-off
    // piece, which just disappears.
    cake->setName(kFallCakeName);
    gameLayer_->addChild(cake, kTowerZ);
    addBoxBodyForSprite(cake, !movingRight_);
}

void CakeTowerGameScene::removeB2Body(b2Body* body) {
    // Fetched before the body is destroyed, since the body is the only way to its sprite, and held
    // so that it lasts to the end of the method.
    eng::RefPtr<eng::Sprite> sprite(SpriteWorld::spriteOf(body));
    world_->destroyBody(body);
    fallingBodies_.erase(std::remove(fallingBodies_.begin(), fallingBodies_.end(), body), fallingBodies_.end());
    if (sprite && sprite->getName() == kFallCakeName) endGame();
    if (sprite) sprite->removeFromParent();
}

void CakeTowerGameScene::endGame() {
    if (ended_) return;
    ended_ = true;
    const int score = scoreLabel_ ? std::atoi(scoreLabel_->getString().c_str()) : score_;
    audio()->pauseBackgroundMusic();
    showGameEndUI(kGameTypeCakeTower, score, coinsWon_, diamondsWon_,
                  [this](MiniGameBaseEventType event) { onEndGamePopupCallback(event); });
    unscheduleUpdate();
}

void CakeTowerGameScene::doCollectionGoldAnimation() {
    if (collecting_ || !awardNode_) return;
    // Set for the whole flight, so a layer placed during that half second cannot count the same
    // award twice.
    collecting_ = true;
    if (awardNode_->getTag() == kDiamondTag) ++diamondsWon_;
    else ++coinsWon_;
    awardNode_->runAction(eng::Sequence::create(
        eng::MoveBy::create(kAwardFlightSeconds, eng::Vec2(0, kAwardFlight)), eng::CallFunc::create([this] {
            // This runs from the award's own action, so the node is held while it leaves its
            // parent and the fields are cleared. With awardNode_ null, the next update hangs a new
            // award.
            eng::RefPtr<eng::Node> hold(awardNode_);
            awardNode_->removeFromParent();
            awardNode_ = nullptr;
            awardTimeline_ = nullptr;
            collecting_ = false;
        })));
}

void CakeTowerGameScene::showScoreIncreaseAnimation(int points) {
    eng::ui::TextAtlas* label =
        eng::ui::TextAtlas::create("/" + std::to_string(points), kScoreFont, kScoreFontWidth, kScoreFontHeight, "/");
    if (!label) return;
    label->setPosition(screen().width / 2, screen().height - kScorePopDrop);
    addChild(label, PopupLayer::kTopZ);
    label->runAction(eng::Sequence::create(eng::FadeOut::create(kScorePopSeconds), eng::RemoveSelf::create()));
}

void CakeTowerGameScene::showComboAnimation(const eng::Vec2& position) {
    physicsgame::showHintOnce(gameLayer_, position, PopupLayer::kTopZ, "vanish");
}

void CakeTowerGameScene::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* widget = dynamic_cast<eng::ui::Widget*>(sender);
    if (type != TouchType::ENDED || !widget || widget->getName() != kPauseButton) return;
    // Stops both the slide and the wings, as CakeNode passes the pause on to its wing timeline.
    if (movingCake_) movingCake_->pause();
    audio()->pauseBackgroundMusic();
    showSuspendUI([this](MiniGameBaseEventType event) { onEndGamePopupCallback(event); });
}

void CakeTowerGameScene::onEndGamePopupCallback(MiniGameBaseEventType event) {
    physicsgame::answerPopup(event, [this] {
        // The cake may be absent, as the pause button also works between a drop and the next
        // update.
        if (movingCake_) movingCake_->resume();
    }, createScene);
}

void CakeTowerGameScene::reportState(StateSink& sink) const {
    sink.field("cake_layers", std::to_string(layers_));
    sink.field("cake_score", std::to_string(score_));
    sink.field("cake_combo", std::to_string(combo_));
    sink.field("cake_coins", std::to_string(coinsWon_));
    sink.field("cake_diamonds", std::to_string(diamondsWon_));
    // The outcome is reported only while there is a cake to judge. After a miss the cake still
    // exists but dropNow returns an empty Drop, so "miss" is reported until the game ends.
    if (!movingCake_ || ended_) return;
    const Drop drop = dropNow();
    sink.field("cake_drop", drop.perfect ? "perfect" : drop.hit ? "hit" : "miss");
}
