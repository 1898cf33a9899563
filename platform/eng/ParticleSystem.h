#pragma once
// Particle systems are not simulated: their settings are kept for tests, and the lifetime (duration, -1 for
// forever, plus the longest particle life) decides when an auto-removing system leaves the tree.
#include <string>

#include "eng/BlendFunc.h"
#include "eng/Node.h"
#include "eng/Texture2D.h"

namespace eng {

class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1;

    // Null (and a log line) when the file is missing or holds no settings.
    static ParticleSystem* create(const std::string& plistFile);
    // The built-in explosion: a short burst.
    static ParticleSystem* createExplosion();
    bool initWithFile(const std::string& plistFile);
    bool initExplosion();

    void onEnter() override;
    void update(float dt) override;

    void setDuration(float duration) { duration_ = duration; }
    float getDuration() const { return duration_; }
    void setLife(float life) { life_ = life; }
    float getLife() const { return life_; }
    void setLifeVar(float var) { lifeVar_ = var; }
    float getLifeVar() const { return lifeVar_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float var) { speedVar_ = var; }
    float getSpeedVar() const { return speedVar_; }
    void setAngle(float angle) { angle_ = angle; }
    float getAngle() const { return angle_; }
    void setAngleVar(float var) { angleVar_ = var; }
    float getAngleVar() const { return angleVar_; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
    const Color4F& getEndColorVar() const { return endColorVar_; }
    void setTotalParticles(int total) { total_ = total; }
    int getTotalParticles() const { return total_; }
    void setBlendAdditive(bool additive) { additive_ = additive; }
    bool isBlendAdditive() const { return additive_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    Texture2D* getTexture() const { return texture_.get(); }
    const std::string& getFile() const { return file_; }

    // Seconds from the start until the last particle is gone; negative for a system that never ends.
    float getLifetime() const;
    float getElapsed() const { return elapsed_; }
    bool isActive() const { return active_; }
    void stopSystem() { active_ = false; }
    void resetSystem();

private:
    std::string file_;
    float duration_ = DURATION_INFINITY;
    float life_ = 1, lifeVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    Color4F startColor_, startColorVar_, endColor_, endColorVar_;
    int total_ = 0;
    bool additive_ = false;
    bool autoRemove_ = false;
    bool active_ = true;
    float elapsed_ = 0;
    RefPtr<Texture2D> texture_;
};

using ParticleSystemQuad = ParticleSystem;

// A ribbon behind a moving node; recorded only.
class MotionStreak : public Node {
public:
    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                                const std::string& textureFile);
    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                                Texture2D* texture);
    float getFade() const { return fade_; }
    float getMinSegment() const { return minSegment_; }
    float getStroke() const { return stroke_; }
    Texture2D* getTexture() const { return texture_.get(); }
    const std::string& getTextureFile() const { return textureFile_; }

private:
    float fade_ = 0, minSegment_ = 0, stroke_ = 0;
    std::string textureFile_;
    RefPtr<Texture2D> texture_;
};

// Lines kept for tests.
class DrawNode : public Node {
public:
    struct Line {
        Vec2 from, to;
        Color4F color;
    };
    static DrawNode* create() { return createWithInit<DrawNode>(); }
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color) { lines_.push_back({from, to, color}); }
    void clear() { lines_.clear(); }
    const std::vector<Line>& getLines() const { return lines_; }

private:
    std::vector<Line> lines_;
};

// Clips its children by a stencil node (kept, not drawn) with an alpha threshold, or outside it when inverted.
class ClippingNode : public Node {
public:
    static ClippingNode* create() { return createWithInit<ClippingNode>(); }
    static ClippingNode* create(Node* stencil);
    void setStencil(Node* stencil) { stencil_ = stencil; }
    Node* getStencil() const { return stencil_.get(); }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace eng
