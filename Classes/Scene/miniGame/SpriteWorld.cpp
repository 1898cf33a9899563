/*
 * Couples Box2D bodies to sprites through a raw pointer in each body's user data. addBody retains
 * the sprite, and destroyBody or the destructor gives that reference back, so a body taken out of
 * the world by other means would leave its sprite retained. step moves only the bodies; a sprite
 * catches up when follow is called for its body.
 */
#include "Scene/miniGame/SpriteWorld.h"

#include "eng/Sprite.h"

SpriteWorld::SpriteWorld() : world_(std::make_unique<b2World>(b2Vec2(0, kGravity))) { world_->SetAllowSleeping(false); }

// The body list can still be walked here, because world_ is destroyed after this destructor's own
// code.
SpriteWorld::~SpriteWorld() {
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
        if (eng::Sprite* sprite = spriteOf(body)) sprite->release();
}

b2Body* SpriteWorld::addBody(eng::Sprite* sprite, const b2Vec2& metres, float angle) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = metres;
    def.angle = angle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
    b2Body* body = world_->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = kBodyRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = kBodyDensity;
    fixture.isSensor = true;
    body->CreateFixture(&fixture);
    // The body may outlive the sprite's place in the tree by a frame; it must not outlive the sprite.
    if (sprite) sprite->retain();
    return body;
}

void SpriteWorld::destroyBody(b2Body* body) {
    if (!body) return;
    // Read first: DestroyBody frees the body, and its user data with it.
    eng::Sprite* sprite = spriteOf(body);
    world_->DestroyBody(body);
    if (sprite) sprite->release();
}

void SpriteWorld::step(float dt) { world_->Step(dt, kVelocityIterations, kPositionIterations); }

eng::Sprite* SpriteWorld::spriteOf(b2Body* body) {
    return body ? reinterpret_cast<eng::Sprite*>(body->GetUserData().pointer) : nullptr;
}

eng::Sprite* SpriteWorld::follow(b2Body* body) {
    eng::Sprite* sprite = spriteOf(body);
    if (!sprite) return nullptr;
    const b2Vec2 p = body->GetPosition();
    // A body at (10, 15) m puts its sprite at (320, 480).
    sprite->setPosition(p.x * kPixelsPerMetre, p.y * kPixelsPerMetre);
    sprite->setRotation(body->GetAngle() * kDegreesPerRadian);
    return sprite;
}
