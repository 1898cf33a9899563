/*
 * Stamps a brush image along a stroke onto an off-screen canvas, where it copies the target image,
 * lays a flat colour or fades what is there. The setters store their choices as uniforms on
 * paint_; draw moves paint_ to each point and visits it, and in software compositing the hook from
 * installProgram reads the uniforms back into stamp_ and shades the pixels. Plain copies and
 * erasures take shortcuts that must match shadeFragment, the general step. Alongside, a grid
 * records which cells the brush centre has reached. init has to succeed first, since it creates
 * the canvas, target_ and paint_ that the rest uses unchecked.
 */
#include "Component/smearnode/SmearNode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Component/smearnode/support/GLProgramUtility.h"
#include "Component/smearnode/support/SmearShaders.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"

using namespace eng;

namespace {
const char* const kProgramName = "SmearShaderName";

// std::floor as an int for the texel range, without the library call.
inline int floorToInt(float v) {
    // The cast rounds towards zero, so a negative fraction needs one taken off: -0.5 casts to 0,
    // which is above it, and gives -1.
    const int i = static_cast<int>(v);
    return i - (static_cast<float>(i) > v ? 1 : 0);
}

// The nearest texel of pixels already fetched, clamped to the edge.
inline const uint8_t* texelOf(const PixelSource& pixels, const Vec2& coord) {
    // On a 4-wide image 0.5 picks texel 2, while 1.0 gives 4 and is clamped to 3.
    const int x = std::clamp(floorToInt(coord.x * static_cast<float>(pixels.width)), 0, pixels.width - 1);
    const int y = std::clamp(floorToInt(coord.y * static_cast<float>(pixels.height)), 0, pixels.height - 1);
    return pixels.rgba + (static_cast<size_t>(y) * static_cast<size_t>(pixels.width) + static_cast<size_t>(x)) * 4;
}

PixelSource pixelsOf(const Texture2D* texture) {
    if (!texture || !texture->hasPixels()) return {};
    return texture->pixelSource();
}
}  // namespace

const uint8_t* SmearNode::texelAt(const Texture2D* texture, const Vec2& coord) {
    const PixelSource pixels = pixelsOf(texture);
    return pixels.rgba ? texelOf(pixels, coord) : nullptr;
}

