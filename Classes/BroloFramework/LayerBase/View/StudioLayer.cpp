/*
 * Builds a screen from a layout file or a document read earlier and routes its input. Both ways
 * end in showRoot, which sizes, shows and wires the tree before the timeline is attached. A touch
 * then goes to onClick or onCBClick, which pass it to the callback if one is set and otherwise to
 * the virtual handler. root_ and timeline_ may be null after a successful init, so code using them
 * has to check.
 */
#include "BroloFramework/LayerBase/View/StudioLayer.h"

#include "BroloFramework/ScreenGlobals.h"
#include "eng/Component.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/ui/Button.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/Timeline.h"

namespace {

constexpr const char* kAudioSuffix = "_Audio";

// Visits the node itself first, then its descendants depth first. The node must not be null; the
// callers check that.
template <class Fn>
void forEachInTree(eng::Node* node, const Fn& fn) {
    fn(node);
    // Walks a snapshot of the children, so the loop does not depend on the live list while fn
    // runs.
    for (eng::Node* child : node->getChildren().snapshot()) forEachInTree(child, fn);
}

}  // namespace

StudioLayer::~StudioLayer() = default;

StudioLayer* StudioLayer::createWithCSB(const std::string& file) {
    return eng::createWith<StudioLayer>([&](StudioLayer& layer) { return layer.initWithCSBFile(file); });
}

StudioLayer* StudioLayer::create(const std::string& file) {
    return eng::createWith<StudioLayer>([&](StudioLayer& layer) { return layer.initWithFile(file); });
}

bool StudioLayer::initWithFile(const std::string& file) {
    if (!BFLayer::init()) return false;
    // The tree is not stored in root_, so getRootNode() stays null for these layouts and lookups
    // starting from root_ have nothing to search. A failed load still returns true.
    if (eng::Node* tree = eng::ui::loadJsonLayout(file)) addToUILayer(tree, kRootZ, kRootTag);
    return true;
}

bool StudioLayer::initWithCSBFile(const std::string& file) {
    if (!BFLayer::init()) return false;
    root_ = eng::ui::loadLayout(file);
    if (!root_) {
        // Screens cope with missing widgets, so an empty screen still counts as built; rooms without a
        // layout of their own ask for none.
        if (!file.empty()) eng::log("StudioLayer: %s could not be loaded; the screen stays empty", file.c_str());
        return true;
    }
    // Passed as a function so that the timeline is loaded only once the tree is in place.
    // Capturing by reference works because showRoot calls it before returning and does not keep
    // it.
    showRoot([&file] { return eng::ui::loadTimeline(file); });
    return true;
}

bool StudioLayer::initWithDocument(const eng::ui::LayoutDocument& document) {
    if (!BFLayer::init()) return false;
    root_ = eng::ui::buildLayout(document);
    if (!root_) {
        eng::log("StudioLayer: %s could not be loaded; the screen stays empty", document.file.c_str());
        return true;
    }
    showRoot([&document] { return document.timeline ? eng::ui::Timeline::create(document.timeline) : nullptr; });
    return true;
}

void StudioLayer::showRoot(const std::function<eng::ui::Timeline*()>& makeTimeline) {
    // The size has to be set before doLayout, which arranges the children within the root's size.
    root_->setContentSize(broloFramework::SCREEN_SIZE);
    eng::ui::doLayout(root_);
    addToUILayer(root_, kRootZ, kRootTag);
    // Null selects the default handlers, so touches arrive at onClick and changes at onCBClick.
    setClickForBtns(root_, nullptr);
    setClickForCheckBoxs(root_, nullptr);
    timeline_ = makeTimeline();
    keepTimeline_ = timeline_;
    if (timeline_) root_->runAction(timeline_);
}

void StudioLayer::setBackground(const std::string& imagePath) {
    // A failed load leaves background_ null, so the next call tries to create the sprite again
    // instead of swapping its texture.
    if (background_) {
        background_->setTexture(imagePath);
        return;
    }
    background_ = eng::Sprite::create(imagePath);
    if (!background_) {
        eng::log("setBackground: cannot load %s", imagePath.c_str());
        return;
    }
    // The sprite goes to the centre and is not scaled: a 1000 by 600 screen puts it at 500, 300,
    // and the image itself must be large enough to cover the screen.
    background_->setPosition(broloFramework::SCREEN_SIZE.width / 2, broloFramework::SCREEN_SIZE.height / 2);
    addToBgLayer(background_, 0, 0);
}

