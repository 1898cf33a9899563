#pragma once
// A sprite that cuts its own picture in two along a swipe across it: the two parts on either side of the
// swipe's line fly apart as sprites of their own, and the whole one goes.
#include <string>

#include "eng/Image.h"
#include "eng/Sprite.h"

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace eng

class FruitSprite : public eng::Sprite {
public:
    // A swipe this long or shorter cuts nothing.
    static constexpr float kShortestCut = 10;
    // Stands in for a zero change in x, so a vertical swipe still has a (steep) slope.
    static constexpr float kVerticalRun = 0.1f;
    static constexpr float kChipDrift = 200;

    // Null when the picture cannot be loaded.
    static FruitSprite* create(const std::string& imagePath);
    ~FruitSprite() override;

    virtual bool init(const std::string& imagePath);
    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
    virtual void touchMoved(eng::Touch* touch, eng::Event* event);
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);
    virtual void touchcancel(eng::Touch* touch, eng::Event* event);

    // Cuts along y = k x + m (own pixels, rows from the top) into two chips on the parent; false, and
    // nothing cut, for a picture not of 4 bytes a pixel.
    bool createChip(float k, float m);

    const eng::Image* getPicture() const { return picture_.get(); }

private:
    eng::EventListenerTouchOneByOne* touchListener_ = nullptr;
    eng::RefPtr<eng::Image> picture_;
};
