/*
 * Turns a particle property list into bounded settings and adds up frame time to decide when a
 * system ends. Numbers from the file pass through one range check with a fallback, so a bad value
 * costs its own setting and not the load. Entering the tree schedules the update that counts the
 * time, ends emission and, if asked, removes the node. The streak and clipping factories only
 * store what they are given.
 */
#include "eng/ParticleSystem.h"

#include <algorithm>

#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"

namespace eng {
namespace {

// Bounds on what a particle file may ask for, far beyond any effect that is meant: a file from outside must not
// turn into an endless, huge or undefined system.
constexpr double kMaxSeconds = 3600;
constexpr double kMaxSpeed = 100000;  // points a second
constexpr double kMaxAngle = 3600;    // degrees, ten turns
constexpr int kMaxParticles = 10000;

// The GL blend factors a destination may name; v is within 0 .. 0xFFFF.
bool isBlendFactor(double v) {
    const auto f = static_cast<unsigned>(v);
    // The round trip rejects fractions: 1.5 becomes 1, which differs from 1.5. The bound of 0 to
    // 0xFFFF keeps the cast itself defined.
    if (static_cast<double>(f) != v) return false;
    // GL numbers SRC_COLOR to SRC_ALPHA_SATURATE without gaps, so a range test covers them.
    return f == gl::ZERO || f == gl::ONE || (f >= gl::SRC_COLOR && f <= gl::SRC_ALPHA_SATURATE);
}

// A number of the file within [lo, hi]; outside it, one log line and the fallback.
double number(const ValueMap& map, const std::string& file, const char* key, double fallback, double lo, double hi) {
    auto it = map.find(key);
    if (it == map.end()) return fallback;
    const double v = it->second.asDouble();
    // NaN fails both comparisons and so takes the fallback too; a missing key takes it without a
    // log line.
    if (v >= lo && v <= hi) return v;
    log("ParticleSystem %s: \"%s\" %g out of range, %g used", file.c_str(), key, v, fallback);
    return fallback;
}

float seconds(const ValueMap& map, const std::string& file, const char* key, float fallback) {
    return static_cast<float>(number(map, file, key, fallback, 0, kMaxSeconds));
}

// Each key is prefix plus part, as in "startColorRed". A missing or out-of-range part reads as 0,
// so a colour absent from the file is fully transparent black.
Color4F colour(const ValueMap& map, const std::string& file, const std::string& prefix) {
    const auto part = [&](const char* name) {
        return static_cast<float>(number(map, file, (prefix + name).c_str(), 0, 0, 1));
    };
    return {part("Red"), part("Green"), part("Blue"), part("Alpha")};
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
    // Any negative duration runs without end.
    duration_ = static_cast<float>(number(map, plistFile, "duration", DURATION_INFINITY, -kMaxSeconds, kMaxSeconds));
    life_ = seconds(map, plistFile, "particleLifespan", 1);
    lifeVar_ = seconds(map, plistFile, "particleLifespanVariance", 0);
    speed_ = static_cast<float>(number(map, plistFile, "speed", 0, -kMaxSpeed, kMaxSpeed));
    speedVar_ = static_cast<float>(number(map, plistFile, "speedVariance", 0, 0, kMaxSpeed));
    angle_ = static_cast<float>(number(map, plistFile, "angle", 0, -kMaxAngle, kMaxAngle));
    angleVar_ = static_cast<float>(number(map, plistFile, "angleVariance", 0, 0, kMaxAngle));
    // Whole particles: a fraction is dropped.
    total_ = static_cast<int>(number(map, plistFile, "maxParticles", 0, 0, kMaxParticles));
    startColor_ = colour(map, plistFile, "startColor");
    startColorVar_ = colour(map, plistFile, "startColorVariance");
    endColor_ = colour(map, plistFile, "finishColor");
    endColorVar_ = colour(map, plistFile, "finishColorVariance");
    const double destination = number(map, plistFile, "blendFuncDestination", gl::ONE_MINUS_SRC_ALPHA, 0, 0xFFFF);
    if (isBlendFactor(destination)) {
        // Only ONE as destination counts as additive; every other accepted factor clears the flag.
        additive_ = static_cast<unsigned>(destination) == gl::ONE;
    } else {
        log("ParticleSystem %s: \"blendFuncDestination\" %g is no blend factor, %u used", plistFile.c_str(),
            destination, gl::ONE_MINUS_SRC_ALPHA);
        additive_ = false;
    }
    auto texture = map.find("textureFileName");
    if (texture != map.end() && !texture->second.asString().empty()) {
        // "fx/fire.plist" gives "fx/"; without a slash, npos + 1 wraps to 0 and the directory is
        // empty.
        std::string dir = plistFile.substr(0, plistFile.find_last_of('/') + 1);
        std::string name = texture->second.asString();
        Texture2D* t = Director::getInstance()->getTextureCache()->addImage(dir + name);
        // The settings file's own folder is tried first, then the bare name; if both fail the
        // system still loads, with no texture.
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
    // The last particle may start as emission ends and live longest: the explosion gives 0.1 + 5 +
    // 2 = 7.1 seconds. The setters take unchecked values, so a negative longest life counts as 0.
    return duration_ + std::max(0.0f, life_ + lifeVar_);
}

// Also restarts the countdown to automatic removal, which stopSystem leaves running.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Elapsed time is not reset on entering: a system put back into the tree goes on from its old
    // count.
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    // Endless systems report -1, which the test for lifetime >= 0 must exclude, since any elapsed
    // time would exceed it.
    float lifetime = getLifetime();
    // Removal happens on the first tick that starts after the last particle died.
    // Summed frame times drift a little below whole seconds.
    if (autoRemove_ && lifetime >= 0 && elapsed_ >= lifetime - 1e-4f) {
        // Leaving the parent may release the last reference; this one keeps the object alive until
        // update returns.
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
    // The file name is recorded even if no texture came back; streaks made directly from a texture
    // leave it empty.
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
        // Held through a reference and not added as a child here.
        c.stencil_ = stencil;
        return true;
    });
}

}  // namespace eng
