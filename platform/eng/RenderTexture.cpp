#include "eng/RenderTexture.h"

#include <map>

#include "eng/Director.h"
#include "eng/GLProgram.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/ProgressTimer.h"
#include "eng/Scale9Sprite.h"
#include "eng/spine/SkeletonAnimation.h"

namespace eng {
namespace {

std::map<std::string, FragmentHook>& hooks() {
    static std::map<std::string, FragmentHook> table;
    return table;
}

std::vector<RenderTexture*>& activeTargets() {
    static std::vector<RenderTexture*> stack;
    return stack;
}

Rgba tintOf(const Node* node, bool premultiplied, const spine::SlotColor& extra = {}) {
    Color3B c = node->getDisplayedColor();
    float a = node->getDisplayedOpacity() / 255.0f * extra.a;
    float r = c.r / 255.0f * extra.r, g = c.g / 255.0f * extra.g, b = c.b / 255.0f * extra.b;
    return premultiplied ? Rgba{r * a, g * a, b * a, a} : Rgba{r, g, b, a};
}

void fillQuad(Renderer::Command& cmd, const AffineTransform& t, const Size& size) {
    cmd.quad[0] = t.apply({0, 0});
    cmd.quad[1] = t.apply({0, size.height});
    cmd.quad[2] = t.apply({size.width, size.height});
    cmd.quad[3] = t.apply({size.width, 0});
}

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

void registerFragmentHook(const std::string& programKey, FragmentHook hook) { hooks()[programKey] = std::move(hook); }

void unregisterFragmentHook(const std::string& programKey) { hooks().erase(programKey); }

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

RenderTexture::~RenderTexture() {
    auto& stack = activeTargets();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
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
    texture->setPixels(canvas_.pixels(), width, height);
    int first = 0, last = 0;
    canvas_.takeChangedRows(first, last);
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

void RenderTexture::begin() {
    if (drawing_) return;
    drawing_ = true;
    // One drawing's record: a canvas drawn into all session long (a scratched cover) would otherwise keep
    // every stamp it ever took.
    commands_.clear();
    activeTargets().push_back(this);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    canvas_.clear(Color4B(byte(r), byte(g), byte(b), byte(a)));
    if (!drawing_) publish();
}

// Only the rows drawn since the last publish are copied: a brush stroke touches a band, not the canvas.
void RenderTexture::publish() {
    int first = 0, last = 0;
    canvas_.takeChangedRows(first, last);
    texture_->setPixelRows(canvas_.pixels(), canvas_.getWidth(), canvas_.getHeight(), first, last);
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    auto& stack = activeTargets();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    publish();
}

Image* RenderTexture::newImage(bool) const {
    auto* image = new Image();
    image->initWithRawData(canvas_.pixels().data(), canvas_.pixels().size(), canvas_.getWidth(),
                           canvas_.getHeight(), 8, true);
    return image;
}

void RenderTexture::drawSubtree(Node* node) {
    if (!node || !node->isVisible()) return;
    AffineTransform parentWorld =
        node->getParent() ? node->getParent()->getNodeToWorldTransform() : AffineTransform::IDENTITY;
    // Walks like a visit: children below zero, the node, the rest.
    std::function<void(Node*, const AffineTransform&)> walk = [&](Node* n, const AffineTransform& parent) {
        if (!n->isVisible()) return;
        AffineTransform world = parent.concat(n->getNodeToParentTransform());
        n->sortAllChildren();
        RefVector<Node> children = n->getChildren().snapshot();
        size_t i = 0;
        for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) walk(children.at(i), world);
        drawNode(n, world);
        for (; i < children.size(); ++i) walk(children.at(i), world);
    };
    walk(node, parentWorld);
}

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
    bool custom = !cmd.programKey.empty() && cmd.programKey != GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR &&
                  cmd.programKey != GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
    auto hook = custom ? hooks().find(cmd.programKey) : hooks().end();

