/*
 * Splits a screen into three child layers at z 0, 50 and 100, and listens for the back key between
 * onEnter and onExit. init must succeed before the addTo methods are used, since they go straight
 * to the band pointers.
 */
#include "BroloFramework/LayerBase/View/BFLayer.h"

bool BFLayer::init() {
    if (!eng::Layer::init()) return false;
    backFunc_ = nullptr;
    bgLayer_ = eng::Layer::create();
    contentLayer_ = eng::Layer::create();
    uiLayer_ = eng::Layer::create();
    const std::pair<eng::Layer*, int> bands[] = {{bgLayer_, kBackgroundZ}, {contentLayer_, kContentZ}, {uiLayer_, kUIZ}};
    for (const auto& band : bands) {
        band.first->setPosition(eng::Vec2::ZERO);
        addChild(band.first, band.second);
    }
    return true;
}

void BFLayer::onEnter() {
    // Registered before the children enter, so a child layer is asked before its parent.
    KeypadDispatchCenter::getInstance()->addDelegate(this);
    eng::Layer::onEnter();
}

void BFLayer::onExit() {
    eng::Layer::onExit();
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
}

// With no function set the result is false.
bool BFLayer::onBackKeyDown() { return backFunc_ ? backFunc_() : false; }

void BFLayer::addToBgLayer(eng::Node* node, int z, int tag) { bgLayer_->addChild(node, z, tag); }

void BFLayer::addToContentLayer(eng::Node* node, int z, int tag) { contentLayer_->addChild(node, z, tag); }

void BFLayer::addToUILayer(eng::Node* node, int z, int tag) { uiLayer_->addChild(node, z, tag); }

bool BFLayer::isNodeVisiable(eng::Node* node) const {
    // Climbs from the node to the root and stops at the first hidden one; a null node counts as
    // visible.
    for (eng::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}
