/*
 * Runs the bath scene from the drag callbacks of two tools. Moves of the sponge soap the cat:
 * bubbles appear only where the picture read from the cat has a solid pixel, and every so many
 * moves raise its cleanness. Picking up the shower starts a timer that washes bubbles and adds
 * cleanness until it is put down, when the joint gains of both tools may pay a coin. The bubble
 * list, the gain counters and the sleeping state tie these callbacks together. The layer listens
 * for attribute changes only between onEnter and onExit.
 */
#include "House/BathRoomLayer.h"

#include <algorithm>

#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Component/helper/DragSprite.h"
#include "GameData/DurableStep.h"
#include "GameData/VirtualCurrencyManager.h"
#include "House/ShitNode.h"
#include "Journal/GuidanceController.h"
#include "Progression/TaskManager.h"
#include "Role/Role.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/RenderTexture.h"
#include "eng/Renderer.h"
#include "eng/Sprite.h"
#include "eng/spine/SkeletonAnimation.h"

namespace {

constexpr const char* kShowerSound = "sounds/ui/showerhead_use.mp3";
constexpr const char* kSpongeSound = "sounds/ui/bathflower_use.mp3";
constexpr const char* kCleanTask = "clean";
constexpr float kShowerFromTop = 200;
constexpr float kBubbleGrowSeconds = 0.3f;
constexpr float kBubbleWashSeconds = 0.2f;
constexpr float kBubbleFadeSeconds = 0.1f;
constexpr float kBubbleSmallest = 0.1f;

RoleAttributeManager* attributes() { return RoleAttributeManager::getInstance(); }
const eng::Size& screen() { return broloFramework::SCREEN_SIZE; }

}  // namespace

// The picture is reference counted, so the unique_ptr gives back its reference here instead of
// deleting the object.
void BathRoomLayer::ImageRelease::operator()(eng::Image* image) const {
    if (image) image->release();
}

// The tools' callbacks hold a bare this pointer, so the children are removed while the members are
// still alive.
BathRoomLayer::~BathRoomLayer() {
    removeAllChildren();
    unscheduleAllCallbacks();
}

// Both tools share these three callbacks, which tell them apart by comparing the pointer with
// shower and sponge. Returns null when the picture is missing; init goes on without that tool, so
// each use of it has to allow for null.
DragSprite* BathRoomLayer::makeTool(const char* image, const eng::Vec2& home) {
    DragSprite* tool = DragSprite::create(image);
    if (!tool) {
        eng::log("BathRoomLayer: no picture %s", image);
        return nullptr;
    }
    tool->setPosition(home);
    tool->setOriginalPosition(home);
    tool->setMoveCallback([this](DragSprite* t, eng::Vec2 point) { onDragSpriteMoved(t, point); });
    tool->setTouchBeginCallback([this](DragSprite* t) { onDragSpriteTouchBegin(t); });
    tool->setTouchEndCallback([this](DragSprite* t) { onDragSpriteTouchEnd(t); });
    addToContentLayer(tool, kToolZ);
    return tool;
}

bool BathRoomLayer::init() {
    if (!initWithCSBFile("")) return false;
    shower = makeTool(kShowerImage, eng::Vec2(screen().width / 2, screen().height - kShowerFromTop));
    if (shower) {
        // With the anchor at the bottom centre, the position set in makeTool becomes the point
        // where the lower edge sits, and the picture rises from there.
        shower->setAnchorPoint(eng::Vec2(0.5f, 0));
        // The name goes on this 100 by 100 child and not on the shower sprite, so a search by name
        // finds the head area only.
        eng::Node* head = eng::Node::create();
        head->setName("shower");
        head->setContentSize(eng::Size(100, 100));
        head->setPosition(shower->getContentSize().width / 2 - 30, 50);
        shower->addChild(head);
    }
    sponge = makeTool(kSpongeImage, eng::Vec2(screen().width - 100, 220));
    if (sponge) sponge->setName("sponge");
    createAllShitNodes();
    return true;
}

