#pragma once
// A paint node whose dabs land only where a stencil image's alpha is above a threshold (or, inverted,
// at most the threshold). The brush is set afterwards with setPaint.
#include "Component/smearnode/SmearNode.h"

class SmearClipping : public SmearNode {
public:
    static SmearClipping* create(eng::Sprite* target, eng::Sprite* stencil);
    static SmearClipping* create(const std::string& targetFile, const std::string& stencilFile);

    virtual bool initWithStencil(eng::Sprite* target, eng::Sprite* stencil);
    virtual void setStencil(eng::Sprite* stencil);
    virtual void setAlphaThreshold(float threshold);
    virtual void setInverted(bool inverted);
    virtual bool isInverted() const { return inverted_; }
    void initShader() override;

    void onEnter() override { SmearNode::onEnter(); }
    void onExit() override { SmearNode::onExit(); }

    eng::Sprite* getStencil() const { return stencil_.get(); }

protected:
    bool shadeFragment(const eng::Vec2& texCoord, eng::Rgba& color) override;
    bool plainFragment() const override { return false; }

private:
    void bindStencilTexture();

    bool inverted_ = false;
    eng::RefPtr<eng::Sprite> stencil_ = eng::Sprite::create();
    float alphaThreshold_ = 0;
};
