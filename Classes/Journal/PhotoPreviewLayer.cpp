/*
 * Shows a taken photo in a popup from which the player can save it, share it or close it. create
 * takes over the caller's references to both images, then init loads the layout, fits the photo
 * into its frame and wires every widget to one click handler. The picture on show comes from
 * photo_ or its ready texture, while saving and sharing use stampedPhoto_. Closing goes through
 * closePreviewLayer, and onExit undoes what reaches beyond the popup, the banner and the share
 * callback.
 */
#include "Journal/PhotoPreviewLayer.h"

#include <algorithm>

#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/MoxetaLibrary/social/ZBSocialNetwork.h"
#include "Journal/PhotoAlbum.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/NotificationCenter.h"
#include "eng/ParticleSystem.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace {

const char* const kLayout = "photos.csb";
const char* const kClipMask = "content/public/photos_clip.png";
const char* const kAdPlacement = "main";
const char* const kClosedNotification = "close_airport_photo";
const char* const kCommonSound = "sounds/ui/bt_common.mp3";
const char* const kShareQuantity = "20";
const char* const kPhotosOut = "photos_out";

// Visits a node before its children. The node must not be null, which setClickForWidgets checks
// for the root.
template <class Fn>
void forEachInTree(eng::Node* node, const Fn& fn) {
    fn(node);
    for (eng::Node* child : node->getChildren().snapshot()) forEachInTree(child, fn);
}

}  // namespace

PhotoPreviewLayer* PhotoPreviewLayer::showPhotoPreviewLayer(eng::Node* parent, eng::Image* photo,
                                                            eng::Image* stampedPhoto, eng::Texture2D* shown) {
    // Built before the parent is checked, so the caller's references to the images are taken over
    // even when null comes back.
    PhotoPreviewLayer* layer = create(photo, stampedPhoto, shown);
    if (!layer) return nullptr;
    if (!parent) {
        eng::log("PhotoPreviewLayer: no parent to show the photo on");
        return nullptr;
    }
    parent->addChild(layer, kZOrder);
    return layer;
}

PhotoPreviewLayer* PhotoPreviewLayer::create(eng::Image* photo, eng::Image* stampedPhoto, eng::Texture2D* shown) {
    return eng::createWith<PhotoPreviewLayer>([photo, stampedPhoto, shown](PhotoPreviewLayer& layer) {
        // Owned before init, so a popup that cannot be built frees them too.
        layer.photo_ = photo;
        layer.stampedPhoto_ = stampedPhoto;
        layer.shown_ = shown;
        // The members hold references of their own by now, so this drops the caller's. One image
        // passed as both needs two references, as each is released. The texture is not released:
        // the caller keeps its reference to it.
        if (photo) photo->release();
        if (stampedPhoto) stampedPhoto->release();
        return layer.init(photo, stampedPhoto);
    });
}

PhotoPreviewLayer::~PhotoPreviewLayer() = default;

bool PhotoPreviewLayer::init(eng::Image* photo, eng::Image* stampedPhoto) {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    setLeavingAd(kAdPlacement);
    showPhoto();
    if (timeline_) timeline_->play("photos_in", false);
    if (auto* logo = findViewByName<eng::Node*>(root_, "photos_logo")) logo->setVisible(false);
    if (auto* quantity = findViewByName<eng::ui::Text*>(root_, "quantity")) quantity->setString(kShareQuantity);
    if (auto* panel = findViewByName<eng::Node*>(root_, "Panel")) {
        eng::Layer* cover = eng::Layer::create();
        cover->setContentSize(eng::Director::getInstance()->getVisibleSize());
        panel->addChild(cover);
        cover->setLocalZOrder(-1);
    }
    if (auto* award = findViewByName<eng::Node*>(root_, "share_award")) award->setVisible(false);
    // Reaches only the widgets in the tree at this moment; one added later has no click handler.
    setClickForWidgets(root_, [this](eng::Ref* sender, TouchType type) { onWidgetClick(sender, type); });
    ZBAdsManager::getInstance()->showBannerAds(kAdPlacement);
    return true;
}

