/*
 * Composites node trees into a pixel canvas in software. While a render texture is current,
 * Node::visit() hands subtrees to it; drawSubtree walks them and drawNode turns each node into
 * quads or fills. These either reach the canvas at once or, in an off-thread drawing, are recorded
 * in a draft that end gives to a worker. Until that worker is joined the canvas belongs to it, so
 * whatever touches the canvas goes through finishComposite first. The stack of begun targets and
 * the list of textures in flight are shared by all render textures and have no lock: only the
 * engine thread may use them.
 */
#include "eng/RenderTexture.h"

#include <atomic>
#include <map>
#include <optional>
#include <thread>
#include <utility>

#include "eng/Director.h"
#include "eng/GLProgram.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/ProgressTimer.h"
#include "eng/Scale9Sprite.h"
#include "eng/spine/SkeletonAnimation.h"

namespace eng {
namespace {

// Built on first use, so a hook can be registered from another file's static initialiser.
std::map<std::string, FragmentHook>& hooks() {
    static std::map<std::string, FragmentHook> table;
    return table;
}

// Begun and not yet ended, the newest last. The pointers are not retained, so end and the
// destructor must both take the texture off.
std::vector<RenderTexture*>& activeTargets() {
    static std::vector<RenderTexture*> stack;
    return stack;
}

// Render textures whose worker has not been delivered yet, held so they outlive their worker.
std::vector<RefPtr<RenderTexture>>& inFlight() {
    static std::vector<RefPtr<RenderTexture>> list;
    return list;
}

// Multiplies the node's displayed colour and opacity by extra; premultiplied textures need the
// colour scaled by alpha too. With extra all 1, colour (255, 128, 0) at opacity 128 gives {1,
// 0.502, 0, 0.502} straight and {0.502, 0.252, 0, 0.502} premultiplied.
Rgba tintOf(const Node* node, bool premultiplied, const spine::SlotColor& extra = {}) {
    Color3B c = node->getDisplayedColor();
    float a = node->getDisplayedOpacity() / 255.0f * extra.a;
    float r = c.r / 255.0f * extra.r, g = c.g / 255.0f * extra.g, b = c.b / 255.0f * extra.b;
    return premultiplied ? Rgba{r * a, g * a, b * a, a} : Rgba{r, g, b, a};
}

// Corners go round from the node's origin: (0, 0), (0, height), (width, height), (width, 0). They
// only describe the command; the pixels are drawn from a Canvas::Quad.
void fillQuad(Renderer::Command& cmd, const AffineTransform& t, const Size& size) {
    cmd.quad[0] = t.apply({0, 0});
    cmd.quad[1] = t.apply({0, size.height});
    cmd.quad[2] = t.apply({size.width, size.height});
    cmd.quad[3] = t.apply({size.width, 0});
}

// The sprite must have a texture, so callers check hasPixels first. Size and rect are separate
// arguments because a bar timer stretches its sprite's rect over its own content size.
Canvas::Quad spriteQuad(const Sprite* sprite, const AffineTransform& world, const Size& size, const Rect& rect) {
    Canvas::Quad q;
    q.transform = world;
    q.size = size;
    q.source = sprite->getTexture()->pixelSource();
    q.sourceRect = rect;
    q.flipX = sprite->isFlippedX();
    q.flipY = sprite->isFlippedY();
    q.tint = tintOf(sprite, sprite->getTexture()->hasPremultipliedAlpha());
    q.blend = sprite->getBlendFunc();
    return q;
}

bool hasPixels(const Texture2D* texture) { return texture && texture->hasPixels(); }

}  // namespace

// A drawing for the worker: the draws in order, the textures they sample (kept alive on the engine thread),
// and what the worker hands back.
struct RenderTexture::Composite {
    // Run on the worker, so each closure holds its own copy of its arguments and must not touch
    // nodes.
    std::vector<std::function<void(Canvas&)>> draws;
    // Reference counts are plain integers, so these are retained and released on the engine thread
    // only; the worker just reads the pixels.
    std::vector<RefPtr<Texture2D>> sources;
    std::vector<std::function<void(Image*)>> waiting;
    std::thread worker;
    // Set last by the worker, with release order: whoever loads true with acquire also sees
    // published and picture complete.
    std::atomic<bool> done{false};
    std::vector<uint8_t> published;  // the canvas's copy for the texture
    Image* picture = nullptr;        // the canvas's copy for whoever waits

