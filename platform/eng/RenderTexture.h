#pragma once
// Render textures composite what is visited between begin and end into RGBA pixels in software: sprites,
// nine-slices, colour layers, bar timers and skeleton region attachments (setup pose) whose textures carry
// pixels. Other nodes, and nodes whose custom program has no fragment hook, are only recorded.
#include <functional>
#include <memory>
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
    RenderTexture();
    ~RenderTexture() override;
    bool initWithWidthAndHeight(int width, int height, PixelFormat format, unsigned int depthStencil);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Publishes the pixels to the texture of the sprite.
    void end();
    void clear(float r, float g, float b, float a);
    bool isDrawing() const { return drawing_; }

    // A drawing begun while on is composited on a worker thread, as a GPU pass would be, instead of in
    // the frame that draws it: the visits only record, end starts the worker. The bytes are the same. A
    // read of the canvas (getCanvas, newImage, the next begin or clear) waits for the worker; the texture
    // holds the drawing from the start of the first frame after the worker is done. A custom program's
    // fragment hook draws in the frame, and so does what follows it in that drawing.
    void setCompositeOffThread(bool on) { offThread_ = on; }
    bool isCompositing() const { return job_ != nullptr; }
    // ready gets the picture newImage would give (count 1, the callee's), on the engine thread: at once
    // when no composite is in flight, else when it is delivered. The worker's own picture goes to the
    // first that asks, so asking after the delivery copies nothing in the frame either.
    void whenComposited(std::function<void(Image* picture)> ready);
    // Delivers the composites that are done (each frame's start), or waits for all of them first.
    static void deliverComposited();
    static void finishComposites();
    // Waits for every composite in flight to be done, without delivering: the next frame's start does.
    static void awaitComposites();
    // Waits for every composite in flight and publishes it, dropping what waits on it (an engine reset).
    static void dropComposites();

    // The canvas's texture on a sprite flipped in y, centred on the render texture's origin.
    Sprite* getSprite() const { return sprite_.get(); }
    Texture2D* getTexture() const { return texture_.get(); }
    const Canvas& getCanvas() const;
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
    struct Composite;

    void publish();
    // Draws now, or records for the worker while recording.
    void composite(const Canvas::Quad& quad, Texture2D* source);
    void fill(const AffineTransform& transform, const Size& size, const Rgba& color, const BlendFunc& blend);
    // Draws what was recorded so far in the frame, and the rest of the drawing too.
    void stopRecording();
    void startComposite();
    // Waits for the worker, publishes its drawing and runs what waits on it (unless dropped).
    void finishComposite(bool runWaiting = true);
    void forgetDelivered();

    Canvas canvas_;
    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
    PixelFormat format_ = PixelFormat::RGBA8888;
    unsigned int depthStencil_ = NONE;
    bool drawing_ = false;
    bool offThread_ = false;
    bool recording_ = false;
    std::unique_ptr<Composite> draft_;  // what the drawing under way recorded
    std::unique_ptr<Composite> job_;    // the worker's, until delivered
    Image* delivered_ = nullptr;        // the worker's picture when none waited for it, until drawn again
    std::vector<Renderer::Command> commands_;
};

}  // namespace eng
