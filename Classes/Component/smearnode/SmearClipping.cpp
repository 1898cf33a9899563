/*
 * Narrows the brush of SmearNode with a stencil image: a brush pixel goes on to the base class's
 * shading only if the stencil's alpha passes the threshold test. The setters keep each value
 * twice, in a member that shadeFragment reads and in a uniform on paint_ for the fragment program,
 * so both must change together.
 */
#include "Component/smearnode/SmearClipping.h"

#include "Component/smearnode/support/GLProgramUtility.h"
#include "Component/smearnode/support/SmearShaders.h"
#include "eng/Log.h"

using namespace eng;

namespace {
const char* const kProgramName = "SmearClippingShaderName";
}  // namespace

SmearClipping* SmearClipping::create(Sprite* target, Sprite* stencil) {
    return createWith<SmearClipping>([&](SmearClipping& node) { return node.initWithStencil(target, stencil); });
}

SmearClipping* SmearClipping::create(const std::string& targetFile, const std::string& stencilFile) {
    Sprite* target = Sprite::create(targetFile);
    Sprite* stencil = Sprite::create(stencilFile);
    if (!target || !stencil) {
        log("SmearClipping: cannot load %s or %s", targetFile.c_str(), stencilFile.c_str());
        return nullptr;
    }
    return create(target, stencil);
}

bool SmearClipping::initWithStencil(Sprite* target, Sprite* stencil) {
    // The empty brush has no texture: nothing is drawn until setPaint gives one.
    if (!SmearNode::init(target, Sprite::create())) return false;
    // These bind uniforms on paint_, which SmearNode::init creates and gives its program through
    // initShader, so they cannot move above that call.
    setStencil(stencil);
    setInverted(false);
    setAlphaThreshold(0);
    getSprite()->setBlendFunc(BlendFunc{gl::ONE, gl::ONE_MINUS_SRC_ALPHA});
    return true;
}

void SmearClipping::initShader() {
    if (!installProgram(GLProgramUtility::generatedUniqueGLProgramKey(kProgramName, this),
                        smearShaders::kSmearClippingFragment))
        return;
    bindPaintAlphaValue(0);
    bindTargetAlphaValue(0);
    setPaintHardness(1.0f);
    bindPaintTexture();
}

void SmearClipping::setStencil(Sprite* stencil) {
    Texture2D* texture = stencil ? stencil->getTexture() : nullptr;
    // A null stencil, or one without a texture, changes nothing. Until one is set the sampled
    // alpha is 0, so at threshold 0 the node paints nothing, or everywhere when inverted.
    if (!texture || texture == stencil_->getTexture()) return;
    stencil_->setTexture(texture);
    stencil_->setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    stencil_->setContentSize(texture->getContentSize());
    const Size canvas = getCanvaSize();
    stencil_->setPosition(canvas.width / 2, canvas.height / 2);
    bindStencilTexture();
}

void SmearClipping::bindStencilTexture() {
    const Size size = stencil_->getContentSize();
    GLProgramUtility::bindUniformVec2(paint_.get(), "v_texSize_stencil", Vec2(size.width, size.height));
    GLProgramUtility::bindUniformTexture(paint_.get(), "s_texture_stencil", stencil_->getTexture());
}

void SmearClipping::setInverted(bool inverted) {
    inverted_ = inverted;
    GLProgramUtility::bindUniformInt(paint_.get(), "b_stencil_inverted", inverted ? 1 : 0);
}

void SmearClipping::setAlphaThreshold(float threshold) {
    alphaThreshold_ = threshold;
    GLProgramUtility::bindUniformFloat(paint_.get(), "f_alpha_threshold", threshold);
}

bool SmearClipping::shadeFragment(const Vec2& texCoord, Rgba& color) {
    if (!paint_->getTexture()) return false;
    // The stencil is read at the brush's own coordinates scaled to the stencil, as the program does
    // while "v_texCoord_stencil" keeps its initial (0, 0).
    const Size paint = paint_->getContentSize();
    const Size own = stencil_->getContentSize();
    // With a 40-wide brush and a 200-wide stencil, texCoord.x 0.5 reads the stencil at 20 / 200 =
    // 0.1. A stencil of no size counts as transparent.
    const float alpha =
        own.width > 0 && own.height > 0
            ? sampleTexture(stencil_->getTexture(),
                            Vec2(texCoord.x * paint.width / own.width, texCoord.y * paint.height / own.height)).a
            : 0.0f;
    // An alpha equal to the threshold is refused here but accepted when inverted, so the two modes
    // split the pixels without overlap.
    if (!inverted_ && alpha <= alphaThreshold_) return false;
    if (inverted_ && alpha > alphaThreshold_) return false;
    return SmearNode::shadeFragment(texCoord, color);
}