    // The join comes first because the worker writes picture, and because destroying a joinable
    // std::thread ends the process. picture is null here once it has been handed on.
    ~Composite() {
        if (worker.joinable()) worker.join();
        if (picture) picture->release();
    }
    // Serves two questions: whether a draft already holds a texture, and whether a worker may be
    // reading one that is about to change.
    bool samples(const Texture2D* texture) const {
        return std::any_of(sources.begin(), sources.end(), [&](const RefPtr<Texture2D>& t) { return t.get() == texture; });
    }
};

// A second hook for the same key replaces the first.
void registerFragmentHook(const std::string& programKey, FragmentHook hook) { hooks()[programKey] = std::move(hook); }

void unregisterFragmentHook(const std::string& programKey) { hooks().erase(programKey); }

// With a target current, the whole subtree is diverted into its canvas and the renderer's own
// visit is skipped. Otherwise the visit starts from the parent's world transform, or identity for
// a node without a parent.
void Node::visit() {
    if (RenderTexture* target = RenderTexture::current()) {
        target->drawSubtree(this);
        return;
    }
    Renderer* renderer = Director::getInstance()->getRenderer();
    AffineTransform parentWorld = getParent() ? getParent()->getNodeToWorldTransform() : AffineTransform::IDENTITY;
    visit(renderer, parentWorld);
}

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format, unsigned int depthStencil) {
    return createWith<RenderTexture>(
        [&](RenderTexture& rt) { return rt.initWithWidthAndHeight(width, height, format, depthStencil); });
}

RenderTexture::RenderTexture() = default;

// A texture destroyed between begin and end would otherwise stay on the stack as a dangling
// current(). The worker must be joined before the members go, since it writes to canvas_.
RenderTexture::~RenderTexture() {
    auto& stack = activeTargets();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    job_.reset();  // joins a worker still drawing into this canvas
    forgetDelivered();
}

// The kept picture shows the last composited drawing, so it has to go as soon as the canvas is
// about to change.
void RenderTexture::forgetDelivered() {
    if (delivered_) delivered_->release();
    delivered_ = nullptr;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, PixelFormat format, unsigned int depthStencil) {
    if (width <= 0 || height <= 0) {
        log("RenderTexture: bad size %dx%d", width, height);
        return false;
    }
    if (!Node::init()) return false;
    canvas_.resize(width, height);
    format_ = format;
    depthStencil_ = depthStencil;
    auto* texture = new Texture2D();
    texture->initWithSize("RenderTexture", width, height);
    // Both start transparent and untouched: a capture's first frame need not fault in its pages.
    texture->setBlankPixels(width, height);
    int first = 0, last = 0;
    // The result is discarded: canvas and texture are equally blank, so the first publish need not
    // copy rows nobody has drawn.
    canvas_.takeChangedRows(first, last);
    // The RefPtr takes its own count; the release below drops the one from new, leaving texture_
    // to keep the object alive.
    texture_ = texture;
    texture->release();
    sprite_ = Sprite::createWithTexture(texture);
    // GL render targets come out upside down; the sprite flips them back.
    sprite_->setFlippedY(true);
    addChild(sprite_.get());
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

RenderTexture* RenderTexture::current() {
    auto& stack = activeTargets();
    return stack.empty() ? nullptr : stack.back();
}

// A second begin before end does nothing, so it keeps the record and the stack as they are. The
// canvas is not cleared: a new drawing goes on top of the old pixels.
void RenderTexture::begin() {
    if (drawing_) return;
    finishComposite();
    forgetDelivered();
    drawing_ = true;
    // Read once per drawing: switching offThread_ before end affects only the next one.
    recording_ = offThread_;
    if (recording_) draft_ = std::make_unique<Composite>();
    // One drawing's record: a canvas drawn into all session long (a scratched cover) would otherwise keep
    // every stamp it ever took.
    commands_.clear();
    activeTargets().push_back(this);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    // Must come before the clear, so that an off-thread drawing records the clear as its first
    // step.
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // Clamps before rounding, so 1.2 gives 255 rather than wrapping; 0.5 gives 127.5, which rounds
    // to 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    const Color4B colour(byte(r), byte(g), byte(b), byte(a));
    if (recording_) {
        draft_->draws.push_back([colour](Canvas& canvas) { canvas.clear(colour); });
        return;
    }
    finishComposite();
    forgetDelivered();
    canvas_.clear(colour);
    // Outside a drawing no end will follow, so the pixels are published here.
    if (!drawing_) publish();
}

// Only the rows drawn since the last publish are copied: a brush stroke touches a band, not the canvas.
void RenderTexture::publish() {
    // A worker sampling this texture must be done before its pixels change.
    for (const RefPtr<RenderTexture>& other : std::vector<RefPtr<RenderTexture>>(inFlight()))
        if (other->job_ && other->job_->samples(texture_.get())) other->finishComposite();
    int first = 0, last = 0;
    canvas_.takeChangedRows(first, last);
    texture_->setPixelRows(canvas_.pixels(), canvas_.getWidth(), canvas_.getHeight(), first, last);
}

// Without a begin this does nothing. The texture is removed wherever it stands in the stack, so
// drawings of different targets need not end in reverse order.
void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    auto& stack = activeTargets();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    // False as well when a fragment hook stopped the recording: the canvas is then already drawn
    // and is published below.
    if (recording_) {
        startComposite();
        return;
    }
    publish();
}

