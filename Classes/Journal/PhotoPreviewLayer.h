#pragma once
// The photo of the cat taken from the side menu: the plain capture shown in a clipped frame, the
// capture with the game's logo saved to the gallery or shared. A tap on the background closes it.
// The popup owns both images from its creation on, whether or not it could be built.
#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/StateReport.h"
#include "eng/Image.h"
#include "eng/Ref.h"
#include "eng/Texture2D.h"

class PhotoPreviewLayer : public PopupLayer, public StateReport {
public:
    // A journal screen on stage: "journal" names it.
    void reportState(StateSink& sink) const override { sink.field("journal", "PhotoPreviewLayer"); }

    static constexpr int kZOrder = 100;
    static constexpr float kClipAlphaThreshold = 0.1f;

    // Takes over one reference of each image. Null (images freed) when it cannot be built. shown, when
    // given, is a texture already holding the photo's pixels (its capture's), so none is made.
    static PhotoPreviewLayer* showPhotoPreviewLayer(eng::Node* parent, eng::Image* photo, eng::Image* stampedPhoto,
                                                    eng::Texture2D* shown = nullptr);
    static PhotoPreviewLayer* create(eng::Image* photo, eng::Image* stampedPhoto, eng::Texture2D* shown = nullptr);
    ~PhotoPreviewLayer() override;
    virtual bool init(eng::Image* photo, eng::Image* stampedPhoto);

    void onExit() override;

    // Every widget at any depth below the root (the root included); an empty callback means onClick.
    void setClickForWidgets(eng::Node* root, const ClickCallback& callback);
    void onWidgetClick(eng::Ref* sender, TouchType type);
    void closePreviewLayer();

private:
    void showPhoto();

    eng::RefPtr<eng::Image> photo_;
    eng::RefPtr<eng::Texture2D> shown_;
    eng::RefPtr<eng::Image> stampedPhoto_;
    eng::Sprite* photoSprite_ = nullptr;
};
