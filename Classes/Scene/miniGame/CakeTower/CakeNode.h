#pragma once
// One layer of the cake tower: a rectangle of a cake texture clipped to a rounded outline drawn at run
// time from a nine-slice, with the icing overlay once placed or the wings while it slides.
#include <string>

#include "eng/Node.h"
#include "eng/Texture2D.h"

namespace eng {
class ClippingNode;
class Sprite;
namespace ui {
class Timeline;
}
}  // namespace eng

// The outline last drawn, kept for the layers of one game: the next layer, and every layer after a
// perfect drop, has the same size. One size only, as the tower never widens again.
class CakeOutlines {
public:
    // A sprite of the outline for that size, drawn only when the size changed; null when the stencil
    // is missing.
    eng::Sprite* spriteFor(const eng::Size& size);

private:
    eng::Size size_;
    eng::RefPtr<eng::Texture2D> texture_;
};

class CakeNode : public eng::Node {
public:
    static constexpr const char* kStencilImage = "content/miniGame/cakeTower/stencil.png";
    static constexpr const char* kOverlayImage = "content/miniGame/cakeTower/0.png";
    static constexpr const char* kWingLayout = "cake_wing.csb";
    // Narrower layers are too small for the rounded ends: a bare sprite.
    static constexpr float kClipAbove = 30;

    // Null when the image cannot be loaded. Without outlines the layer draws its own.
    static CakeNode* create(const std::string& imagePath, bool flying, CakeOutlines* outlines = nullptr);
    // The zero rectangle takes the whole texture.
    static CakeNode* createWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool flying,
                                       CakeOutlines* outlines = nullptr);

    virtual bool init(const std::string& imagePath, bool flying, CakeOutlines* outlines = nullptr);
    virtual bool initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool flying,
                                 CakeOutlines* outlines = nullptr);

    // The outline for a layer of that size, rendered once off screen; null when the stencil is missing.
    static eng::Sprite* generatedStencilSprite(const eng::Size& size);
    void initRootNode();
    // One-way: the cake goes, the overlay and the wings stay.
    void hideCakeContent();
    eng::Texture2D* getTexture() const;

    void pause() override;
    void resume() override;

    eng::Sprite* getContentSprite() const { return content_; }
    eng::ClippingNode* getClippingNode() const { return clipping_; }
    eng::Node* getOverlay() const { return overlay_; }
    eng::Node* getWingNode() const { return wing_; }
    eng::ui::Timeline* getWingTimeline() const { return wingTimeline_.get(); }

private:
    eng::Sprite* content_ = nullptr;
    std::string imagePath_;
    eng::ClippingNode* clipping_ = nullptr;
    eng::Node* overlay_ = nullptr;
    eng::Node* wing_ = nullptr;
    // Kept across the wing node's action stops, which happen whenever the layer leaves the stage.
    eng::RefPtr<eng::ui::Timeline> wingTimeline_;
};