void RenderTexture::startComposite() {
    recording_ = false;
    // The worker keeps a raw pointer to the Composite. It stays valid when finishComposite moves
    // the unique_ptr, because the heap object itself does not move.
    job_ = std::move(draft_);
    Composite* job = job_.get();
    Canvas* canvas = &canvas_;
    // The engine thread leaves the canvas alone until the worker is joined.
    job->worker = std::thread([job, canvas] {
        for (auto& draw : job->draws) draw(*canvas);
        job->published = canvas->pixels();
        job->picture = new Image();
        job->picture->initWithRawData(canvas->pixels().data(), canvas->pixels().size(), canvas->getWidth(),
                                      canvas->getHeight(), 8, true);
        job->done.store(true, std::memory_order_release);
    });
    // Retains this texture, so dropping every other reference cannot destroy the canvas under the
    // worker.
    inFlight().push_back(this);
}

void RenderTexture::finishComposite(bool runWaiting) {
    if (!job_) return;
    RefPtr<RenderTexture> hold(this);  // leaving the list may drop the last reference
    // job_ is emptied before anything else runs, so a waiting callback that calls newImage or
    // getCanvas comes back here and returns at once instead of waiting on the same job.
    std::unique_ptr<Composite> job = std::move(job_);
    if (job->worker.joinable()) job->worker.join();  // awaitComposites may have joined it
    auto& list = inFlight();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const RefPtr<RenderTexture>& t) { return t.get() == this; }),
               list.end());
    // The worker copied the canvas already: the texture takes that copy instead of making its own.
    int first = 0, last = 0;
    // Resets the changed range: the texture is about to get the whole canvas, and the next publish
    // should copy only later rows.
    canvas_.takeChangedRows(first, last);
    texture_->setPixels(std::move(job->published), canvas_.getWidth(), canvas_.getHeight());
    // When dropped, the callbacks are destroyed unrun and the Composite's destructor releases the
    // picture.
    if (!runWaiting) return;
    if (job->waiting.empty()) delivered_ = std::exchange(job->picture, nullptr);
    // The worker made one picture, so the first waiter gets it and each other one a fresh copy:
    // three waiters cost two copies here. Each callee owns its image.
    for (size_t i = 0; i < job->waiting.size(); ++i) job->waiting[i](i == 0 ? std::exchange(job->picture, nullptr) : newImage());
}

// An empty callback is ignored. Between begin and end there is no job yet, so ready runs at once
// with the canvas as it stands.
void RenderTexture::whenComposited(std::function<void(Image*)> ready) {
    if (!ready) return;
    if (job_) {
        job_->waiting.push_back(std::move(ready));
        return;
    }
    // The kept picture is given away once; asking again copies the canvas.
    ready(delivered_ ? std::exchange(delivered_, nullptr) : newImage());
}

void RenderTexture::deliverComposited() {
    // Iterates over a retained copy, as finishComposite removes entries from the list. A callback
    // may also have finished a later entry already, hence the test of job_.
    for (const RefPtr<RenderTexture>& texture : std::vector<RefPtr<RenderTexture>>(inFlight()))
        if (texture->job_ && texture->job_->done.load(std::memory_order_acquire)) texture->finishComposite();
}