// Golden droppings are counted within the total, not on top of it: a count of 5 with 2 golden
// makes two golden ones and then three plain ones.
void BathRoomLayer::createAllShitNodes() {
    const int count = attributes()->getShitCount();
    const int golden = attributes()->getGoldenShitCount();
    for (int i = 1; i <= count; ++i) createShitNode(i <= golden);
}

void BathRoomLayer::createShitNode(bool golden) {
    ShitNode* dropping = ShitNode::create(golden);
    if (!dropping) {
        eng::log("BathRoomLayer: a dropping could not be built");
        return;
    }
    // Each dropping gets a random spot of its own, so two may overlap. They lie one z step below
    // the tools, which therefore pass over them.
    const int x = GameUtils::randomI(120, 470);
    const int y = GameUtils::randomI(150, 270);
    dropping->setPosition(static_cast<float>(x), static_cast<float>(y));
    addToContentLayer(dropping, kShitZ);
}

// Droppings that exist on entry come from createAllShitNodes; this adds one more for each later
// notification while the layer is on stage.
void BathRoomLayer::onRoleAttributeChanged(AttributeType type) {
    if (type == kAttributeGoldenShitAdded) createShitNode(true);
    if (type == kAttributeShitAdded) createShitNode(false);
}

void BathRoomLayer::onEnter() {
    GameBaseLayer::onEnter();
    attributes()->addDelegate(this);
    if (role_) {
        role_->setScale(kCatScale);
        role_->playIdleAnimation(true);
        RoleAttributeManager::hideCatDecorateSlots(role_->getRoleSpine());
    }
    if (!attributes()->isGuidenceEnd()) ZBAnalysis::getInstance()->sendEvent("NoviceGuide_7", "");
}

// Bubbles are children of the cat, not of this layer, so they must be cleared by hand or they
// would stay on it. The wash timer is stopped too, in case the shower is still held.
void BathRoomLayer::onExit() {
    if (role_) role_->flushCatDecoration();
    clearResults();
    attributes()->removeDelegate(this);
    unschedule(&BathRoomLayer::checkBubbles);
    GameBaseLayer::onExit();
}

bool BathRoomLayer::catAsleep() const { return attributes()->getIsRoleSleeping(); }

void BathRoomLayer::onDragSpriteTouchBegin(DragSprite* tool) {
    // With the cat asleep the wash timer is never started, so a held shower neither removes
    // bubbles nor adds cleanness.
    if (catAsleep()) return;
    reportBaseOperation();
    ZBAudioUtil* audio = ZBAudioUtil::getInstance();
    if (tool == shower) {
        schedule(&BathRoomLayer::checkBubbles, kShowerTickSeconds);
        // Both tool sounds loop until onDragSpriteTouchEnd stops them.
        audio->playEffect(kShowerSound, true);
        if (role_) role_->playAnimation(Role::kTrackLook, "cat_nohappy_3", true);
    } else if (tool == sponge) {
        audio->playEffect(kSpongeSound, true);
        if (role_) role_->playAnimation(Role::kTrackLook, "cat_happy_3", true);
    }
}

void BathRoomLayer::onDragSpriteMoved(DragSprite* tool, eng::Vec2 point) {
    eng::log("---------------------------_iCounter:%d", spongeMoves);
    if (tool == shower) {
        const float lowest = screen().height / 2;
        const float highest = screen().height - kShowerFromTop;
        // The water is made by the first move after the shower is picked up, not by the touch
        // itself; touch end removes it and clears the pointer, so the next drag starts afresh.
        if (!water) {
            water = eng::ParticleSystem::create(kWaterFile);
            if (water) {
                water->setCameraMask(getCameraMask(), true);
                addToContentLayer(water, -1);
            }
        } else {
            // The higher the shower, the longer the drops live, so that they fall further: 0.6
            // seconds at the lowest point, 0.85 halfway and 1.1 at the highest.
            water->setLife(0.6f + 0.5f * (shower->getPositionY() - lowest) / (highest - lowest));
        }
        shower->setPositionY(std::clamp(shower->getPositionY(), lowest, highest));
        if (water) water->setPosition(shower->getPosition() + eng::Vec2(0, 40));
        TaskManager::getInstance()->increaseTaskOperationCount(kCleanTask, 1);
        return;
    }
    if (tool != sponge || catAsleep() || !role_) return;
    ++spongeMoves;
    // Ten moves are worth one point, and only while cleanness is 29 or less. The sponge alone can
    // thus bring the cat to 30; beyond that only the shower helps.
    if (spongeGains <= kSpongeGainsAtMost && role_->getCleaness() <= kSpongeCleansAtMost &&
        spongeMoves == kSpongeMovesPerPoint) {
        role_->changeCleaness(1);
        spongeMoves = 0;
        ++spongeGains;
        // Tested for equality, so the coin is offered at the moment the count arrives at 30 and
        // not again on later moves.
        if (spongeGains == kSpongeGainsAtMost) showCoinReward();
    }
    // Read at the first sponge move on a waking cat, and only once per layer, since it costs an
    // extra render pass. isInRect answers false until this has succeeded.
    if (!pixelsRead) readSpritePixels(role_);
    if (isInRect(point)) createBubbles(point);
}

