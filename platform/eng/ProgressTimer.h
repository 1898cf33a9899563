#pragma once
// Progress timers over a sprite: bars are clipped when composited; radial ones are only recorded.
#include "eng/Node.h"
#include "eng/Sprite.h"

namespace eng {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Percent 0..100, clamped.
    void setPercentage(float percent);
    float getPercentage() const { return percent_; }
    // Where the bar starts (0..1 per axis) and which axes it grows along.
    void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate) { rate_ = rate; }
    const Vec2& getBarChangeRate() const { return rate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);

    // The part of the content rectangle a bar shows now.
    Rect getBarRect() const;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percent_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    bool reverse_ = false;
};

}  // namespace eng