// Takes the front until the list is empty, so composites started by the callbacks are finished
// too. The temporary RefPtr keeps the texture alive while its entry is erased.
void RenderTexture::finishComposites() {
    while (!inFlight().empty()) RefPtr<RenderTexture>(inFlight().front())->finishComposite();
}

// Only joins, so the list does not change under the loop. The jobs stay in it with done set, ready
// for deliverComposited.
void RenderTexture::awaitComposites() {
    for (const RefPtr<RenderTexture>& texture : inFlight())
        if (texture->job_ && texture->job_->worker.joinable()) texture->job_->worker.join();
}

// The pixels still reach the textures; only the callbacks are lost.
void RenderTexture::dropComposites() {
    while (!inFlight().empty()) RefPtr<RenderTexture>(inFlight().front())->finishComposite(false);
}

// May run waiting callbacks before it returns. Don't keep the reference past the end of a later
// off-thread drawing, when a worker writes to the canvas.
const Canvas& RenderTexture::getCanvas() const {
    const_cast<RenderTexture*>(this)->finishComposite();
    return canvas_;
}

void RenderTexture::composite(const Canvas::Quad& quad, Texture2D* source) {
    if (!recording_) {
        canvas_.drawQuad(quad);
        return;
    }
    // One entry is enough however many quads sample the texture: a nine-slice records nine draws
    // but one source.
    if (!draft_->samples(source)) draft_->sources.emplace_back(source);
    Canvas::Quad copy = quad;
    // quad.clip points at the caller's rect, which may be a local gone by the time the worker
    // runs. The rect is copied, and the pointer is set inside the closure when it runs, since
    // moving the closure also moves its copy.
    std::optional<Rect> clip;
    if (quad.clip) clip = *quad.clip;
    draft_->draws.push_back([copy, clip](Canvas& canvas) mutable {
        copy.clip = clip ? &*clip : nullptr;
        canvas.drawQuad(copy);
    });
}

void RenderTexture::fill(const AffineTransform& transform, const Size& size, const Rgba& color, const BlendFunc& blend) {
    if (!recording_) {
        canvas_.fillRect(transform, size, color, blend);
        return;
    }
    // Captures by value, as the arguments are references into the caller's frame.
    draft_->draws.push_back([=](Canvas& canvas) { canvas.fillRect(transform, size, color, blend); });
}

// Replays the recorded draws in order on the engine thread, so whatever draws next lands on top of
// them. From here composite and fill write straight to the canvas, and end publishes without a
// worker.
void RenderTexture::stopRecording() {
    if (!recording_) return;
    recording_ = false;
    for (auto& draw : draft_->draws) draw(canvas_);
    draft_.reset();
}

// Waits for a worker first, so the image holds the last ended drawing, and its waiting callbacks
// run before the copy is made.
Image* RenderTexture::newImage(bool) const {
    const_cast<RenderTexture*>(this)->finishComposite();
    auto* image = new Image();
    image->initWithRawData(canvas_.pixels().data(), canvas_.pixels().size(), canvas_.getWidth(),
                           canvas_.getHeight(), 8, true);
    return image;
}

void RenderTexture::drawSubtree(Node* node) {
    if (!node || !node->isVisible()) return;
    // The subtree is placed by its own ancestors, not relative to this render texture: a node at
    // (100, 50) in the world lands at (100, 50) on the canvas.
    AffineTransform parentWorld =
        node->getParent() ? node->getParent()->getNodeToWorldTransform() : AffineTransform::IDENTITY;
    // Walks like a visit: children below zero, the node, the rest.
    std::function<void(Node*, const AffineTransform&)> walk = [&](Node* n, const AffineTransform& parent) {
        if (!n->isVisible()) return;
        AffineTransform world = parent.concat(n->getNodeToParentTransform());
        // The loops below need the children in z-order, as the first stops at the first one not
        // below zero. With orders -1, 0 and 2, the child at -1 is drawn, then the node, then the
        // others.
        n->sortAllChildren();
        // The retained copy keeps the walk valid if a fragment hook adds or removes children.
        RefVector<Node> children = n->getChildren().snapshot();
        size_t i = 0;
        for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) walk(children.at(i), world);
        drawNode(n, world);
        for (; i < children.size(); ++i) walk(children.at(i), world);
    };
    walk(node, parentWorld);
}