bool BathRoomLayer::showCoinReward() {
    // The popup tells of a coin: pay it, and tell of it only once it is stored.
    {
        // addGold itself reports nothing, so the commit's answer is the only sign that the coin
        // was stored. The braces end the step before the popup starts.
        DurableStep step("the bath's coin");
        VirtualCurrencyManager::getInstance()->addGold(1);
        if (!step.commit()) return false;
    }
    GameUtils::showRewardGetAnimation(kCoinIcon, 1);
    return true;
}

void BathRoomLayer::createBubbles(const eng::Vec2& point) {
    if (!bubbleGate || !role_) return;
    eng::Sprite* bubble = eng::Sprite::create(kBubbleImage);
    if (!bubble) return;
    // The gate closes only once the sprite exists. Closed any earlier, a missing picture would
    // leave it shut for good, because the timer that reopens it is started further down. A gap of
    // 0.02 seconds allows about 50 bubbles a second.
    bubbleGate = false;
    // The touch is in world coordinates; as a child of the cat the bubble needs them in the cat's
    // own space, and then moves along with it.
    bubble->setPosition(role_->convertToNodeSpace(point));
    bubble->setCameraMask(role_->getCameraMask(), true);
    bubble->setScale(kBubbleSmallest);
    role_->addChild(bubble, 100);
    bubble->runAction(eng::ScaleTo::create(kBubbleGrowSeconds, 1.0f));
    scheduleOnce(&BathRoomLayer::canCreateBubbles, kBubbleGapSeconds);
    bubbles.emplace_back(bubble);
}

void BathRoomLayer::canCreateBubbles(float) { bubbleGate = true; }

bool BathRoomLayer::isInRect(const eng::Vec2& point) {
    if (!role_ || !role_->hitTest(point) || !catPixels) return false;
    // Measures from the cat's lower left corner in world units, which match the picture because
    // readSpritePixels sizes it by the cat's scale.
    const eng::Vec2 local = point - role_->convertToWorldSpace(eng::Vec2::ZERO);
    const int column = static_cast<int>(local.x);
    // Rows count from the top while y counts from the bottom: in a picture 200 high, y 30 is row
    // 170. At y 0 the row would be 200, one past the end, and is refused below.
    const int row = static_cast<int>(catPixels->getHeight() - local.y);
    // x is tested before its cast, because -0.5 would be cut to column 0 and pass as inside.
    if (local.x < 0 || column >= catPixels->getWidth() || row < 0 || row >= catPixels->getHeight()) return false;
    // Four bytes per pixel with alpha last: column 3 of row 2 in a picture 100 wide starts at byte
    // 812. Any alpha above 0 counts as body.
    const unsigned char* pixel = catPixels->getData() + (static_cast<size_t>(row) * catPixels->getWidth() + column) * 4;
    return pixel[3] != 0;
}