void StudioLayer::setClickForBtns(eng::Node* node, const ClickCallback& callback) {
    if (!node) return;
    // The default captures this without holding a reference, so the node should belong to this
    // layer's own tree and not outlive it.
    const ClickCallback wired =
        callback ? callback : ClickCallback([this](eng::Ref* sender, TouchType type) { onClick(sender, type); });
    forEachInTree(node, [&](eng::Node* n) {
        if (auto* button = dynamic_cast<eng::ui::Button*>(n)) button->addTouchEventListener(wired);
    });
}

void StudioLayer::setClickForCheckBoxs(eng::Node* node, const CheckBoxCallback& callback) {
    if (!node) return;
    const CheckBoxCallback wired = callback ? callback : CheckBoxCallback([this](eng::Ref* sender, CheckBoxType type) {
        onCBClick(sender, type);
    });
    forEachInTree(node, [&](eng::Node* n) {
        if (auto* box = dynamic_cast<eng::ui::CheckBox*>(n)) box->addEventListener(wired);
    });
}

// Unlike setClickForBtns, an empty callback is passed on as it is and not replaced by onClick.
void StudioLayer::setBtnClickCall(eng::Node* node, const ClickCallback& callback) {
    if (!node) return;
    for (eng::Node* child : node->getChildren())
        if (auto* button = dynamic_cast<eng::ui::Button*>(child)) button->addTouchEventListener(callback);
}

void StudioLayer::setMusicClick(const std::string& name) {
    if (auto* box = findViewByName<eng::ui::CheckBox*>(root_, name)) box->addEventListener([](eng::Ref*, CheckBoxType) {});
}

void StudioLayer::setMusicClick(const std::string& name, const std::string&) {
    if (auto* box = findViewByName<eng::ui::CheckBox*>(root_, name))
        box->addEventListener([](eng::Ref* sender, CheckBoxType) { playEffectByNode(dynamic_cast<eng::Node*>(sender)); });
}

void StudioLayer::onEnter() { BFLayer::onEnter(); }

void StudioLayer::onExit() { BFLayer::onExit(); }

void StudioLayer::onClick(eng::Ref* sender, TouchType type) {
    // The handler may close the screen: keep it alive for the click hook.
    eng::RefPtr<StudioLayer> hold(this);
    // The handler gets every touch phase the button reports, so code that should act once per
    // press must check for ENDED itself.
    if (clickCallback_) {
        clickCallback_(sender, type);
    } else {
        onButtonClick(sender, type);
    }
    if (type == TouchType::ENDED) playEffectByNode(dynamic_cast<eng::Node*>(sender));
}

void StudioLayer::onCBClick(eng::Ref* sender, CheckBoxType type) {
    eng::RefPtr<StudioLayer> hold(this);
    if (checkBoxCallback_) {
        checkBoxCallback_(sender, type);
    } else {
        onCheckBoxClick(sender, type);
    }
    // Runs for each reported change, whereas onClick makes this lookup only for ENDED.
    playEffectByNode(dynamic_cast<eng::Node*>(sender));
}

void StudioLayer::onButtonClick(eng::Ref*, TouchType) { eng::log("do something here..."); }

void StudioLayer::onCheckBoxClick(eng::Ref*, CheckBoxType) { eng::log("do something here..."); }

eng::ComAudio* StudioLayer::playEffectByNode(eng::Node* node) {
    if (!node) return nullptr;
    // Only looked up: the screens play their own sounds, so this adds none.
    const std::string name = node->getName() + kAudioSuffix;
    // The node and its component carry the same name: for a widget "btn_ok", the component
    // "btn_ok_Audio" is sought on a node "btn_ok_Audio".
    eng::Node* holder = node->findByName(name);
    return holder ? dynamic_cast<eng::ComAudio*>(holder->getComponent(name)) : nullptr;
}