// Each node leaves one command, whether or not it leaves pixels. The result starts as "recorded"
// and changes only in a branch that draws, so nodes without pixels or of other types keep it.
void RenderTexture::drawNode(Node* node, const AffineTransform& world) {
    Renderer::Command cmd;
    cmd.node = node;
    cmd.name = node->getName();
    cmd.target = getName().empty() ? "RenderTexture" : getName();
    cmd.result = "recorded";
    cmd.kind = "node";
    fillQuad(cmd, world, node->getContentSize());
    if (GLProgramState* state = node->getGLProgramState()) {
        cmd.programKey = state->getGLProgram()->getKey();
        cmd.uniforms = state->describeUniforms();
    }
    // A custom program is one with a key other than the two standard ones. It takes precedence
    // over the node's type: a sprite with a custom program and no hook is not drawn as a plain
    // sprite.
    bool custom = !cmd.programKey.empty() && cmd.programKey != GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR &&
                  cmd.programKey != GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
    auto hook = custom ? hooks().find(cmd.programKey) : hooks().end();

    if (custom) {
        cmd.kind = "program";
        if (hook != hooks().end()) {
            // The hook writes to canvas_ directly, so what was recorded earlier has to be there
            // already or it would end up over the hook's drawing.
            stopRecording();
            hook->second(node, canvas_, world);
            cmd.result = "hook";
        }
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        cmd.kind = "sprite";
        cmd.texture = sprite->getTexture();
        cmd.blend = sprite->getBlendFunc();
        // Sprites whose texture rect is rotated are not composited and stay "recorded".
        if (hasPixels(sprite->getTexture()) && !sprite->isTextureRectRotated()) {
            composite(spriteQuad(sprite, world, sprite->getContentSize(), sprite->getTextureRect()), sprite->getTexture());
            cmd.result = "composited";
        }
    } else if (auto* nine = dynamic_cast<Scale9Sprite*>(node)) {
        cmd.kind = "nine-slice";
        cmd.texture = nine->getTexture();
        if (hasPixels(nine->getTexture())) {
            Rect targets[9];
            nine->getSlices(targets);
            const Rect& rect = nine->getTextureRect();
            const Rect& caps = nine->getCapInsets();
            const Size& original = nine->getOriginalSize();
            // Source bands, bottom-up like the caps, then turned into texture rows from the top.
            const float xs[4] = {0, caps.getMinX(), caps.getMaxX(), original.width};
            const float ys[4] = {0, caps.getMinY(), caps.getMaxY(), original.height};
            Texture2D* texture = nine->getTexture();
            for (int row = 0; row < 3; ++row) {
                for (int col = 0; col < 3; ++col) {
                    const Rect& target = targets[row * 3 + col];
                    Canvas::Quad q;
                    q.transform = world.concat(AffineTransform::translation(target.origin.x, target.origin.y));
                    q.size = target.size;
                    q.source = texture->pixelSource();
                    // Row 0 is the bottom band, while texture rows count from the top. With height
                    // 30 and caps from 10 to 20, ys is 0, 10, 20, 30: row 0 starts at 30 - 10 = 20
                    // and row 2 at 30 - 30 = 0, each 10 high.
                    q.sourceRect = Rect(rect.origin.x + xs[col], rect.origin.y + original.height - ys[row + 1],
                                        xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
                    q.tint = tintOf(nine, texture->hasPremultipliedAlpha());
                    composite(q, texture);
                }
            }
            cmd.result = "composited";
        }
    } else if (auto* layer = dynamic_cast<LayerColor*>(node)) {
        cmd.kind = "colour layer";
        cmd.blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        // Needs no texture, so it is always drawn; the straight tint matches the non-premultiplied
        // blend.
        fill(world, layer->getContentSize(), tintOf(layer, false), cmd.blend);
        cmd.result = "composited";
    } else if (auto* timer = dynamic_cast<ProgressTimer*>(node)) {
        cmd.kind = timer->getType() == ProgressTimer::Type::BAR ? "bar timer" : "radial timer";
        Sprite* sprite = timer->getSprite();
        if (sprite) {
            cmd.texture = sprite->getTexture();
            cmd.blend = sprite->getBlendFunc();
        }
        // Radial timers are only recorded.
        if (timer->getType() == ProgressTimer::Type::BAR && sprite && hasPixels(sprite->getTexture())) {
            Rect bar = timer->getBarRect();
            Canvas::Quad q = spriteQuad(sprite, world, timer->getContentSize(), sprite->getTextureRect());
            // Replaces the sprite's tint: the timer's own colour and opacity count here.
            q.tint = tintOf(timer, sprite->getTexture()->hasPremultipliedAlpha());
            q.clip = &bar;
            composite(q, sprite->getTexture());
            cmd.result = "composited";
        }
    } else if (auto* skeleton = dynamic_cast<SkeletonAnimation*>(node)) {
        cmd.kind = "skeleton";
        cmd.blend = skeleton->getBlendFunc();
        AffineTransform toWorld = world.concat(skeleton->getSkeletonToNodeTransform());
        std::vector<float> xy;
        bool drew = false;
        for (const auto& slot : skeleton->getSkeleton()->getSlots()) {
            // The type check is what makes the static_cast below valid.
            if (!slot.attachment || slot.attachment->getType() != spine::AttachmentType::Region) continue;
            auto* region = static_cast<spine::RegionAttachment*>(slot.attachment);
            auto* texture = region->rendererData.textureAs<Texture2D>();
            if (!hasPixels(texture) || region->rendererData.vertices.size() != 4 || slot.color.a <= 0) continue;
            skeleton->getSkeleton()->computeSlotVertices(slot, xy);
            // The quad's corners span an affine frame: bottom-left origin, right and up edges.
            Vec2 bl = toWorld.apply({xy[0], xy[1]}), tl = toWorld.apply({xy[2], xy[3]});
            Vec2 br = toWorld.apply({xy[6], xy[7]});
            Canvas::Quad q;
            // Maps the unit square onto the quad: (0, 0) to bl, (1, 0) to br, (0, 1) to tl. With
            // bl (10, 20), br (30, 20) and tl (10, 60) it is {20, 0, 0, 40, 10, 20}, and (0.5,
            // 0.5) lands on (20, 40).
            q.transform = {br.x - bl.x, br.y - bl.y, tl.x - bl.x, tl.y - bl.y, bl.x, bl.y};
            q.size = {1, 1};
            q.source = texture->pixelSource();
            const auto& v = region->rendererData.vertices;
            float texW = static_cast<float>(texture->getPixelsWide()), texH = static_cast<float>(texture->getPixelsHigh());
            // A mirrored region has its coordinates swapped, so the rect takes the smaller one and
            // the flips below keep the direction. In a texture 256 wide, u from 0.5 to 0.25 gives
            // x 64, width 64 and flipX.
            float u0 = std::min(v[spine::TopLeft].u, v[spine::BottomRight].u);
            float v0 = std::min(v[spine::TopLeft].v, v[spine::BottomRight].v);
            q.sourceRect = Rect(u0 * texW, v0 * texH, std::fabs(v[spine::BottomRight].u - v[spine::TopLeft].u) * texW,
                                std::fabs(v[spine::BottomRight].v - v[spine::TopLeft].v) * texH);
            q.flipX = v[spine::TopLeft].u > v[spine::BottomRight].u;
            q.flipY = v[spine::TopLeft].v > v[spine::BottomRight].v;
            spine::SlotColor color = slot.color;
            // Slot and region colours multiply here, and tintOf adds the skeleton node's own
            // colour and opacity.
            color.r *= region->color.r; color.g *= region->color.g; color.b *= region->color.b; color.a *= region->color.a;
            q.tint = tintOf(skeleton, texture->hasPremultipliedAlpha(), color);
            q.blend = slot.data->additiveBlending ? BlendFunc{gl::ONE, gl::ONE} : skeleton->getBlendFunc();
            composite(q, texture);
            drew = true;
        }
        if (drew) cmd.result = "composited";
    }
    // Stored and sent to the renderer in both modes, so in an off-thread drawing "composited" may
    // mean recorded for the worker, not yet drawn.
    commands_.push_back(cmd);
    Director::getInstance()->getRenderer()->addCommand(cmd);
}

}  // namespace eng
