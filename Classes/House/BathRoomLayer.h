/*
 * Declares the bath scene's layer, its tuning values and the state its drag callbacks share. A
 * drag begins, moves and ends through three methods that are told which tool is meant, and the
 * gains they collect last from one drag to the next until a reward resets them.
 */
#pragma once
// The bathroom: the sponge that soaps the cat where it touches its body, the shower that washes the
// bubbles off and cleans the cat while held, and the droppings on the floor.
#include <memory>
#include <vector>

#include "House/GameBaseLayer.h"
#include "Role/RoleAttributeManager.h"

class DragSprite;
class ShitNode;
namespace eng {
class Image;
class ParticleSystem;
class Sprite;
}  // namespace eng

class BathRoomLayer : public GameBaseLayer, public RoleAttributeChangeDelegate {
public:
    static constexpr const char* kShowerImage = "content/bathroom/shower.png";
    static constexpr const char* kSpongeImage = "content/bathroom/sponge.png";
    static constexpr const char* kBubbleImage = "content/bathroom/bubble.png";
    static constexpr const char* kWaterFile = "particle/shower.plist";
    static constexpr const char* kCoinIcon = "ui_public/public/award/coin_icon.png";
    static constexpr float kCatScale = 0.6f;
    static constexpr float kShowerTickSeconds = 0.1f;
    static constexpr float kBubbleGapSeconds = 0.02f;
    static constexpr int kSpongeMovesPerPoint = 10;
    // The sponge's own coin falls due when its gains reach this number.
    static constexpr int kSpongeGainsAtMost = 30;
    // The highest cleanness at which the sponge still adds a point.
    static constexpr int kSpongeCleansAtMost = 29;
    // With a tick of 0.1 seconds this makes at most 40 bubbles a second.
    static constexpr int kWashedPerTickAtMost = 4;
    // The joint gains must be greater than this, so 51 is the first sum that pays.
    static constexpr int kRewardAbove = 50;
    static constexpr int kToolZ = 50;
    static constexpr int kShitZ = 49;

    static BathRoomLayer* create() { return eng::createWithInit<BathRoomLayer>(); }
    ~BathRoomLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onRoleAttributeChanged(AttributeType type) override;

    void createAllShitNodes();
    void createShitNode(bool golden);
    void onDragSpriteTouchBegin(DragSprite* tool);
    void onDragSpriteMoved(DragSprite* tool, eng::Vec2 point);
    void onDragSpriteTouchEnd(DragSprite* tool);
    void createBubbles(const eng::Vec2& point);
    void canCreateBubbles(float dt);
    bool isInRect(const eng::Vec2& point);
    void readSpritePixels(eng::Node* cat);
    void checkBubbles(float dt);
    void dealShowerAction();
    bool isCrossRect(eng::Node* bubble, const eng::Vec2& showerOrigin);
    void clearResults();

    DragSprite* getShower() const { return shower; }
    const std::vector<eng::RefPtr<eng::Sprite>>& getBubbles() const { return bubbles; }
    eng::Image* getCatPixels() const { return catPixels.get(); }
    int getSpongeGains() const { return spongeGains; }
    int getShowerGains() const { return showerGains; }

private:
    DragSprite* makeTool(const char* image, const eng::Vec2& home);
    bool catAsleep() const;
    // False, with nothing shown, when the coin cannot be stored.
    bool showCoinReward();

    // Both tools are bare pointers to child nodes, and null when their picture could not be
    // loaded.
    DragSprite* sponge = nullptr;
    DragSprite* shower = nullptr;
    // Set only while a drag of the shower is under way and has moved at least once.
    eng::ParticleSystem* water = nullptr;
    std::vector<eng::RefPtr<eng::Sprite>> bubbles;  // children of the cat
    // False during the short pause after each new bubble.
    bool bubbleGate = true;
    struct ImageRelease {
        void operator()(eng::Image* image) const;
    };
    std::unique_ptr<eng::Image, ImageRelease> catPixels;
    // True once a reading was tried, even a failed one, so catPixels may still be null.
    bool pixelsRead = false;
    // Moves since the last point gained by the sponge.
    int spongeMoves = 0;
    int spongeGains = 0;
    int showerGains = 0;
};
