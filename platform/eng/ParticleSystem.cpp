#include "eng/ParticleSystem.h"

#include <algorithm>

#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"

namespace eng {
namespace {

float number(const ValueMap& map, const char* key, float fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second.asFloat();
}

Color4F colour(const ValueMap& map, const std::string& prefix) {
    return {number(map, (prefix + "Red").c_str(), 0), number(map, (prefix + "Green").c_str(), 0),
            number(map, (prefix + "Blue").c_str(), 0), number(map, (prefix + "Alpha").c_str(), 0)};
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createWith<ParticleSystem>([&](ParticleSystem& p) { return p.initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createExplosion() {
    return createWith<ParticleSystem>([](ParticleSystem& p) { return p.initExplosion(); });
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    ValueMap map = FileUtils::getInstance()->getValueMapFromFile(plistFile);
    if (map.empty()) {
        log("ParticleSystem: can not load %s", plistFile.c_str());
        return false;
    }
    if (!Node::init()) return false;
    file_ = plistFile;
    duration_ = number(map, "duration", DURATION_INFINITY);
    life_ = number(map, "particleLifespan", 1);
    lifeVar_ = number(map, "particleLifespanVariance", 0);
    speed_ = number(map, "speed", 0);
    speedVar_ = number(map, "speedVariance", 0);
    angle_ = number(map, "angle", 0);
    angleVar_ = number(map, "angleVariance", 0);
    total_ = static_cast<int>(number(map, "maxParticles", 0));
    startColor_ = colour(map, "startColor");
    startColorVar_ = colour(map, "startColorVariance");
    endColor_ = colour(map, "finishColor");
    endColorVar_ = colour(map, "finishColorVariance");
    additive_ = static_cast<unsigned>(number(map, "blendFuncDestination", gl::ONE_MINUS_SRC_ALPHA)) == gl::ONE;
    auto texture = map.find("textureFileName");
    if (texture != map.end() && !texture->second.asString().empty()) {
        std::string dir = plistFile.substr(0, plistFile.find_last_of('/') + 1);
        std::string name = texture->second.asString();
        Texture2D* t = Director::getInstance()->getTextureCache()->addImage(dir + name);
        texture_ = t ? t : Director::getInstance()->getTextureCache()->addImage(name);
    }
    return true;
}

bool ParticleSystem::initExplosion() {
    if (!Node::init()) return false;
    file_ = "";
    duration_ = 0.1f;
    life_ = 5;
    lifeVar_ = 2;
    speed_ = 70;
    speedVar_ = 40;
    angle_ = 90;
    angleVar_ = 360;
    total_ = 700;
    startColor_ = {0.7f, 0.1f, 0.2f, 1};
    startColorVar_ = {0.5f, 0.5f, 0.5f, 0};
    endColor_ = {0.5f, 0.5f, 0.5f, 0};
    endColorVar_ = {0.5f, 0.5f, 0.5f, 0};
    return true;
}

float ParticleSystem::getLifetime() const {
    if (duration_ < 0) return -1;
    return duration_ + std::max(0.0f, life_ + lifeVar_);
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    float lifetime = getLifetime();
    // Removal happens on the first tick that starts after the last particle died.
    // Summed frame times drift a little below whole seconds.
    if (autoRemove_ && lifetime >= 0 && elapsed_ >= lifetime - 1e-4f) {
        RefPtr<ParticleSystem> keep(this);
        removeFromParent();
        return;
    }
    elapsed_ += dt;
    if (duration_ >= 0 && elapsed_ >= duration_) active_ = false;
}

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(textureFile);
    MotionStreak* streak = create(fade, minSegment, stroke, color, texture);
    if (streak) streak->textureFile_ = textureFile;
    return streak;
}

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   Texture2D* texture) {
    return createWith<MotionStreak>([&](MotionStreak& s) {
        if (!s.init()) return false;
        s.fade_ = fade;
        s.minSegment_ = minSegment;
        s.stroke_ = stroke;
        s.texture_ = texture;
        s.setColor(color);
        return true;
    });
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return createWith<ClippingNode>([&](ClippingNode& c) {
        if (!c.init()) return false;
        c.stencil_ = stencil;
        return true;
    });
}

}  // namespace eng
