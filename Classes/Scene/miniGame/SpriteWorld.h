#pragma once
// The physics of the falling and thrown pieces of the mini-games: one Box2D world whose bodies each
// carry a sprite, which follows its body on screen. Every body is a dynamic sensor circle, so the world
// moves pieces under gravity and never resolves a contact.
#include <box2d/box2d.h>

#include <memory>

namespace eng {
class Sprite;
}

class SpriteWorld {
public:
    static constexpr float kPixelsPerMetre = 32;
    static constexpr float kDegreesPerRadian = 57.29578f;
    static constexpr float kRadiansPerDegree = 0.017453292f;
    static constexpr float kGravity = -30;  // m/s², straight down
    static constexpr float kBodyRadius = 1.25f;
    static constexpr float kBodyDensity = 5;
    static constexpr int kVelocityIterations = 10;
    static constexpr int kPositionIterations = 10;

    SpriteWorld();
    // Destroys the bodies still in the world and lets go of their sprites.
    ~SpriteWorld();
    SpriteWorld(const SpriteWorld&) = delete;
    SpriteWorld& operator=(const SpriteWorld&) = delete;

    // A dynamic sensor body at a position in metres carrying the sprite, which it holds until destroyed.
    b2Body* addBody(eng::Sprite* sprite, const b2Vec2& metres, float angle = 0);
    void destroyBody(b2Body* body);
    void step(float dt);

    // The sprite a body carries; null for none.
    static eng::Sprite* spriteOf(b2Body* body);
    // Puts the sprite where the body is, turned as it is; returns the sprite (null for none).
    static eng::Sprite* follow(b2Body* body);
    static b2Vec2 toMetres(float x, float y) { return b2Vec2(x / kPixelsPerMetre, y / kPixelsPerMetre); }

    b2World& world() { return *world_; }
    int bodyCount() const { return world_->GetBodyCount(); }

private:
    std::unique_ptr<b2World> world_;
};