void BathRoomLayer::readSpritePixels(eng::Node* cat) {
    // Set before anything can fail, so a cat without a size is logged once and not on every sponge
    // move.
    pixelsRead = true;
    const int width = static_cast<int>(cat->getContentSize().width * cat->getScaleX());
    const int height = static_cast<int>(cat->getContentSize().height * cat->getScaleY());
    eng::RenderTexture* texture = width > 0 && height > 0
                                      ? eng::RenderTexture::create(width, height, eng::PixelFormat::RGBA8888,
                                                                   eng::RenderTexture::DEPTH24_STENCIL8)
                                      : nullptr;
    if (!texture) {
        eng::log("BathRoomLayer: the cat has no size to read");
        return;
    }
    // The cat is moved to the middle of the texture and given camera mask 1 for the drawing. Both
    // are put back at the end; otherwise it would stay displaced in the room.
    const eng::Vec2 position = cat->getPosition();
    const unsigned short mask = cat->getCameraMask();
    cat->setPosition(width / 2.0f, height / 2.0f);
    cat->setCameraMask(1, true);
    texture->beginWithClear(0, 0, 0, 0);
    cat->visit();
    texture->end();
    // visit only queues draw commands. They must be carried out now, before the pixels are read
    // back and the cat returns to its place.
    eng::Director::getInstance()->getRenderer()->render();
    catPixels.reset(texture->newImage(true));
    cat->setPosition(position);
    cat->setCameraMask(mask, true);
}

void BathRoomLayer::checkBubbles(float) {
    if (!shower) return;
    const eng::Vec2 origin = shower->convertToWorldSpace(eng::Vec2::ZERO);
    int washed = 0;
    // Takes at most four bubbles a tick, so a thick lather goes gradually: 10 bubbles under the
    // shower need three ticks.
    for (auto it = bubbles.begin(); it != bubbles.end() && washed < kWashedPerTickAtMost;) {
        eng::Sprite* bubble = it->get();
        if (!isCrossRect(bubble, origin)) {
            ++it;
            continue;
        }
        bubble->runAction(eng::Sequence::create(eng::ScaleTo::create(kBubbleWashSeconds, kBubbleSmallest),
                                                eng::RemoveSelf::create()));
        // Erasing drops only the list's reference; the cat holds the child until the shrinking
        // ends. The bubble counts as washed at once and cannot be caught twice.
        it = bubbles.erase(it);
        ++washed;
    }
    // One point per tick however many bubbles went, even with none, until the cat is fully clean.
    if (role_ && role_->getCleaness() < RoleAttributeManager::kNeedMax) dealShowerAction();
}

// Only the horizontal position counts: a bubble anywhere below or above the shower is hit if it
// lies strictly between its left and right edges.
bool BathRoomLayer::isCrossRect(eng::Node* bubble, const eng::Vec2& showerOrigin) {
    const float x = bubble->getParent() ? bubble->getParent()->convertToWorldSpace(bubble->getPosition()).x
                                        : bubble->getPositionX();
    return x > showerOrigin.x && x < showerOrigin.x + shower->getContentSize().width;
}

// Needs a cat; checkBubbles tests role_ before calling.
void BathRoomLayer::dealShowerAction() {
    role_->changeCleaness(1);
    ++showerGains;
}

void BathRoomLayer::onDragSpriteTouchEnd(DragSprite* tool) {
    ZBAudioUtil::getInstance()->stopAllEffect();
    const bool awake = !catAsleep();
    if (tool == shower) {
        unschedule(&BathRoomLayer::checkBubbles);
        if (water) water->removeFromParent();
        water = nullptr;
        if (bubbles.empty()) GuidanceController::getInstance()->setStepCompleted(7);
        // A coin the disk refused stays owed to the next time the shower is put down.
        if (awake && bubbles.empty() && spongeGains + showerGains > kRewardAbove && showCoinReward()) {
            spongeGains = 0;
            showerGains = 0;
        }
    } else if (tool == sponge) {
        if (bubbles.size() > 10) GuidanceController::getInstance()->setStepCompleted(6);
    }
    if (awake && role_) role_->playIdleAnimation(true);
}

void BathRoomLayer::clearResults() {
    // The cat keeps each bubble alive through its short fade, so the list can be emptied straight
    // away.
    for (const eng::RefPtr<eng::Sprite>& bubble : bubbles)
        bubble->runAction(eng::Sequence::create(eng::FadeOut::create(kBubbleFadeSeconds), eng::RemoveSelf::create()));
    bubbles.clear();
}
