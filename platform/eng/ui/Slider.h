/*
 * Turns touches into a whole-number percent and offers them to one callback as slider events.
 * Touches arrive through the listener that Widget registers, which calls the four virtual handlers
 * overridden here. The bar's size, once known, becomes the natural size that Widget reads when it
 * sizes itself from its content.
 */
#pragma once
// A horizontal slider; dragging sets the percent from the finger's x and reports each change.
#include <functional>
#include <string>

#include "eng/ui/Widget.h"

namespace eng::ui {

class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED = 0, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using ccSliderCallback = std::function<void(Ref*, EventType)>;

    static Slider* create() { return createWithInit<Slider>(); }
    bool init() override;

    void loadBarTexture(const std::string& path, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& path, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    const std::string& getBarFile() const { return bar_; }
    const std::string& getProgressBarFile() const { return progressBar_; }
    const std::string& getBallFile() const { return ball_; }

    // Clamped to 0..max.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void setMaxPercent(int max);
    int getMaxPercent() const { return max_; }
    // Replaces the previous callback.
    void addEventListener(const ccSliderCallback& callback) { callback_ = callback; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // Until a bar size is known, the size set by the caller stands in, so a slider without one
    // keeps its set size.
    Size getVirtualRendererSize() const override { return hasBarSize_ ? barSize_ : customSize_; }

private:
    int percentAt(const Vec2& point) const;
    void dragTo(const Vec2& point);
    void report(EventType type);

    std::string bar_, progressBar_, ball_;
    Size barSize_;
    // Kept apart from barSize_ because a zero size alone could not tell an unset bar from an empty
    // one.
    bool hasBarSize_ = false;
    int percent_ = 0;
    int max_ = 100;
    // A separate slot from Widget's touch callback: setting one leaves the other in place.
    ccSliderCallback callback_;
};

}  // namespace eng::ui