void PhotoPreviewLayer::showPhoto() {
    eng::Node* area = findViewByName<eng::Node*>(root_, "photos");
    // A full-screen copy faults in megabytes of fresh pages: the capture's own texture serves when given.
    eng::Texture2D* texture = !photo_ ? nullptr : shown_ ? shown_.get() : eng::Texture2D::createWithImage(photo_.get());
    // Without photo_ there is no picture, even if a texture was given. The popup still opens, and
    // its buttons work on the stamped image.
    if (!area || !texture) {
        eng::log("PhotoPreviewLayer: %s", area ? "the photo has no pixels" : "photos.csb has no \"photos\"");
        return;
    }
    photoSprite_ = eng::Sprite::createWithTexture(texture);
    const eng::Size frame = area->getContentSize();
    const eng::Size picture = photoSprite_->getContentSize();
    // The larger ratio fills the frame and lets the picture overhang on one axis. A 600 by 1000
    // picture in a 300 by 400 frame gives 0.5 and 0.4, so it is shown 300 by 500 and the mask cuts
    // the surplus height. An empty picture keeps its scale, which avoids dividing by zero.
    if (picture.width > 0 && picture.height > 0)
        photoSprite_->setScale(std::max(frame.width / picture.width, frame.height / picture.height));
    eng::Node* holder = nullptr;
    if (eng::Sprite* mask = eng::Sprite::create(kClipMask)) {
        eng::ClippingNode* clip = eng::ClippingNode::create(mask);
        clip->setAlphaThreshold(kClipAlphaThreshold);
        holder = clip;
    } else {
        eng::log("PhotoPreviewLayer: no clip mask %s; the photo is shown unclipped", kClipMask);
        holder = eng::Node::create();
    }
    // The clip sits in the middle of the area, the picture centred on it.
    holder->setPosition(frame.width / 2, frame.height / 2);
    area->addChild(holder);
    holder->addChild(photoSprite_);
}

// An empty callback falls back to this object's onClick, so no widget is wired to a function that
// cannot be called.
void PhotoPreviewLayer::setClickForWidgets(eng::Node* root, const ClickCallback& callback) {
    if (!root) return;
    const ClickCallback wired =
        callback ? callback : ClickCallback([this](eng::Ref* sender, TouchType type) { onClick(sender, type); });
    forEachInTree(root, [&](eng::Node* node) {
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(node)) widget->addTouchEventListener(wired);
    });
}

void PhotoPreviewLayer::onWidgetClick(eng::Ref* sender, TouchType type) {
    auto* widget = dynamic_cast<eng::ui::Widget*>(sender);
    // Acts on the lifted finger only, and drops taps that arrive while the popup is on its way
    // out.
    if (type != TouchType::ENDED || !widget || isClosing()) return;
    const std::string& name = widget->getName();
    if (name == "btn_save") {
        ZBAudioUtil::getInstance()->playEffect(kCommonSound);
        photoAlbum::saveWithNotice(stampedPhoto_.get());
    } else if (name == "btn_share") {
        ZBAudioUtil::getInstance()->playEffect(kCommonSound);
        ZBSocialNetwork::getInstance()->shareWithImage(stampedPhoto_.get());
    } else if (name == "bg") {
        widget->setTouchEnabled(false);
        closePreviewLayer();
    }
}

void PhotoPreviewLayer::closePreviewLayer() {
    // Passes only once, so repeated taps cannot post the notice or ask for the leaving ad twice.
    if (!beginClosing()) return;
    playCloseSound();
    // The removal or an observer of the notice may drop the last outside reference while this
    // method still has calls to make.
    eng::RefPtr<PhotoPreviewLayer> hold(this);
    // Not leave(): the layout's "out" has a name of its own, and the notice comes before the leaving ad.
    playOutThenRemove(kPhotosOut);
    eng::NotificationCenter::getInstance()->postNotification(kClosedNotification);
    showLeavingAd();
}

// Both managers are shared and outlive the popup, so the callback and banner are cleared here,
// whichever way it leaves the scene, and not just in closePreviewLayer.
void PhotoPreviewLayer::onExit() {
    PopupLayer::onExit();
    ZBSocialNetwork::getInstance()->setOnSocialNeworkResult(nullptr);
    ZBAdsManager::getInstance()->removeBannerAds();
}
