#pragma once
// The base layer of every screen and popup: background, content and UI bands, and the back key
// while on stage.
#include <functional>

#include "BroloFramework/LayerBase/View/KeypadDispatchCenter.h"
#include "eng/Layer.h"

class BFLayer : public eng::Layer, public KeypadDelegate {
public:
    static constexpr int kBackgroundZ = 0;
    static constexpr int kContentZ = 50;
    static constexpr int kUIZ = 100;

    static BFLayer* create() { return eng::createWithInit<BFLayer>(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool onBackKeyDown() override;
    virtual void setBackFunc(const std::function<bool()>& backFunc) { backFunc_ = backFunc; }

    void addToBgLayer(eng::Node* node, int z = 0, int tag = -1);
    void addToContentLayer(eng::Node* node, int z = 0, int tag = -1);
    void addToUILayer(eng::Node* node, int z = 0, int tag = -1);
    // The node and every ancestor are visible.
    bool isNodeVisiable(eng::Node* node) const;

    eng::Layer* getBgLayer() const { return bgLayer_; }
    eng::Layer* getContentLayer() const { return contentLayer_; }
    eng::Layer* getUILayer() const { return uiLayer_; }

protected:
    eng::Layer* bgLayer_ = nullptr;
    eng::Layer* contentLayer_ = nullptr;
    eng::Layer* uiLayer_ = nullptr;
    std::function<bool()> backFunc_;
};
