#pragma once
// A scratch-and-paint canvas the size of a target image: a brush is stamped along the finger, each
// stamp copying the target's pixels under the brush (paint) or fading the canvas (erase). The share
// of the area touched is measured on a 10 x 10 grid. The diary page scratches its cover off with it.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "eng/RenderTexture.h"
#include "eng/Sprite.h"

namespace smearMath {
// Points from `from` towards `to`, `step` units apart, the end excluded; a step below 1 counts as 1.
std::vector<eng::Vec2> interpolate(const eng::Vec2& from, const eng::Vec2& to, float step);
}  // namespace smearMath

class SmearNode : public eng::RenderTexture {
public:
    enum PaintType { PAINT = 0, ERASE = 1 };
    using PercentDelegate = std::function<void(float)>;
    static constexpr int kGridSide = 10;

    static SmearNode* create(eng::Sprite* target, eng::Sprite* paint);
    static SmearNode* create(const std::string& targetFile, const std::string& paintFile);
    ~SmearNode() override;

    virtual bool init(eng::Sprite* target, eng::Sprite* paint);
    using eng::RenderTexture::draw;
    virtual void draw(const eng::Vec2& point);
    virtual void draw(const eng::Vec2& from, const eng::Vec2& to);
    virtual void draw(const std::vector<eng::Vec2>& points);
    virtual void drawSelf();
    virtual void clearSelf();
    virtual void setPaint(const std::string& file, PaintType type);
    virtual void setPaint(eng::Texture2D* texture, PaintType type);
    virtual eng::Sprite* getPaint() const { return paint_.get(); }
    virtual void setTarget(const std::string& file);
    virtual void setTarget(const eng::Color4B& color);
    virtual void setTarget(eng::Texture2D* texture);
    virtual eng::Sprite* getTarget() const { return target_.get(); }
    virtual void setPaintType(PaintType type);
    virtual PaintType getPaintType() const { return paintType_; }
    virtual void setPaintHardness(float hardness);
    virtual float getPaintHardness() const { return hardness_; }
    virtual void antiAliasing();
    virtual void disAntiAliasing();
    virtual void setAntiAliasingPaint(bool enable);
    virtual void initShader();
    virtual void bindPaintPosition(const eng::Vec2& point);
    virtual bool getPrecentEnable() const { return percentEnable_; }
    virtual void setPrecentEnable(bool enable) { percentEnable_ = enable; }
    virtual int getPrecentCount() const { return percentCount_; }
    virtual void setPrecentCount(int count) { percentCount_ = count; }
    virtual eng::Size getPerCellSize() const { return cellSize_; }
    virtual void setPerCellSize(const eng::Size& size) { cellSize_ = size; }
    virtual PercentDelegate getPercentDelegate() const { return percentDelegate_; }
    virtual void setPercentDelegate(const PercentDelegate& fn) { percentDelegate_ = fn; }
    virtual eng::Size getCanvaSize() const { return canvasSize_; }
    virtual void setCanvaSize(const eng::Size& size) { canvasSize_ = size; }

    void onEnter() override { eng::RenderTexture::onEnter(); }
    void onExit() override { eng::RenderTexture::onExit(); }

    // Dab spacing along a stroke; 0 or less returns to five brush widths.
    void setInterpolateValue(int spacing) { interpolate_ = spacing; }
    void setPercentRect(const eng::Rect& rect);
    const eng::Rect& getPercentRect() const { return percentRect_; }
    void resetPercentage();
    bool isCellCovered(int index) const { return index >= 0 && index < kGridSide * kGridSide && covered_[index]; }

    void bindPaintTexture();
    void bindPaintTexture(eng::Texture2D* texture);
    void bindTargetTexture();
    void bindPaintAlphaValue(float alpha);
    void bindTargetAlphaValue(float alpha);
    void bindAntiAliasingPaint(bool enable) { setAntiAliasingPaint(enable); }
    static void setGLProgram(eng::Node* node, eng::GLProgram* program);

    // The key the paint sprite's program is cached under ("" before initShader built one).
    const std::string& getProgramKey() const { return programKey_; }

protected:
    // Builds this node's program from the fragment source under the key, and hooks the software
    // stand-in of the fragment program to it.
    bool installProgram(const std::string& key, const char* fragmentSource);
    // The software fragment step for one dab; the clipped node adds its stencil.
    virtual bool shadeFragment(const eng::Vec2& texCoord, eng::Rgba& color);
    void updateDrawStatus(const eng::Vec2& point);
    // The program's inputs for the stamp being drawn, read from its uniforms once per stamp.
    struct StampInputs {
        const eng::Texture2D* brush = nullptr;
        float brushAlphaAbove = 0;
        bool colorEnabled = false;
        eng::Vec2 paintSize, targetSize, targetOffset;
        const eng::Texture2D* target = nullptr;
        float targetAlphaFrom = 0;
        eng::Color4F color;
        eng::Rgba tint;
        bool antiAliased = false;
        bool solid = true;
        float solidRate = 0;
    };
    void readStampInputs();
    // A stamp that only fades the canvas under the brush, drawn without the per-pixel fragment step.
    bool erasesPlainly(const eng::BlendFunc& blend) const;
    // A paint stamp whose fragment step only copies the target's texel over the destination, drawn on
    // the canvas bytes with the same texels and tests as the float step: a cover is painted whole on
    // every unviewed diary page when the book opens.
    bool copiesPlainly(const eng::BlendFunc& blend) const;
    void copyStamp(eng::Canvas& canvas, const eng::AffineTransform& world, const eng::Size& size);
    // False for a node whose fragment step does more than the plain one (a stencil).
    virtual bool plainFragment() const { return true; }
    StampInputs stamp_;
    // Nearest texel at a texture coordinate (rows run downwards), clamped to the edge; none without pixels.
    static eng::Rgba sampleTexture(const eng::Texture2D* texture, const eng::Vec2& coord);
    // That texel's four bytes; null without pixels.
    static const uint8_t* texelAt(const eng::Texture2D* texture, const eng::Vec2& coord);

    eng::RefPtr<eng::Sprite> target_;
    eng::RefPtr<eng::Sprite> paint_;
    PaintType paintType_ = PAINT;
    bool antiAliasingPaint_ = false;
    float hardness_ = 1.0f;
    int interpolate_ = 0;
    eng::Rect percentRect_;
    std::array<bool, kGridSide * kGridSide> covered_{};
    bool percentEnable_ = false;
    int percentCount_ = 0;
    eng::Size cellSize_;
    PercentDelegate percentDelegate_;
    eng::Size canvasSize_;
    std::string programKey_;
};
