#pragma once
// Render textures composite what is visited between begin and end into RGBA pixels in software: sprites,
// nine-slices, colour layers, bar timers and skeleton region attachments (setup pose) whose textures carry
// pixels. Other nodes, and nodes whose custom program has no fragment hook, are only recorded.
#include <functional>
#include <string>
#include <vector>

#include "eng/Canvas.h"
#include "eng/Image.h"
#include "eng/Node.h"
#include "eng/Renderer.h"
#include "eng/Sprite.h"

namespace eng {

// Software stand-in for a custom program's fragment shader: draws the node (world transform given) itself.
using FragmentHook = std::function<void(Node* node, Canvas& canvas, const AffineTransform& world)>;
void registerFragmentHook(const std::string& programKey, FragmentHook hook);
void unregisterFragmentHook(const std::string& programKey);

class RenderTexture : public Node {
public:
    enum DepthStencil : unsigned int { NONE = 0, DEPTH24_STENCIL8 = 0x88F0 };

    // Null when a side is not positive.
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888,
                                 unsigned int depthStencil = NONE);
    ~RenderTexture() override;
    bool initWithWidthAndHeight(int width, int height, PixelFormat format, unsigned int depthStencil);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Publishes the pixels to the texture of the sprite.
    void end();
    void clear(float r, float g, float b, float a);
    bool isDrawing() const { return drawing_; }

    // The canvas's texture on a sprite flipped in y, centred on the render texture's origin.
    Sprite* getSprite() const { return sprite_.get(); }
    Texture2D* getTexture() const { return texture_.get(); }
    const Canvas& getCanvas() const { return canvas_; }
    unsigned int getDepthStencilFormat() const { return depthStencil_; }

    // RGBA rows, top row first; the caller owns the image (count 1, not autoreleased).
    Image* newImage(bool flipImage = true) const;

    // What the visits since the last begin drew, in order.
    const std::vector<Renderer::Command>& getCommands() const { return commands_; }

    // The render texture begun most recently and not yet ended; null when none.
    static RenderTexture* current();
    // Composites the subtree into this canvas (Node::visit() ends up here).
    void drawSubtree(Node* node);
    // Composites the node alone, not its children, placed by world: for callers that walk a tree
    // themselves (a picture of the screen sees each node through its own camera).
    void drawNode(Node* node, const AffineTransform& world);

private:
    void publish();

    Canvas canvas_;
    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
    PixelFormat format_ = PixelFormat::RGBA8888;
    unsigned int depthStencil_ = NONE;
    bool drawing_ = false;
    std::vector<Renderer::Command> commands_;
};

}  // namespace eng