Rgba SmearNode::sampleTexture(const Texture2D* texture, const Vec2& coord) {
    const uint8_t* p = texelAt(texture, coord);
    if (!p) return {};
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

namespace {
// The fallback covers three cases: no program state, a name not bound yet, and a value bound as
// another type, such as an int read as a float.
template <class T>
T uniformOf(GLProgramState* state, const std::string& name, T fallback) {
    const UniformValue* u = state ? state->getUniform(name) : nullptr;
    if (!u) return fallback;
    const T* value = std::get_if<T>(&u->value);
    return value ? *value : fallback;
}

Texture2D* textureUniform(GLProgramState* state, const std::string& name) {
    // The temporary RefPtr is gone on return, so the pointer is good only while something else,
    // such as the bound uniform, holds the texture.
    return uniformOf<RefPtr<Texture2D>>(state, name, RefPtr<Texture2D>()).get();
}

Rgba scaled(const Rgba& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
Rgba times(const Rgba& a, const Rgba& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

// ---- Stroke points ----

std::vector<Vec2> smearMath::interpolate(const Vec2& from, const Vec2& to, float step) {
    std::vector<Vec2> points;
    // A spacing below 1 would never leave the start.
    const int spacing = std::max(1, static_cast<int>(step));
    const float d = from.distance(to);
    // From (0, 0) to (10, 0) with step 4 the points are x = 0, 4 and 8: the end itself is left
    // out. Below a distance of 1, n is 0, so no point is made and a d of 0 is never divided by.
    const int n = static_cast<int>(d);
    const Vec2 delta = to - from;
    for (int i = 0; i < n; i += spacing) points.push_back(from + delta * (static_cast<float>(i) / d));
    return points;
}

// ---- Creation ----

SmearNode* SmearNode::create(Sprite* target, Sprite* paint) {
    return createWithInit<SmearNode>(target, paint);
}

SmearNode* SmearNode::create(const std::string& targetFile, const std::string& paintFile) {
    Sprite* target = Sprite::create(targetFile);
    Sprite* paint = Sprite::create(paintFile);
    if (!target || !paint) {
        log("SmearNode: cannot load %s or %s", targetFile.c_str(), paintFile.c_str());
        return nullptr;
    }
    return create(target, paint);
}

SmearNode::~SmearNode() {
    // The hook captured this, so it must not outlive the node.
    if (!programKey_.empty()) unregisterFragmentHook(programKey_);
    removeAllChildren();
}

bool SmearNode::init(Sprite* target, Sprite* paint) {
    if (!target || !paint) return false;
    const Size size = target->getContentSize();
    if (!initWithWidthAndHeight(static_cast<int>(size.width), static_cast<int>(size.height), PixelFormat::RGBA8888,
                                NONE))
        return false;
    // The sprites passed in lend only their size and textures; the node works with a target_ and
    // paint_ of its own.
    target_ = Sprite::create();
    paint_ = Sprite::create();
    setCanvaSize(size);
    // The program goes onto paint_ before setPaint and setTarget bind their uniforms there. The
    // call is virtual, so a derived class installs its own program at this point, before the rest
    // of its own setup has run.
    initShader();
    setPaint(paint->getTexture(), PAINT);
    setTarget(target->getTexture());
    setPercentRect(Rect(0, 0, size.width, size.height));
    return true;
}

// ---- Shaders ----

bool SmearNode::installProgram(const std::string& key, const char* fragmentSource) {
    GLProgram* builtin =
        GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    GLProgram* program =
        GLProgramUtility::loadGLProgram(builtin ? builtin->getVertexSource() : "", fragmentSource, key);
    // Installing the program paint_ already carries also returns false, and initShader then leaves
    // the uniforms as they are.
    if (!program || program == paint_->getGLProgram()) return false;
    setGLProgram(paint_.get(), program);
    programKey_ = key;
    // Stands in for the fragment program when the canvas is composited in software.
    registerFragmentHook(key, [this](Node* node, Canvas& canvas, const AffineTransform& world) {
        auto* sprite = dynamic_cast<Sprite*>(node);
        if (!sprite) return;
        const Size size = sprite->getContentSize();
        if (size.width <= 0 || size.height <= 0) return;
        const BlendFunc blend = sprite->getBlendFunc();
        // Read once a stamp: looking the uniforms up for every pixel dominated a scratching frame.
        readStampInputs();
        // Both shortcuts and shadeFragment work from stamp_, so it has to be filled before this
        // choice is made.
        if (erasesPlainly(blend)) {
            const PixelSource brush{stamp_.brush->getPixels().data(), stamp_.brush->getPixelsWide(),
                                    stamp_.brush->getPixelsHigh()};
            canvas.fadeRect(world, size, brush, stamp_.brushAlphaAbove, stamp_.solidRate);
            return;
        }
        if (copiesPlainly(blend)) {
            copyStamp(canvas, world, size);
            return;
        }
        canvas.shadeRect(world, size, [&](const Vec2& local, Rgba& destination) {
            Rgba color;
            // Local y runs up from the brush's bottom and texture y down from its top: 10 units up
            // a 40-high brush is 0.75. A refused fragment leaves the destination as it was.
            if (!shadeFragment(Vec2(local.x / size.width, 1 - local.y / size.height), color)) return;
            destination = Canvas::blendPixel(color, destination, blend);
        });
    });
    return true;
}

void SmearNode::initShader() {
    if (!installProgram(GLProgramUtility::generatedUniqueGLProgramKey(kProgramName, this), smearShaders::kSmearFragment))
        return;
    bindPaintAlphaValue(0);
    bindTargetAlphaValue(0);
    setPaintHardness(1.0f);
    bindPaintTexture();
}

void SmearNode::readStampInputs() {
    GLProgramState* state = paint_->getGLProgramState();
    StampInputs& in = stamp_;
    in.brush = textureUniform(state, "s_texture_paint");
    in.brushAlphaAbove = uniformOf<float>(state, "f_alpha_value_paint", 0);
    in.colorEnabled = uniformOf<int>(state, "b_color_enable", 0) != 0;
    in.paintSize = uniformOf<Vec2>(state, "v_texSize_paint", Vec2());
    in.targetSize = uniformOf<Vec2>(state, "v_texSize_target", Vec2(1, 1));
    in.targetOffset = uniformOf<Vec2>(state, "v_texCoord_target", Vec2());
    in.target = textureUniform(state, "s_texture_target");
    in.targetAlphaFrom = uniformOf<float>(state, "f_alpha_value_target", 0);
    in.color = uniformOf<Color4F>(state, "v_color_target", Color4F());
    const Color3B tint = paint_->getDisplayedColor();
    // The tint comes from the sprite, not from a uniform, so paint_'s colour and opacity reach the
    // stamp. Anything but opaque white rules out copiesPlainly.
    in.tint = {tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, paint_->getDisplayedOpacity() / 255.0f};
    in.antiAliased = uniformOf<int>(state, "b_paint_anti_aliasing", 0) == 1;
    in.solid = uniformOf<int>(state, "b_solid_enable", 1) != 0;
    in.solidRate = uniformOf<float>(state, "f_solid_rate", 0);
}

// A target alpha limit above 0 could refuse pixels, so such a stamp goes through shadeFragment, as
// does a derived class whose plainFragment is false. With a solid rate of 0.25 a destination byte
// of 200 falls to 50, and an overlapping stamp fades it again.
bool SmearNode::erasesPlainly(const BlendFunc& blend) const {
    const StampInputs& in = stamp_;
    // The fragment step would write the fade alone, blended as destination times its alpha.
    return plainFragment() && !in.solid && in.targetAlphaFrom <= 0 && in.brush && in.brush->hasPixels() &&
           blend == BlendFunc{gl::ZERO, gl::SRC_ALPHA};
}

// An opaque white tint leaves the texel unscaled and ONE, ZERO drops the destination, so bytes can
// be copied without a trip through floats. setPaintType picks that blend for PAINT without
// anti-aliasing.
bool SmearNode::copiesPlainly(const BlendFunc& blend) const {
    const StampInputs& in = stamp_;
    // An untinted copy replacing the destination writes the target's texel as it stands.
    return plainFragment() && in.solid && !in.colorEnabled && !in.antiAliased && in.tint.r == 1 && in.tint.g == 1 &&
           in.tint.b == 1 && in.tint.a == 1 && in.brush && in.brush->hasPixels() && blend == BlendFunc{gl::ONE, gl::ZERO};
}

void SmearNode::copyStamp(Canvas& canvas, const AffineTransform& world, const Size& size) {
    const StampInputs& in = stamp_;
    // The float step's two alpha tests, decided once for each byte.
    std::array<bool, 256> brushTakes{}, targetRefuses{};
    // With both limits at 0.5, brush byte 127 (0.498) is refused and 128 (0.502) taken, and target
    // bytes up to 127 are refused. The tests differ at equality: brush alpha must exceed its
    // limit, target alpha may equal its own.
    for (int alpha = 0; alpha < 256; ++alpha) {
        brushTakes[static_cast<size_t>(alpha)] = alpha / 255.0f > in.brushAlphaAbove;
        targetRefuses[static_cast<size_t>(alpha)] = alpha / 255.0f < in.targetAlphaFrom;
    }
    static const uint8_t kNothing[4] = {0, 0, 0, 0};
    const PixelSource brush = pixelsOf(in.brush), target = pixelsOf(in.target);
    if (!brush.rgba) return;
    // The texture coordinates and texels are those of shadeFragment, expression for expression.
    canvas.shadeRows(world, size, [&](const Canvas::CoveredRow& row) {
        uint8_t* destination = row.pixels;
        for (int x = row.first; x <= row.last; ++x, destination += 4) {
            const Vec2 local = row.local(x);
            const Vec2 texCoord(local.x / size.width, 1 - local.y / size.height);
            if (!brushTakes[texelOf(brush, texCoord)[3]]) continue;
            const Vec2 at(in.targetOffset.x + texCoord.x * in.paintSize.x,
                          in.targetOffset.y + texCoord.y * in.paintSize.y);
            // Where the brush hangs over the target's edge it writes transparent pixels, clearing
            // the canvas there, unless a target limit above 0 refuses them.
            const uint8_t* color = kNothing;
            if (target.rgba && at.x >= 0 && at.y >= 0 && at.x < in.targetSize.x && at.y < in.targetSize.y)
                color = texelOf(target, Vec2(at.x / in.targetSize.x, at.y / in.targetSize.y));
            if (targetRefuses[color[3]]) continue;
            std::memcpy(destination, color, 4);
        }
    });
}

bool SmearNode::shadeFragment(const Vec2& texCoord, Rgba& out) {
    const StampInputs& in = stamp_;
    const Rgba brush = sampleTexture(in.brush, texCoord);
    // Painting and erasing both pass this test first, so fully transparent brush pixels leave the
    // canvas alone in either mode.
    if (brush.a <= in.brushAlphaAbove) return false;
    // Erasing writes a fixed fade, so the target is only read when its alpha can refuse the stamp.
    if (!in.solid && in.targetAlphaFrom <= 0) {
        out = Rgba{0, 0, 0, in.solidRate};
        return true;
    }
    Rgba color;
    if (!in.colorEnabled) {
        // Counted in target pixels from the top left: the brush's corner, set by
        // bindPaintPosition, plus the way across the brush.
        const Vec2 at(in.targetOffset.x + texCoord.x * in.paintSize.x, in.targetOffset.y + texCoord.y * in.paintSize.y);
        // Outside the target image nothing is copied.
        if (at.x < 0 || at.y < 0 || at.x >= in.targetSize.x || at.y >= in.targetSize.y) {
            color = {};
        } else {
            color = sampleTexture(in.target, Vec2(at.x / in.targetSize.x, at.y / in.targetSize.y));
        }
        // Only image pixels meet this limit; a flat colour skips it.
        if (color.a < in.targetAlphaFrom) return false;
    } else {
        color = {in.color.r, in.color.g, in.color.b, in.color.a};
    }
    color = times(in.tint, color);
    // All four channels are scaled, which suits the ONE, ONE_MINUS_SRC_ALPHA blend: opaque red
    // under a brush alpha of 0.5 becomes (0.5, 0, 0, 0.5) and covers half the destination.
    if (in.antiAliased) color = scaled(color, brush.a);
    out = in.solid ? color : Rgba{0, 0, 0, in.solidRate};
    return true;
}

void SmearNode::setGLProgram(Node* node, GLProgram* program) {
    if (!node) return;
    node->setGLProgram(program);
    for (Node* child : node->getChildren()) setGLProgram(child, program);
}

void SmearNode::bindPaintPosition(const Vec2& point) {
    const Size t = target_->getContentSize();
    const Size p = paint_->getContentSize();
    const Vec2 at = target_->getPosition();
    // Finds the brush's top left corner in the target, with y turned to run downwards. For a 200
    // by 100 target centred at (100, 50) and a 40 by 20 brush at that same point, x is 100 - 100 +
    // 100 - 20 = 80 and y is 100 - (0 + 50 + 10) = 40.
    GLProgramUtility::bindUniformVec2(
        paint_.get(), "v_texCoord_target",
        Vec2(point.x - at.x + t.width / 2 - p.width / 2, t.height - (point.y - at.y + t.height / 2 + p.height / 2)));
}

void SmearNode::bindPaintTexture() { bindPaintTexture(paint_->getTexture()); }

void SmearNode::bindPaintTexture(Texture2D* texture) {
    // The size is read from paint_, not from the texture, so setPaint must resize the sprite
    // before it binds.
    const Size size = texture ? paint_->getContentSize() : Size();
    GLProgramUtility::bindUniformVec2(paint_.get(), "v_texSize_paint", Vec2(size.width, size.height));
    GLProgramUtility::bindUniformTexture(paint_.get(), "s_texture_paint", texture);
}

void SmearNode::bindTargetTexture() {
    const Size size = target_->getContentSize();
    GLProgramUtility::bindUniformVec2(paint_.get(), "v_texSize_target", Vec2(size.width, size.height));
    GLProgramUtility::bindUniformTexture(paint_.get(), "s_texture_target", target_->getTexture());
}

void SmearNode::bindPaintAlphaValue(float alpha) {
    ENG_ASSERT(alpha >= 0 && alpha <= 1, "Apha value must in [0.0,1.0]");
    GLProgramUtility::bindUniformFloat(paint_.get(), "f_alpha_value_paint", alpha);
}

void SmearNode::bindTargetAlphaValue(float alpha) {
    ENG_ASSERT(alpha >= 0 && alpha <= 1, "Apha value must in [0.0,1.0]");
    GLProgramUtility::bindUniformFloat(paint_.get(), "f_alpha_value_target", alpha);
}

// ---- Brush and target ----

void SmearNode::setPaint(const std::string& file, PaintType type) {
    setPaint(Director::getInstance()->getTextureCache()->addImage(file), type);
}

void SmearNode::setPaint(Texture2D* texture, PaintType type) {
    // A null texture keeps the old brush, and its paint type too.
    if (!texture) return;
    paint_->setTexture(texture);
    paint_->setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    paint_->setContentSize(texture->getContentSize());
    bindPaintTexture();
    setPaintType(type);
}

void SmearNode::setTarget(const std::string& file) {
    setTarget(Director::getInstance()->getTextureCache()->addImage(file));
}

void SmearNode::setTarget(Texture2D* texture) {
    if (!texture || texture == target_->getTexture()) return;
    target_->setTexture(texture);
    target_->setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    // With a scale factor of 2, a texture of content size 100 by 50 gives a target of 200 by 100.
    // bindTargetTexture passes this size to the shader, so it is set first.
    target_->setContentSize(texture->getContentSize() * Director::getInstance()->getContentScaleFactor());
    const Size canvas = getSprite()->getContentSize();
    target_->setPosition(canvas.width / 2, canvas.height / 2);
    bindTargetTexture();
    GLProgramUtility::bindUniformInt(paint_.get(), "b_color_enable", 0);
}

void SmearNode::setTarget(const Color4B& color) {
    // From here shadeFragment writes the colour and no longer reads the target image, and
    // copiesPlainly stops applying.
    GLProgramUtility::bindUniformInt(paint_.get(), "b_color_enable", 1);
    GLProgramUtility::bindUniformVec4(paint_.get(), "v_color_target",
                                      Color4F(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f));
}

void SmearNode::setPaintType(PaintType type) {
    paintType_ = type;
    if (type == PAINT) {
        // The blend is chosen here and not in setAntiAliasingPaint, so it follows a changed flag
        // only once setPaintType or setPaint is called with PAINT.
        paint_->setBlendFunc(antiAliasingPaint_ ? BlendFunc{gl::ONE, gl::ONE_MINUS_SRC_ALPHA}
                                                : BlendFunc{gl::ONE, gl::ZERO});
        GLProgramUtility::bindUniformInt(paint_.get(), "b_solid_enable", 1);
    } else if (type == ERASE) {
        GLProgramUtility::bindUniformInt(paint_.get(), "b_solid_enable", 0);
        paint_->setBlendFunc(BlendFunc{gl::ZERO, gl::SRC_ALPHA});
    }
}

void SmearNode::setPaintHardness(float hardness) {
    ENG_ASSERT(hardness >= 0 && hardness <= 1, "Hard value must in [0.0,1.0]");
    hardness_ = hardness;
    // Erasing always fades by the hardness, so a hardness of 1 clears the canvas under the brush.
    GLProgramUtility::bindUniformInt(paint_.get(), "b_solid_enable", paintType_ == PAINT ? 1 : 0);
    // The uniform holds what an erasing stamp leaves behind, not what it removes: hardness 0.75
    // binds 0.25.
    GLProgramUtility::bindUniformFloat(paint_.get(), "f_solid_rate", 1 - hardness);
}

void SmearNode::setAntiAliasingPaint(bool enable) {
    antiAliasingPaint_ = enable;
    GLProgramUtility::bindUniformInt(paint_.get(), "b_paint_anti_aliasing", enable ? 1 : 0);
}

void SmearNode::antiAliasing() {
    // This changes how the finished canvas texture is filtered when shown; setAntiAliasingPaint
    // instead softens each stamp by the brush's alpha.
    if (getSprite()->getTexture()) getSprite()->getTexture()->setAntiAliasTexParameters();
}

void SmearNode::disAntiAliasing() {
    if (getSprite()->getTexture()) getSprite()->getTexture()->setAliasTexParameters();
}

// ---- Drawing ----

void SmearNode::draw(const Vec2& point) { draw(std::vector<Vec2>{point}); }

void SmearNode::draw(const Vec2& from, const Vec2& to) {
    // Without a positive interpolate_ the spacing is five scaled brush widths: 50 units for a
    // 10-wide brush at scale 1. A brush of no width gives 0, which interpolate raises to 1.
    const int spacing = interpolate_ > 0
                            ? interpolate_
                            : static_cast<int>(paint_->getContentSize().width * 5 * paint_->getScaleX());
    draw(smearMath::interpolate(from, to, static_cast<float>(spacing)));
}

void SmearNode::draw(const std::vector<Vec2>& points) {
    Sprite* canvas = getSprite();
    const Size size = canvas->getContentSize();
    // One publish of the canvas for the whole stroke: copying it after every stamp cost more than the stamps.
    bool drawn = false;
    for (const Vec2& world : points) {
        const Vec2 point = canvas->convertToNodeSpace(world);
        // The test is on the brush's centre: a stamp centred outside the canvas is skipped even if
        // its edge would reach in.
        if (!Rect(0, 0, size.width, size.height).containsPoint(point)) continue;
        if (percentEnable_) updateDrawStatus(point);
        // The uniform and the sprite position must name the same canvas point, or the copied image
        // would shift against the place it is drawn.
        bindPaintPosition(point);
        paint_->setPosition(point);
        // The canvas is opened at the first point that lands on it, so a stroke wholly outside
        // neither opens nor publishes it.
        if (!drawn) begin();
        drawn = true;
        paint_->visit();
    }
    if (!drawn) return;
    end();
    Director::getInstance()->getRenderer()->render();
}

void SmearNode::drawSelf() {
    // Holds the brush texture while paint_ carries the target's in its place, since paint_ may
    // have been its last owner.
    RefPtr<Texture2D> keptTexture = paint_->getTexture();
    const float keptHardness = hardness_;
    const PaintType keptType = paintType_;
    setPaint(target_->getTexture(), PAINT);
    setPaintHardness(1.0f);
    const Size t = target_->getContentSize();
    // One stamp at the centre of a brush as large as the target lays down the whole image. It
    // passes through draw, so with percentEnable_ on it can mark the cell under that centre.
    draw(getSprite()->convertToWorldSpace(Vec2(t.width / 2, t.height / 2)));
    setPaint(keptTexture.get(), keptType);
    keptTexture.reset();
    // Comes after setPaint because it sets b_solid_enable from the paint type just restored.
    setPaintHardness(keptHardness);
}

void SmearNode::clearSelf() {
    // Undoes a fade or tint put on the canvas sprite, which would otherwise show on the next
    // strokes. The coverage grid is not touched here; resetPercentage does that.
    getSprite()->setOpacity(255);
    getSprite()->setColor(Color3B::WHITE);
    clear(0, 0, 0, 0);
}

// ---- Coverage ----

void SmearNode::setPercentRect(const Rect& rect) {
    percentRect_ = rect;
    // The cell size is what updateDrawStatus divides by, so it has to follow the rectangle.
    setPerCellSize(Size(rect.size.width / kGridSide, rect.size.height / kGridSide));
    covered_.fill(false);
}

void SmearNode::resetPercentage() {
    percentCount_ = 0;
    covered_.fill(false);
}

void SmearNode::updateDrawStatus(const Vec2& point) {
    if (!percentRect_.containsPoint(point)) return;
    // A grid of no width or height has no cells to cover.
    if (cellSize_.width <= 0 || cellSize_.height <= 0) return;
    // With cells of 20 by 10 from the origin, point (45, 95) falls in column 2, row 9. The clamp
    // keeps a point on the far edge, such as x = 200, in column 9 instead of 10.
    const int column = std::clamp(static_cast<int>((point.x - percentRect_.getMinX()) / cellSize_.width), 0, 9);
    const int row = std::clamp(static_cast<int>((point.y - percentRect_.getMinY()) / cellSize_.height), 0, 9);
    const int index = row * kGridSide + column;
    // A cell counts once however often the brush returns, so the delegate hears only of new cells:
    // the fifth one reports 0.05.
    if (covered_[index]) return;
    covered_[index] = true;
    ++percentCount_;
    // Runs inside draw's loop, before the stamp for this point is put down, so the delegate must
    // not destroy the node.
    if (percentDelegate_) percentDelegate_(static_cast<float>(percentCount_) / 100.0f);
}
