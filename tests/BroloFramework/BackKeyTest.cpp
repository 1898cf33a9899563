/*
 * Sends keyboard events through a running scene and checks which layers are asked about the back
 * key, and in which order. Each test layer writes its name into one shared list when asked and
 * answers with a preset value: true ends the walk, false passes the key on. The fixture empties
 * that list and puts a new scene on stage before a case adds its layers. The last case needs no
 * stage and checks a layer's bands, back function and visibility.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BroloFramework/LayerBase/View/BFLayer.h"
#include "BroloFramework/LayerBase/View/KeypadDispatchCenter.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "support/EngineFixture.h"

namespace {

using Key = eng::EventKeyboard::KeyCode;

std::vector<std::string> gAsked;

class NamedLayer : public BFLayer {
public:
    static NamedLayer* create(const std::string& name, bool consumes) {
        auto* layer = eng::createWithInit<NamedLayer>();
        layer->name_ = name;
        layer->consumes_ = consumes;
        return layer;
    }
    bool onBackKeyDown() override {
        gAsked.push_back(name_);
        // The name goes in before the hook runs, so a layer that takes itself off the stage in the
        // hook still shows up in the list.
        if (onAsked) onAsked();
        // Read after the hook, so the layer has to stay alive until this call returns, even if the
        // hook removed it from its parent.
        return consumes_;
    }
    std::function<void()> onAsked;

private:
    std::string name_;
    bool consumes_ = false;
};

class BackKeyTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        gAsked.clear();
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_.get());
        // No case ticks again after adding layers, so they must be reachable by the key as soon as
        // they are added.
        eng::Director::getInstance()->tick();
    }
    static void key(Key code, bool pressed) {
        eng::Director::getInstance()->getEventDispatcher()->dispatchKeyboard(code, pressed);
    }
    static void back() {
        key(Key::KEY_BACK, true);
        key(Key::KEY_BACK, false);
    }
    NamedLayer* add(const std::string& name, bool consumes, eng::Node* parent = nullptr) {
        NamedLayer* layer = NamedLayer::create(name, consumes);
        (parent ? parent : scene_.get())->addChild(layer);
        return layer;
    }
    eng::RefPtr<eng::Scene> scene_;
};

TEST_F(BackKeyTest, NewestLayerFirstUntilOneConsumes) {
    NamedLayer* screen = add("screen", true);
    // The child is newer than its parent, so it is asked before it. The screen consumes the key
    // but is the oldest, so all four get their turn.
    add("child", false, screen);
    add("popup", false);
    add("alert", false);
    key(Key::KEY_BACK, true);
    EXPECT_TRUE(gAsked.empty()) << "only the release is routed";
    key(Key::KEY_BACK, false);
    EXPECT_EQ(gAsked, (std::vector<std::string>{"alert", "popup", "child", "screen"}));

    gAsked.clear();
    add("consumer", true);
    add("top", false);
    // Six layers are on stage now, yet the walk ends at the second newest because it consumes.
    back();
    EXPECT_EQ(gAsked, (std::vector<std::string>{"top", "consumer"}));
}

TEST_F(BackKeyTest, OtherKeysAreOnlyLogged) {
    add("screen", true);
    eng::clearLog();
    key(Key::KEY_RETURN, true);
    key(Key::KEY_RETURN, false);
    EXPECT_TRUE(gAsked.empty());
    EXPECT_TRUE(eng::logContains("operator() 10 onKeyReleased"));
    EXPECT_TRUE(eng::logContains("operator() 10 onKeyPressed"));
}

TEST_F(BackKeyTest, LayersOffStageAreNotAsked) {
    NamedLayer* popup = add("popup", true);
    // A negative z-order does not exclude a layer. The removed popup would have consumed the key,
    // so finding the screen in the list shows the popup was passed over.
    add("screen", false)->setLocalZOrder(-1);
    popup->removeFromParent();
    back();
    EXPECT_EQ(gAsked, std::vector<std::string>{"screen"});
}

TEST_F(BackKeyTest, LayerThatClosesItselfAndOthersDuringTheWalk) {
    add("bottom", false);
    NamedLayer* middle = add("middle", false);
    NamedLayer* top = add("top", false);
    // Empties the pool first, so the count starts without pending releases and the parent's
    // reference is what keeps each layer alive.
    eng::drainPool();
    long before = eng::Ref::liveCount();
    // The top popup closes itself and the layer under it; both are freed at once.
    top->onAsked = [top, middle] {
        middle->removeFromParent();
        top->removeFromParent();
    };
    back();
    // The middle layer was next in line when the top one removed it, so the walk has to notice
    // removals made while it is under way.
    EXPECT_EQ(gAsked, (std::vector<std::string>{"top", "bottom"}));
    EXPECT_LT(eng::Ref::liveCount(), before);
    EXPECT_EQ(KeypadDispatchCenter::getInstance()->delegateCount(), 1u);
}

TEST(BFLayerTest, BandsAndBackFunction) {
    eng::RefPtr<BFLayer> layer = BFLayer::create();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getBgLayer()->getLocalZOrder(), 0);
    EXPECT_EQ(layer->getContentLayer()->getLocalZOrder(), 50);
    EXPECT_EQ(layer->getUILayer()->getLocalZOrder(), 100);
    EXPECT_FALSE(layer->onBackKeyDown());
    layer->setBackFunc([] { return true; });
    EXPECT_TRUE(layer->onBackKeyDown());

    eng::Node* widget = eng::Node::create();
    layer->addToUILayer(widget, 3, 7);
    EXPECT_EQ(widget->getParent(), layer->getUILayer());
    EXPECT_EQ(widget->getTag(), 7);
    EXPECT_TRUE(layer->isNodeVisiable(widget));
    // The widget's own flag is untouched; hiding the layer above it is enough to make it count as
    // not visible.
    layer->getUILayer()->setVisible(false);
    EXPECT_FALSE(layer->isNodeVisiable(widget));
    eng::drainPool();
}

}  // namespace