    if (custom) {
        cmd.kind = "program";
        if (hook != hooks().end()) {
            hook->second(node, canvas_, world);
            cmd.result = "hook";
        }
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        cmd.kind = "sprite";
        cmd.texture = sprite->getTexture();
        cmd.blend = sprite->getBlendFunc();
        if (hasPixels(sprite->getTexture()) && !sprite->isTextureRectRotated()) {
            canvas_.drawQuad(spriteQuad(sprite, world, sprite->getContentSize(), sprite->getTextureRect()));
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
                    q.sourceRect = Rect(rect.origin.x + xs[col], rect.origin.y + original.height - ys[row + 1],
                                        xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
                    q.tint = tintOf(nine, texture->hasPremultipliedAlpha());
                    canvas_.drawQuad(q);
                }
            }
            cmd.result = "composited";
        }
    } else if (auto* layer = dynamic_cast<LayerColor*>(node)) {
        cmd.kind = "colour layer";
        cmd.blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        canvas_.fillRect(world, layer->getContentSize(), tintOf(layer, false), cmd.blend);
        cmd.result = "composited";
    } else if (auto* timer = dynamic_cast<ProgressTimer*>(node)) {
        cmd.kind = timer->getType() == ProgressTimer::Type::BAR ? "bar timer" : "radial timer";
        Sprite* sprite = timer->getSprite();
        if (sprite) {
            cmd.texture = sprite->getTexture();
            cmd.blend = sprite->getBlendFunc();
        }
        if (timer->getType() == ProgressTimer::Type::BAR && sprite && hasPixels(sprite->getTexture())) {
            Rect bar = timer->getBarRect();
            Canvas::Quad q = spriteQuad(sprite, world, timer->getContentSize(), sprite->getTextureRect());
            q.tint = tintOf(timer, sprite->getTexture()->hasPremultipliedAlpha());
            q.clip = &bar;
            canvas_.drawQuad(q);
            cmd.result = "composited";
        }
    } else if (auto* skeleton = dynamic_cast<SkeletonAnimation*>(node)) {
        cmd.kind = "skeleton";
        cmd.blend = skeleton->getBlendFunc();
        AffineTransform toWorld = world.concat(skeleton->getSkeletonToNodeTransform());
        std::vector<float> xy;
        bool drew = false;
        for (const auto& slot : skeleton->getSkeleton()->getSlots()) {
            if (!slot.attachment || slot.attachment->getType() != spine::AttachmentType::Region) continue;
            auto* region = static_cast<spine::RegionAttachment*>(slot.attachment);
            auto* texture = region->rendererData.textureAs<Texture2D>();
            if (!hasPixels(texture) || region->rendererData.vertices.size() != 4 || slot.color.a <= 0) continue;
            skeleton->getSkeleton()->computeSlotVertices(slot, xy);
            // The quad's corners span an affine frame: bottom-left origin, right and up edges.
            Vec2 bl = toWorld.apply({xy[0], xy[1]}), tl = toWorld.apply({xy[2], xy[3]});
            Vec2 br = toWorld.apply({xy[6], xy[7]});
            Canvas::Quad q;
            q.transform = {br.x - bl.x, br.y - bl.y, tl.x - bl.x, tl.y - bl.y, bl.x, bl.y};
            q.size = {1, 1};
            q.source = texture->pixelSource();
            const auto& v = region->rendererData.vertices;
            float texW = static_cast<float>(texture->getPixelsWide()), texH = static_cast<float>(texture->getPixelsHigh());
            float u0 = std::min(v[spine::TopLeft].u, v[spine::BottomRight].u);
            float v0 = std::min(v[spine::TopLeft].v, v[spine::BottomRight].v);
            q.sourceRect = Rect(u0 * texW, v0 * texH, std::fabs(v[spine::BottomRight].u - v[spine::TopLeft].u) * texW,
                                std::fabs(v[spine::BottomRight].v - v[spine::TopLeft].v) * texH);
            q.flipX = v[spine::TopLeft].u > v[spine::BottomRight].u;
            q.flipY = v[spine::TopLeft].v > v[spine::BottomRight].v;
            spine::SlotColor color = slot.color;
            color.r *= region->color.r; color.g *= region->color.g; color.b *= region->color.b; color.a *= region->color.a;
            q.tint = tintOf(skeleton, texture->hasPremultipliedAlpha(), color);
            q.blend = slot.data->additiveBlending ? BlendFunc{gl::ONE, gl::ONE} : skeleton->getBlendFunc();
            canvas_.drawQuad(q);
            drew = true;
        }
        if (drew) cmd.result = "composited";
    }
    commands_.push_back(cmd);
    Director::getInstance()->getRenderer()->addCommand(cmd);
}

}  // namespace eng
